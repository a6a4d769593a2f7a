// The design checks made before a NEC-2 deck is written: every design nec2c
// was seen to spin on for ever or to answer with nonsense is refused with a
// message naming the element, and a sound design passes.

#include "nec/nec_design_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "classic/classic_calculate.h"
#include "core/options.h"
#include "nec/nec_deck.h"

namespace elemira {
namespace {

// A 3-element beam for 144 MHz, 10 mm tubing.
Design Beam() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    d.ElementSpacing = {0, 0.0f, 0.42f, 0.83f};
    d.ElementLength = {0, 1.06f, 0.99f, 0.94f};
    d.ElementDiameter = {0, 0.01f, 0.01f, 0.01f};
    return d;
}

struct Case {
    const char* name;
    std::function<void(Design&)> change;
    std::string message;
};

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::vector<Case> Cases() {
    return {
        {"length 0", [](Design& d) { d.ElementLength[2] = 0.0f; },
         "Element 2 has no length; give it a length greater than 0."},
        // nec2c refuses the segment of a 1e-45 m wire; it computes one of
        // 0.1 micrometre, with numbers no antenna gives.
        {"length 1e-45", [](Design& d) { d.ElementLength[1] = 1e-45f; },
         "Element 1 is too short for a NEC-2 wire: the engine takes lengths from 0.002 mm."},
        {"length 1e-7", [](Design& d) { d.ElementLength[3] = 1e-7f; },
         "Element 3 is too short for a NEC-2 wire: the engine takes lengths from 0.002 mm."},
        {"length negative", [](Design& d) { d.ElementLength[3] = -0.94f; },
         "Element 3 has no length; give it a length greater than 0."},
        {"length nan", [](Design& d) { d.ElementLength[2] = kNan; },
         "Element 2 has no length; give it a length greater than 0."},
        {"length infinite", [](Design& d) { d.ElementLength[2] = kInf; },
         "Element 2 has no length; give it a length greater than 0."},
        // 10 wavelengths at 144 MHz: 299.7925 / 144 * 10 = 20.8189 m.
        {"length 1e30", [](Design& d) { d.ElementLength[1] = 1e30f; },
         "Element 1 is too long for the NEC-2 engine: it computes elements up to 10 wavelengths, 20.8189 m at 144 MHz."},
        {"diameter 0", [](Design& d) { d.ElementDiameter[3] = 0.0f; },
         "Element 3 has no diameter; give it a diameter greater than 0."},
        {"diameter nan", [](Design& d) { d.ElementDiameter[1] = kNan; },
         "Element 1 has no diameter; give it a diameter greater than 0."},
        {"diameter 1e-7", [](Design& d) { d.ElementDiameter[1] = 1e-7f; },
         "Element 1 is too thin for a NEC-2 wire: the engine takes diameters from 0.002 mm."},
        {"spacing nan", [](Design& d) { d.ElementSpacing[3] = kNan; },
         "Element 3 has no position on the boom; give it a spacing in metres."},
        {"frequency 0", [](Design& d) { d.FrequencyMHz = 0.0f; }, "The frequency must be greater than 0 MHz."},
        {"frequency negative", [](Design& d) { d.FrequencyMHz = -14.0f; }, "The frequency must be greater than 0 MHz."},
        {"frequency nan", [](Design& d) { d.FrequencyMHz = kNan; }, "The frequency must be greater than 0 MHz."},
        // A 1 m dipole reads -47 dBi at 0.00001 MHz: nec2c's integrals have
        // lost their digits.
        {"frequency below 1 kHz", [](Design& d) { d.FrequencyMHz = 1e-4f; },
         "The frequency of .0001 MHz is below the lowest the NEC-2 engine computes, 0.001 MHz."},
        // At 1e30 MHz ten wavelengths are 3e-27 m: no wire the engine takes.
        {"frequency 1e30", [](Design& d) { d.FrequencyMHz = 1e30f; },
         "The frequency of 1E+30 MHz is too high for the NEC-2 engine."},
        {"spacings equal", [](Design& d) { d.ElementSpacing[3] = 0.42f; },
         " Spacings  2 and  3 are the same, this is not allowed. !"},
        {"spacings falling", [](Design& d) { d.ElementSpacing[3] = 0.40f; },
         " Spacing  3 is out of order, this is not allowed. !"},
        // 9 mm apart, radii 5 mm each: the wires share a millimetre of metal.
        {"wires overlapping", [](Design& d) { d.ElementSpacing[3] = 0.429f; },
         "Elements 2 and 3 overlap: their spacing is less than the sum of their radii."},
        {"one element", [](Design& d) { d.ElementCount = 1; }, "Insufficient Data"},
        {"25 elements", [](Design& d) { d.ElementCount = 25; }, "A design holds at most 24 elements."},
    };
}

TEST(NecDesignChecks, RefusesWhatNec2cCannotComputeNamingTheElement) {
    const Options options;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Design d = Beam();
        c.change(d);
        const auto problem = NecDesignProblem(d, d.FrequencyMHz);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, c.message);
        // The deck writer refuses it with the same message.
        const NecDeckText deck = NecDeckCards(d, options, BasicDeckRequest(options));
        EXPECT_FALSE(deck.status.ok);
        EXPECT_EQ(deck.status.message, c.message);
        EXPECT_TRUE(deck.text.empty());
    }
}

TEST(NecDesignChecks, PassesSoundDesignsUpToTheLimits) {
    Design d = Beam();
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz), std::nullopt);
    // Wires exactly touching (10 mm apart, radii 5 mm) are apart.
    d.ElementSpacing[3] = 0.43f;
    d.ElementSpacing[2] = 0.42f;
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz), std::nullopt);
    // 20 m is just under 10 wavelengths at 144 MHz.
    d = Beam();
    d.ElementLength[1] = 20.8f;
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz), std::nullopt);
}

// nec2c answered 24 elements 1 mm apart and 6 mm thick with numbers; the
// first pair is refused, whichever pair overlaps, up to the 24th element.
TEST(NecDesignChecks, OverlapIsFoundAmongTwentyFourElements) {
    Design d;
    d.ElementCount = 24;
    d.FrequencyMHz = 144.0f;
    for (int i = 1; i <= 24; ++i) {
        d.ElementSpacing[i] = 0.1f * static_cast<float>(i - 1);
        d.ElementLength[i] = 1.0f;
        d.ElementDiameter[i] = 0.006f;
    }
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz), std::nullopt);
    d.ElementSpacing[24] = d.ElementSpacing[23] + 0.005f;
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz),
              "Elements 23 and 24 overlap: their spacing is less than the sum of their radii.");
    for (int i = 1; i <= 24; ++i) d.ElementSpacing[i] = 0.001f * static_cast<float>(i - 1);
    EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz),
              "Elements 1 and 2 overlap: their spacing is less than the sum of their radii.");
}

// Both engines refuse elements that share metal, with one message: the
// Classic model computed a pair 1 micrometre apart as -17.5 dBd where NEC-2
// refused it by name.
TEST(NecDesignChecks, OverlapIsRefusedByBothEnginesAlike) {
    for (float apart : {0.000001f, 0.005f, 0.0099f}) {
        SCOPED_TRACE(apart);
        Design d = Beam();
        d.ElementSpacing[3] = d.ElementSpacing[2] + apart;
        const std::string message = "Elements 2 and 3 overlap: their spacing is less than the sum of their radii.";
        EXPECT_EQ(NecDesignProblem(d, d.FrequencyMHz), message);
        ClassicState state;
        ClassicResults results;
        EXPECT_EQ(ClassicCalculate(d, Options{}, state, results).message, message);
    }
    Design apart = Beam();
    apart.ElementSpacing[3] = apart.ElementSpacing[2] + 0.0101f;
    ClassicState state;
    ClassicResults results;
    EXPECT_TRUE(ClassicCalculate(apart, Options{}, state, results).ok);
    EXPECT_EQ(NecDesignProblem(apart, apart.FrequencyMHz), std::nullopt);
}

// A swept deck is checked at the top of its range: an element under 10
// wavelengths at the design frequency may be over at the end of the sweep.
TEST(NecDesignChecks, ASweptDeckIsCheckedAtItsHighestFrequency) {
    Design d = Beam();
    d.ElementLength[1] = 20.0f;
    const Options options;
    NecDeckRequest request = BasicDeckRequest(options);
    request.steps = 50;
    request.fromMHz = 140.0f;
    request.toMHz = 150.0f;
    const NecDeckText deck = NecDeckCards(d, options, request);
    EXPECT_FALSE(deck.status.ok);
    EXPECT_EQ(deck.status.message,
              "Element 1 is too long for the NEC-2 engine: it computes elements up to 10 wavelengths, 19.9862 m at "
              "150 MHz.");
    request.toMHz = 144.0f;
    EXPECT_TRUE(NecDeckCards(d, options, request).status.ok);
}

}  // namespace
}  // namespace elemira
