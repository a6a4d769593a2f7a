// 4nec2's SY symbols and the expressions of the card fields.
#include "files/nec_symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace elemira {
namespace {

// Two symbols are defined, and names are looked up without regard to case, so LEN and f find len
// and F. sin, cos and tan take degrees and atn returns degrees. mm, cm, in and ft scale to metres.
// #N gives half the AWG N diameter, hence the 0.5 in the #12 row.
TEST(NecSymbols, ExpressionsEvaluateAs4nec2Does) {
    NecSymbols symbols;
    symbols.Define("len", 2.0);
    symbols.Define("F", 144.0);
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {"-.25", -0.25},
        {"3E-3", 0.003},
        {"1+2*3", 7.0},
        {"(1+2)*3", 9.0},
        {"8/2/2", 2.0},
        {"2^3^2", 512.0},  // right to left
        {"-2^2", -4.0},    // the power binds first
        {"2^-1", 0.5},
        {"LEN/2", 1.0},  // names in any case
        {"299.7925/f/2", 299.7925 / 144.0 / 2.0},
        {"sin(30)", 0.5},  // degrees
        {"cos(60)+tan(45)", 1.5},
        {"atn(1)", 45.0},
        {"sqr(16)+sqrt(9)", 7.0},
        {"log(exp(2))", 2.0},
        {"log10(1000)", 3.0},
        {"abs(-3)+int(2.7)+int(-2.5)+sgn(-4)", 3.0 + 2.0 - 3.0 - 1.0},
        {"min(3, 4)*max(3,4)+mod(7,3)", 13.0},
        {"pi", 3.14159265358979323846},
        {"12.5mm", 0.0125},
        {"2in+1ft", 0.0508 + 0.3048},
        {"3cm*2", 0.06},
        {"#12", 0.5 * 2.05232e-3},  // AWG 12: 2.0523 mm
        {"( 1 + 2 ) * len", 6.0},
    };
    for (const auto& c : cases) {
        const ExpressionValue v = symbols.Evaluate(c.text);
        ASSERT_TRUE(v.ok) << c.text << ": " << v.problem;
        // The tolerance is relative above 1 and absolute, 1e-6, below it.
        EXPECT_NEAR(v.value, c.value, 1e-6 * std::max(1.0, std::abs(c.value))) << c.text;
    }
}

// Every case must fail with a message that contains its listed piece. nan and inf are not number
// literals but unknown names. The 100000 opening parentheses and the 100000 unary minuses must
// both be refused as nested too deeply.
TEST(NecSymbols, WhatHasNoFiniteValueIsAProblemNamed) {
    NecSymbols symbols;
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"1/0", "division by zero"},
        {"sqr(-1)", "square root of a negative"},
        {"log(0)", "logarithm"},
        {"10^400", "power"},
        {"exp(1000)", "exp"},
        {"1e999", "not a finite number"},
        {"nan", "no symbol defined before"},
        {"inf", "no symbol defined before"},
        {"x+1", "'x' is no symbol"},
        {"(1+2", "')' is missing"},
        {"1+", "a number is missing"},
        {"12abc", "not a number (nor one with a unit)"},
        {"0x10", "not a number"},
        {"tan(90)", "tangent"},
        {"(-8)^0.5", "broken power"},
        {"foo(2)", "not a function"},
        {"min(1)", "two arguments"},
        {"#", "wire gauge"},
        {std::string(100000, '(') + "1", "nested too deeply"},
        {std::string(100000, '-') + "1", "nested too deeply"},
        {"", "a number is missing"},
    };
    for (const auto& c : cases) {
        const ExpressionValue v = symbols.Evaluate(c.text);
        // substr(0, 40) keeps the failure output short for the 100000-character cases.
        EXPECT_FALSE(v.ok) << c.text.substr(0, 40);
        EXPECT_NE(v.problem.find(c.problem), std::string::npos) << c.text.substr(0, 40) << ": " << v.problem;
    }
}

// A name starts with a letter or an underscore and goes on with ASCII letters, digits or
// underscores only. An empty name and a name of 65 characters are both refused.
TEST(NecSymbols, NamesAreLettersDigitsAndUnderscores) {
    for (const char* good : {"a", "L1", "_x", "rod_radius", "Len2b"}) EXPECT_TRUE(NecSymbols::IsName(good)) << good;
    for (const char* bad : {"", "1a", "a-b", "a b", "a.b", "é"}) EXPECT_FALSE(NecSymbols::IsName(bad)) << bad;
    EXPECT_FALSE(NecSymbols::IsName(std::string(65, 'a')));
}

}  // namespace
}  // namespace elemira
