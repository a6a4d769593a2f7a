/*
 * Converts lengths between metres and the display unit, turns them into table, cut-list and
 * edit-box text, and reads typed lengths back. MetresToUnit and UnitToMetres are the only
 * conversions. FormatLength, CutLengthText and LengthEditText go from metres to unit to text,
 * while LeadingLength goes from text to unit to metres, trying an inch fraction before a plain
 * number. ShortestRoundTrip checks its text by converting back through UnitToMetres, so the two
 * conversions must stay inverse. The enum's underlying values double as the stored unit codes.
 */
#include "core/length_units.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/number_text.h"

namespace elemira {

namespace {

constexpr int kInchParts = 64;  // a builder's tape marks 1/64 inch

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from pos on as a whole number; pos moves past them. Nothing when
// there is no digit or the number does not fit.
std::optional<long> Digits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    // Ten or more digits are refused, so the value stays below 10^9 and fits a long; from_chars
    // then sees digits only.
    if (pos == start || pos - start > 9) return std::nullopt;
    long value = 0;
    std::from_chars(text.data() + start, text.data() + pos, value);
    return value;
}

// "W N/D", "W-N/D" or "N/D" at the start of text (blanks before it
// skipped, a sign allowed), in inches; nothing when the text is no such
// fraction, so the caller reads a plain number instead.
std::optional<double> InchFractionValue(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    double sign = 1.0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        if (text[pos] == '-') sign = -1.0;
        ++pos;
    }
    // Kept so that a bare "N/D" can reread the first number as the numerator.
    const std::size_t numberStart = pos;
    const auto first = Digits(text, pos);
    if (!first) return std::nullopt;
    // numerator/denominator read from `at`, added to whole.
    const auto fraction = [&](long whole, std::size_t at) -> std::optional<double> {
        const auto numerator = Digits(text, at);
        // The slash must follow the numerator's digits directly.
        if (!numerator || at >= text.size() || text[at] != '/') return std::nullopt;
        ++at;
        const auto denominator = Digits(text, at);
        if (!denominator || *denominator == 0) return std::nullopt;
        // The sign covers both parts: "-1 1/2" is -1.5 and "-3/8" is -0.375.
        return sign * (static_cast<double>(whole) + static_cast<double>(*numerator) / static_cast<double>(*denominator));
    };
    // "29/64" reads as 0 + 29/64 = 0.453125.
    if (pos < text.size() && text[pos] == '/') return fraction(0, numberStart);
    std::size_t gap = pos;
    if (gap < text.size() && text[gap] == '-') {
        ++gap;
    } else {
        while (gap < text.size() && (text[gap] == ' ' || text[gap] == '\t')) ++gap;
    }
    // A hyphen or a run of blanks must separate the whole number from the fraction; "40" and
    // "40.45" have no separator and give nothing. "40 29/64" gives fraction(40, 3) = 40.453125.
    if (gap == pos) return std::nullopt;
    return fraction(*first, gap);
}

// Shortest text of value (general form) that reads back to the same float
// metres through toMetres.
std::string ShortestRoundTrip(double value, float metres, LengthUnit unit) {
    char buffer[64];
    // Six to twelve significant digits are tried in turn, and each result is compared as float
    // because the design holds single metres; fifteen digits are the fallback.
    for (int digits = 6; digits <= 12; ++digits) {
        const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        const std::string text(buffer, done.ptr);
        const double back = std::strtod(text.c_str(), nullptr);
        if (static_cast<float>(UnitToMetres(back, unit)) == metres) return text;
    }
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, done.ptr);
}

}  // namespace

double MetresToUnit(double metres, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return metres * 1000.0;
    case LengthUnit::Inches: return metres / kMetresPerInch;
    case LengthUnit::Metres: break;
    }
    // Metres, and any value outside the enum, leave the switch and come back unchanged.
    return metres;
}

double UnitToMetres(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return value / 1000.0;
    case LengthUnit::Inches: return value * kMetresPerInch;
    case LengthUnit::Metres: break;
    }
    return value;
}

const char* UnitSymbol(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return "mm";
    case LengthUnit::Inches: return "in";
    case LengthUnit::Metres: break;
    }
    return "m";
}

const char* UnitName(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return "millimetres";
    case LengthUnit::Inches: return "inches";
    case LengthUnit::Metres: break;
    }
    return "metres";
}

std::optional<LengthUnit> UnitFromSymbol(std::string_view symbol) {
    if (symbol == "m") return LengthUnit::Metres;
    if (symbol == "mm") return LengthUnit::Millimetres;
    if (symbol == "in") return LengthUnit::Inches;
    return std::nullopt;
}

int UnitCode(LengthUnit unit) { return static_cast<int>(unit); }

LengthUnit UnitFromCode(int code) {
    if (code == 1) return LengthUnit::Millimetres;
    if (code == 2) return LengthUnit::Inches;
    return LengthUnit::Metres;
}

const char* UnitCapitals(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return "MM";
    case LengthUnit::Inches: return "IN";
    case LengthUnit::Metres: break;
    }
    return "M";
}

std::string FormatLength(float metres, LengthUnit unit, const LengthMasks& masks) {
    switch (unit) {
    case LengthUnit::Millimetres:
        return FormatMask(static_cast<float>(MetresToUnit(metres, unit)), masks.millimetres);
    case LengthUnit::Inches: {
        const float inches = static_cast<float>(MetresToUnit(metres, unit));
        // The "1/64" mask selects fraction text instead of a picture mask.
        if (masks.inches == kInchFractionMask) return InchFraction(inches);
        return FormatMask(inches, masks.inches);
    }
    case LengthUnit::Metres: break;
    }
    return FormatMask(metres, masks.metres);
}

double RoundForCutting(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return std::round(value * 10.0) / 10.0;
    case LengthUnit::Inches: return std::round(value * kInchParts) / kInchParts;
    case LengthUnit::Metres: break;
    }
    return std::round(value * 10000.0) / 10000.0;
}

std::string InchFraction(double inches) {
    if (!std::isfinite(inches) || std::fabs(inches) > 1e12) return NumberText(inches);
    // Rounds the magnitude to 64ths, then halves numerator and denominator while the numerator is
    // even. 40.453 gives 2589 parts: 40 whole and 29/64. 0.5 gives 32 parts: 0 whole and 32/64,
    // reduced to 1/2. 12.0 gives 768 parts and no fraction, so the text is "12".
    const long parts = std::lround(std::fabs(inches) * kInchParts);
    // Magnitudes under 1/128 inch round to zero parts and show "0" without a sign.
    if (parts == 0) return "0";
    const long whole = parts / kInchParts;
    long numerator = parts % kInchParts;
    long denominator = kInchParts;
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string text = inches < 0 ? "-" : "";
    if (whole != 0) text += std::to_string(whole);
    if (numerator != 0) {
        if (whole != 0) text += ' ';
        text += std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return text;
}

std::string CutLengthText(double metres, LengthUnit unit, bool inchDecimals) {
    // The value is rounded before formatting so the decimals in brackets describe the fraction
    // shown: 40 29/64 is 40.453125, shown as "40.453".
    const double value = RoundForCutting(MetresToUnit(metres, unit), unit);
    switch (unit) {
    case LengthUnit::Millimetres: return FormatMask(value, "0.0");
    case LengthUnit::Inches: {
        std::string text = InchFraction(value);
        if (inchDecimals) text += " (" + FormatMask(value, "0.000") + ")";
        return text;
    }
    case LengthUnit::Metres: break;
    }
    return FormatMask(value, "0.0000");
}

std::string LengthEditText(float metres, LengthUnit unit) {
    if (unit == LengthUnit::Metres || !std::isfinite(metres)) return NumberText(metres);
    const std::string text = ShortestRoundTrip(MetresToUnit(metres, unit), metres, unit);
    // NumberText puts a blank before non-negative numbers; ShortestRoundTrip does not, so the
    // blank is added here.
    return text.front() == '-' ? text : " " + text;
}

double LeadingLength(std::string_view text, LengthUnit unit) {
    if (unit == LengthUnit::Inches) {
        // A fraction is tried first; when the text is not one, LeadingNumber reads it, so "40.45"
        // stays decimal inches.
        if (const auto inches = InchFractionValue(text)) return UnitToMetres(*inches, unit);
    }
    return UnitToMetres(LeadingNumber(text), unit);
}

}  // namespace elemira
