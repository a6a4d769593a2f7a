#pragma once
// The symbols of 4nec2's SY cards and the expressions that use them in the
// fields of the cards after them ("SY len=0.98*299.79/f/2", then "GW 1 21
// -len/2 0 0 len/2 0 0 rad").
//
// Expressions: numbers (a unit may follow: 2.5mm, 3cm, 1.5in, 2ft, 1m),
// symbols, + - * / ^ (power, right to left; -2^2 is -4), parentheses and
// the functions sin, cos, tan (of degrees), atn (in degrees), sqr and sqrt,
// exp, log (natural), log10, abs, int (down to a whole number), sgn,
// min(a,b), max(a,b) and mod(a,b); pi; #12 is the radius of a wire of
// gauge AWG 12 in metres. Names and functions are case-insensitive.

#include <map>
#include <string>
#include <string_view>

namespace elemira {

struct ExpressionValue {
    bool ok = false;
    double value = 0.0;
    std::string problem;  // why it cannot be evaluated, when !ok
};

class NecSymbols {
public:
    // Evaluates with the symbols defined so far. Every result is a finite
    // number: a division by zero, a root of a negative number or a value
    // beyond the double range is a problem, never an infinity or NaN.
    ExpressionValue Evaluate(std::string_view expression) const;

    // Defines or redefines a symbol, as an SY card does in file order.
    void Define(std::string_view name, double value);

    // A name an SY card may define: a letter or "_", then letters, digits,
    // "_" (up to 64 characters).
    static bool IsName(std::string_view name);

    std::size_t Count() const { return values_.size(); }

private:
    std::map<std::string, double, std::less<>> values_;
};

}  // namespace elemira
