/*
 * Evaluates 4nec2 expressions by recursive descent. The precedence levels are Sum, then Product,
 * then Unary, then Power, then Primary. Primary reads parentheses, "#" wire gauges, numbers with
 * an optional unit, symbols, pi, bare units and function calls. The first problem is stored in
 * problem_, and pos_ jumps to the end so every loop stops; Run then reports it. NecSymbols keeps
 * its names lowercased in a map, and Evaluate builds a new Parser over that map for each
 * expression.
 */
#include "files/nec_symbols.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "files/import_text.h"

namespace elemira {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Multiplies degrees into radians: sin, cos and tan take degrees, and atn divides by this to
// return degrees.
constexpr double kDegree = kPi / 180.0;
// Deep enough for any real expression, shallow enough that a file of
// nothing but "(((" cannot exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxNameLength = 64;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length units 4nec2 accepts after a number, in metres.
std::optional<double> UnitMetres(std::string_view unit) {
    // Lowered so that "MM", "Mm" and "mm" are all millimetres.
    const std::string u = Lowered(unit);
    if (u == "m") return 1.0;
    if (u == "mm") return 0.001;
    if (u == "cm") return 0.01;
    if (u == "in") return 0.0254;
    if (u == "ft") return 0.3048;
    return std::nullopt;
}

// The radius in metres of a round wire of American Wire Gauge n: the
// diameter is 0.127 mm x 92^((36 - n) / 39) (ASTM B258).
double AwgRadiusMetres(double gauge) { return 0.5 * 0.127e-3 * std::pow(92.0, (36.0 - gauge) / 39.0); }

class Parser {
public:
    Parser(std::string_view text, const std::map<std::string, double, std::less<>>& symbols)
        : text_(text), symbols_(symbols) {}

    // Anything left after the top-level Sum is an error: in "2 3" the parse stops at "3". At most
    // 20 characters of the rest are quoted.
    ExpressionValue Run() {
        double value = Sum(0);
        Blanks();
        if (problem_.empty() && pos_ < text_.size())
            Fail("'" + std::string(text_.substr(pos_, 20)) + "' is not understood");
        if (problem_.empty() && !std::isfinite(value)) Fail("the value is not a finite number");
        if (!problem_.empty()) return {false, 0.0, problem_};
        return {true, value, {}};
    }

private:
    // Keeps only the first problem. Moving pos_ to the end makes every later Take fail, so all
    // loops return and the parse unwinds. It returns 0.0 so callers can return it as their value.
    double Fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
        pos_ = text_.size();
        return 0.0;
    }
    void Blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Skips blanks first, so blanks may stand between any tokens.
    bool Take(char c) {
        Blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Every operation's result is checked at once, so an overflow is named
    // where it happens and never travels on as an infinity.
    double Checked(double value, const char* what) {
        if (!std::isfinite(value)) return Fail(std::string(what) + " gives no finite number");
        return value;
    }

    // Folds left to right, so "8-2-1" is (8-2)-1 = 5.
    double Sum(int depth) {
        double value = Product(depth);
        for (;;) {
            if (Take('+'))
                value = Checked(value + Product(depth), "an addition");
            else if (Take('-'))
                value = Checked(value - Product(depth), "a subtraction");
            else
                return value;
        }
    }
    double Product(int depth) {
        double value = Unary(depth);
        for (;;) {
            if (Take('*')) {
                value = Checked(value * Unary(depth), "a multiplication");
            } else if (Take('/')) {
                const double divisor = Unary(depth);
                // Compared exactly; only a true zero is refused, and a tiny divisor is caught by
                // Checked if the result overflows.
                if (divisor == 0.0) return Fail("a division by zero");
                value = Checked(value / divisor, "a division");
            } else {
                return value;
            }
        }
    }
    // Depth grows only through signs, parentheses, arguments and exponents, so "----1" and "((((1"
    // both stop at kMaxDepth. A sign binds looser than "^": in "-2^2" the sign is taken here and
    // Power reads 2^2, giving -4.
    double Unary(int depth) {
        if (depth > kMaxDepth) return Fail("the expression is nested too deeply");
        if (Take('-')) return -Unary(depth + 1);
        if (Take('+')) return Unary(depth + 1);
        return Power(depth);
    }
    double Power(int depth) {
        const double base = Primary(depth);
        if (!Take('^')) return base;
        // Read through Unary, which reaches Power again, so "2^3^2" is 2^9 = 512 and "2^-1" is
        // 0.5.
        const double exponent = Unary(depth + 1);
        // pow of a negative base with a fractional exponent would be NaN, e.g. (-8)^0.5.
        if (base < 0.0 && exponent != std::floor(exponent)) return Fail("a negative number to a broken power");
        if (base == 0.0 && exponent < 0.0) return Fail("zero to a negative power");
        return Checked(std::pow(base, exponent), "a power");
    }
    double Primary(int depth) {
        Blanks();
        if (pos_ >= text_.size()) return Fail("a number is missing");
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            const double value = Sum(depth + 1);
            if (!Take(')')) return Fail("a ')' is missing");
            return value;
        }
        if (c == '#') {
            ++pos_;
            const std::size_t start = pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            // One to three digits: "#12" gives the AWG 12 radius, while "#" alone or "#1234"
            // fails. Digits only, so stod cannot throw.
            if (pos_ == start || pos_ - start > 3) return Fail("'#' must be followed by a wire gauge");
            return AwgRadiusMetres(std::stod(std::string(text_.substr(start, pos_ - start))));
        }
        // A leading point starts a number too, as in ".5".
        if (IsDigit(c) || c == '.') return Number();
        if (IsLetter(c)) return Name(depth);
        return Fail("'" + std::string(1, c) + "' is not understood");
    }
    double Number() {
        // The longest decimal number here: digits, point, exponent.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
        // The "e" is taken as an exponent only when a digit follows, after an optional sign.
        // "1e3mm" is 1000 × 0.001 = 1, while in "2e" the "e" is read as a unit and refused.
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            std::size_t e = pos_ + 1;
            if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
            if (e < text_.size() && IsDigit(text_[e])) {
                pos_ = e;
                while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            }
        }
        const std::optional<double> value = ParseDecimal(text_.substr(start, pos_ - start));
        if (!value) return Fail("'" + std::string(text_.substr(start, pos_ - start)) + "' is not a finite number");
        // A unit written straight after the number.
        const std::size_t unitStart = pos_;
        while (pos_ < text_.size() && IsLetter(text_[pos_])) ++pos_;
        // With no letters after it, the number stands bare.
        if (pos_ == unitStart) return *value;
        const std::optional<double> unit = UnitMetres(text_.substr(unitStart, pos_ - unitStart));
        if (!unit)
            return Fail("'" + std::string(text_.substr(start, pos_ - start)) + "' is not a number (nor one with a unit)");
        // "3cm" is 3 × 0.01 = 0.03 m, and "2ft" is 0.6096 m.
        return Checked(*value * *unit, "a number with its unit");
    }
    double Name(int depth) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
        const std::string name = Lowered(text_.substr(start, pos_ - start));
        Blanks();
        // Blanks are allowed between a name and its "(", so "sin (30)" is a call.
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            std::vector<double> args{Sum(depth + 1)};
            while (Take(',')) args.push_back(Sum(depth + 1));
            if (!Take(')')) return Fail("a ')' is missing after the arguments of " + name);
            return Function(name, args);
        }
        // Symbols are looked up before pi and the units, so an SY card defining pi or m shadows
        // them. A bare unit name is its length in metres: "2*mm" is 0.002.
        const auto symbol = symbols_.find(name);
        if (symbol != symbols_.end()) return symbol->second;
        if (name == "pi") return kPi;
        if (const auto unit = UnitMetres(name)) return *unit;
        return Fail("'" + std::string(text_.substr(start, pos_ - start)) + "' is no symbol defined before");
    }
    double Function(const std::string& name, const std::vector<double>& args) {
        // Once an argument has failed, its value is a meaningless 0.0, so nothing more is
        // computed.
        if (!problem_.empty()) return 0.0;
        const bool two = name == "min" || name == "max" || name == "mod";
        if (args.size() != (two ? 2u : 1u))
            return Fail(name + " takes " + (two ? "two arguments" : "one argument"));
        const double x = args[0];
        if (name == "sin") return std::sin(x * kDegree);
        if (name == "cos") return std::cos(x * kDegree);
        if (name == "tan") {
            // At 90 or 270 degrees cos(x × kDegree) is about 1e-16 rather than exactly 0, hence
            // the threshold.
            if (std::abs(std::cos(x * kDegree)) < 1e-15) return Fail("the tangent of " + TrimmedNumberText(x) + " degrees");
            return std::tan(x * kDegree);
        }
        // Degrees out: atn(1) is 45.
        if (name == "atn" || name == "atan") return std::atan(x) / kDegree;
        if (name == "sqr" || name == "sqrt") {
            if (x < 0.0) return Fail("the square root of a negative number");
            return std::sqrt(x);
        }
        if (name == "exp") return Checked(std::exp(x), "exp");
        if (name == "log" || name == "ln" || name == "log10") {
            if (!(x > 0.0)) return Fail("the logarithm of a number not above 0");
            return name == "log10" ? std::log10(x) : std::log(x);
        }
        if (name == "abs") return std::abs(x);
        // Rounds down, not toward zero: int(-2.5) is -3.
        if (name == "int") return std::floor(x);
        if (name == "sgn") return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0;
        if (name == "min") return std::min(x, args[1]);
        if (name == "max") return std::max(x, args[1]);
        if (name == "mod") {
            if (args[1] == 0.0) return Fail("mod by zero");
            // fmod keeps the sign of x: mod(-7,3) is -1.
            return std::fmod(x, args[1]);
        }
        return Fail("'" + name + "' is not a function");
    }

    // A view and a reference only. The Parser lives within one Evaluate call, so the text and the
    // map outlive it.
    std::string_view text_;
    const std::map<std::string, double, std::less<>>& symbols_;
    std::size_t pos_ = 0;
    std::string problem_;
};

}  // namespace

// A fresh Parser for each call, so no position or problem carries over between expressions.
ExpressionValue NecSymbols::Evaluate(std::string_view expression) const {
    return Parser(expression, values_).Run();
}

// Lowercased to match the lowercased lookup in Name. Defining a name again overwrites its value.
void NecSymbols::Define(std::string_view name, double value) { values_[Lowered(name)] = value; }

bool NecSymbols::IsName(std::string_view name) {
    // The first character must be a letter or "_", which keeps names apart from numbers.
    if (name.empty() || name.size() > kMaxNameLength || !IsLetter(name.front())) return false;
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c)) return false;
    return true;
}

}  // namespace elemira
