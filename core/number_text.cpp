#include "core/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace elemira {
namespace {

// Significant digits shown for each precision: the float gives 7 reliable
// decimal digits, the double 15.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A magnitude as decimal digits: value = d0.d1d2... x 10^exponent.
struct Decimal {
    std::string digits = "0";
    int exponent = 0;
};

bool IsZeroDigits(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry ran out of the front ("999" -> "1000").
bool IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// |value| rounded half away from zero to `significant` digits. printf gives
// the correctly rounded expansion with 40 guard digits, so the digit after the
// cut decides the rounding by itself: 5 or more is at least half a unit.
Decimal RoundedDecimal(double value, int significant) {
    Decimal d;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return d;
    // std::to_chars: exact and independent of the C locale (Qt sets the
    // user's locale, which may use a decimal comma).
    const int precision = significant - 1 + 40;
    std::string buf(static_cast<size_t>(precision) + 16, '\0');
    const auto done = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                    std::chars_format::scientific, precision);
    buf.resize(static_cast<size_t>(done.ptr - buf.data()));

    const size_t e = buf.find('e');
    std::string all;
    for (size_t i = 0; i < e; ++i)
        if (buf[i] != '.') all.push_back(buf[i]);
    d.exponent = std::atoi(buf.c_str() + e + 1);

    d.digits = all.substr(0, static_cast<size_t>(significant));
    if (all[static_cast<size_t>(significant)] >= '5' && IncrementDigits(d.digits)) {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    const T magnitude = std::fabs(value);
    // The plain form in the range people read as numbers; elsewhere the
    // shortest form of either kind, which a 40-digit plain text would not be.
    const bool plain = magnitude == 0 || (magnitude >= static_cast<T>(1e-5) && magnitude < static_cast<T>(1e7));
    const auto done = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                            : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, done.ec == std::errc() ? done.ptr : buf);
}

std::string PlainNumberText(double value, int significant) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
    const std::string sign = value < 0 ? "-" : " ";
    if (value == 0.0) return " 0";  // negative zero too

    Decimal d = RoundedDecimal(value, significant);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

    if (d.exponent < -4 || d.exponent >= significant) {
        std::string text = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        const int e = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) text += "0";
        text += std::to_string(e);
        return text;
    }
    if (d.exponent < 0)
        return sign + "." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    const size_t whole = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) return sign + d.digits + std::string(whole - d.digits.size(), '0');
    return sign + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string Trim(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// The value as integer and fraction digits, rounded first to the digits
// NumberText shows (so 0.15265f is .15265, not .1526499...), then half away
// from zero to `fractionDigits` places. Integer digits are never dropped,
// even where NumberText would switch to the scientific form.
void MaskDigits(double value, int significant, int fractionDigits, std::string& intDigits,
                std::string& fracDigits) {
    Decimal d = RoundedDecimal(value, significant);
    if (d.exponent >= significant) d = RoundedDecimal(value, d.exponent + 1);

    std::string allInt, allFrac;
    if (d.exponent >= 0) {
        const size_t whole = static_cast<size_t>(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            allInt = d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            allInt = d.digits.substr(0, whole);
            allFrac = d.digits.substr(whole);
        }
    } else {
        allInt = "0";
        allFrac = std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (IsZeroDigits(d.digits)) allFrac.clear();

    const size_t nf = static_cast<size_t>(fractionDigits);
    bool roundUp = allFrac.size() > nf && allFrac[nf] >= '5';
    allFrac.resize(nf, '0');
    std::string joined = allInt + allFrac;
    if (roundUp) IncrementDigits(joined);
    intDigits = joined.substr(0, joined.size() - nf);
    fracDigits = joined.substr(joined.size() - nf);
    const size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
}

std::string MaskText(double value, std::string_view mask, int significant) {
    if (!std::isfinite(value)) return Trim(PlainNumberText(value, significant));

    const size_t point = mask.find('.');
    const bool hasPoint = point != std::string_view::npos;
    const std::string_view intMask = mask.substr(0, hasPoint ? point : mask.size());
    const std::string_view fracMask = hasPoint ? mask.substr(point + 1) : std::string_view();

    int nf = 0;
    for (char c : fracMask) nf += IsPlaceholder(c) ? 1 : 0;
    std::string intDigits, fracDigits;
    MaskDigits(value, significant, nf, intDigits, fracDigits);

    // Fraction: "0" always shows its digit, "#" only up to the last digit
    // that is not a trailing zero.
    int keep = -1;
    {
        int j = 0;
        for (char c : fracMask) {
            if (!IsPlaceholder(c)) continue;
            if (c == '0' || fracDigits[static_cast<size_t>(j)] != '0') keep = j;
            ++j;
        }
    }
    std::string fracOut;
    {
        int j = 0;
        for (char c : fracMask) {
            if (!IsPlaceholder(c)) {
                fracOut.push_back(c);
                continue;
            }
            if (j <= keep) fracOut.push_back(fracDigits[static_cast<size_t>(j)]);
            ++j;
        }
    }

    // Integer part: digits right-aligned into the placeholders, leading zeros
    // up to the count of "0" placeholders, surplus digits at the first one.
    int ni = 0, nz = 0;
    for (char c : intMask) {
        ni += IsPlaceholder(c) ? 1 : 0;
        nz += c == '0' ? 1 : 0;
    }
    std::string digits = intDigits;
    if (static_cast<int>(digits.size()) < nz) digits.insert(0, static_cast<size_t>(nz) - digits.size(), '0');
    const int surplus = static_cast<int>(digits.size()) - ni;
    std::string intOut;
    int k = 0;
    for (char c : intMask) {
        if (!IsPlaceholder(c)) {
            intOut.push_back(c);
            continue;
        }
        if (k == 0 && surplus > 0) intOut += digits.substr(0, static_cast<size_t>(surplus));
        const int index = surplus + k;
        if (index >= 0) intOut.push_back(digits[static_cast<size_t>(index)]);
        ++k;
    }
    if (ni == 0) intOut += digits;

    // A value that rounds to nothing but zeros shows no minus sign.
    const bool negative = value < 0 && !(IsZeroDigits(intDigits) && IsZeroDigits(fracDigits));
    return (negative ? "-" : "") + intOut + (hasPoint ? "." : "") + fracOut;
}

}  // namespace

std::string NumberText(float value) { return PlainNumberText(static_cast<double>(value), kFloatDigits); }
std::string NumberText(double value) { return PlainNumberText(value, kDoubleDigits); }
std::string NumberText(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string TrimmedNumberText(float value) { return Trim(NumberText(value)); }
std::string TrimmedNumberText(double value) { return Trim(NumberText(value)); }
std::string TrimmedNumberText(int value) { return Trim(NumberText(value)); }

std::string FormatMask(float value, std::string_view mask) {
    return MaskText(static_cast<double>(value), mask, kFloatDigits);
}
std::string FormatMask(double value, std::string_view mask) { return MaskText(value, mask, kDoubleDigits); }

std::string PadRight(std::string_view text, int width) {
    if (width <= 0) return {};
    const size_t w = static_cast<size_t>(width);
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(text) + std::string(w - text.size(), ' ');
}

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
    // A European user types the decimal point as a comma: "10,4" is 10.4,
    // not 10. A comma counts as the point only with a digit after it.
    size_t commaAt = std::string_view::npos;
    if (i + 1 < text.size() && text[i] == ',' && text[i + 1] >= '0' && text[i + 1] <= '9') commaAt = i;
    if (i < text.size() && (text[i] == '.' || commaAt == i)) {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0.0;
    // An exponent counts only when digits follow the "E".
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    size_t first = start;
    if (text[first] == '+') ++first;  // from_chars takes no plus sign
    std::string number(text.substr(first, i - first));
    if (commaAt != std::string_view::npos) number[commaAt - first] = '.';
    double value = 0.0;
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
    if (parsed.ec != std::errc()) return 0.0;
    // Beyond the single-precision range nothing in an antenna design makes
    // sense, and such a value would turn into infinity when stored as float.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return 0.0;
    return value;
}

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

}  // namespace elemira
