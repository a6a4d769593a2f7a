#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tools/effective_diameter.h"

namespace elemira {
namespace {

constexpr float kDriven = 0.006f;  // the fallback: the driven element's diameter

TEST(EffectiveDiameter, RectangleAndLShape) {
    struct Case {
        const char* name;
        bool lShape;
        float a, b;
        float expectedM;
        const char* shown;
    };
    const Case cases[] = {
        // 0.68*0.01 + 0.5*0.02 = 0.0068 + 0.01 = 0.0168, in either order.
        {"rectangle", false, 0.01f, 0.02f, 0.0168f, "0.0168"},
        {"rectangle turned", false, 0.02f, 0.01f, 0.0168f, "0.0168"},
        // A square of side 0.01: (0.68 + 0.5)*0.01 = 0.0118.
        {"square", false, 0.01f, 0.01f, 0.0118f, "0.0118"},
        // A strip 20 mm wide and 1 um thick: half its width, 0.01 (+0.68 um).
        {"flat strip", false, 1e-6f, 0.02f, 0.01000068f, "0.01"},
        // Legs 0.02 and 0.03: 0.4*(0.02 + 0.03) = 0.02.
        {"L shape", true, 0.02f, 0.03f, 0.02f, "0.02"},
        {"L shape turned", true, 0.03f, 0.02f, 0.02f, "0.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CrossSection section{c.a, c.b, kDriven};
        const EffectiveDiameter out = c.lShape ? LShapeEffectiveDiameter(section) : RectangleEffectiveDiameter(section);
        ASSERT_TRUE(out.ok);
        EXPECT_NEAR(out.diameterM, c.expectedM, 1e-8f);
        EXPECT_EQ(out.message, std::string("The effective diameter is ") + c.shown +
                                   " Metres. \r\nThis value will be saved for the 'SCALE' tool ");
    }
}

TEST(EffectiveDiameter, FoldedElementIsTwiceTheEquivalentRadius) {
    struct Case {
        FoldedElement folded;
        float expectedM;
    };
    const Case cases[] = {
        // Two 10 mm conductors 50 mm apart: equal radii r give the
        // equivalent radius sqrt(r*s) = sqrt(0.005*0.05) = 0.01581139,
        // diameter 0.03162278.
        {{0.01f, 0.01f, 0.05f, kDriven}, 0.03162278f},
        // 10 mm element, 4 mm arm, 50 mm apart: radii 0.005 and 0.002,
        //   0.005^2*ln 0.005 = -1.3245793e-4
        //   0.002^2*ln 0.002 = -2.4858432e-5
        //   2*0.005*0.002*ln 0.05 = -5.9914645e-5
        //   sum -2.1723101e-4 over (0.007)^2 = 4.9e-5: -4.4332860
        //   radius exp(-4.4332860) = 0.01187540, diameter 0.02375081.
        {{0.01f, 0.004f, 0.05f, kDriven}, 0.02375081f},
    };
    for (const Case& c : cases) {
        const EffectiveDiameter out = FoldedEffectiveDiameter(c.folded);
        ASSERT_TRUE(out.ok);
        EXPECT_NEAR(out.diameterM, c.expectedM, 2e-7f);
    }
    // The spacing matters: wider apart behaves like a fatter element.
    EXPECT_GT(FoldedEffectiveDiameter({0.01f, 0.01f, 0.1f, kDriven}).diameterM,
              FoldedEffectiveDiameter({0.01f, 0.01f, 0.05f, kDriven}).diameterM * 1.4f);
    EXPECT_EQ(FoldedEffectiveDiameter({0.01f, 0.01f, 0.05f, kDriven}).message,
              "The effective diameter is 0.0316 Metres. \r\nThis value will be saved for the 'SCALE' tool ");
}

TEST(EffectiveDiameter, AnswerNotAboveZeroTakesTheDrivenDiameterSilently) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // -9999 is what a cancelled prompt answers.
    const float refused[] = {-9999.0f, 0.0f, -0.01f, nan, inf};
    for (float bad : refused) {
        SCOPED_TRACE(bad);
        const EffectiveDiameter outs[] = {
            RectangleEffectiveDiameter({bad, 0.02f, kDriven}), RectangleEffectiveDiameter({0.01f, bad, kDriven}),
            LShapeEffectiveDiameter({bad, 0.02f, kDriven}),    LShapeEffectiveDiameter({0.02f, bad, kDriven}),
            FoldedEffectiveDiameter({bad, 0.01f, 0.05f, kDriven}),
            FoldedEffectiveDiameter({0.01f, bad, 0.05f, kDriven}),
            FoldedEffectiveDiameter({0.01f, 0.01f, bad, kDriven}),
        };
        for (const EffectiveDiameter& out : outs) {
            EXPECT_FALSE(out.ok);
            EXPECT_EQ(out.diameterM, kDriven);
            EXPECT_EQ(out.message, "");
        }
    }
    // Finite answers whose result leaves the single range fall back too:
    // 1.18*3e38 overflows, and 1e-30 m conductors square to nothing.
    const float huge = 3e38f, tiny = 1e-30f;
    const EffectiveDiameter extremes[] = {
        RectangleEffectiveDiameter({huge, huge, kDriven}),
        FoldedEffectiveDiameter({tiny, tiny, tiny, kDriven}),
    };
    for (const EffectiveDiameter& out : extremes) {
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.diameterM, kDriven);
    }
}

TEST(FoldedEffectiveDefaults, RememberedArmOrTheDrivenElement) {
    Design d;
    d.ElementCount = 3;
    d.ElementDiameter[2] = 0.012f;
    FoldedElement proposal = FoldedEffectiveDefaults(d);
    EXPECT_EQ(proposal.elementDiameterM, 0.012f);
    EXPECT_EQ(proposal.armDiameterM, 0.012f);
    EXPECT_EQ(proposal.armSpacingM, 0.024f);
    EXPECT_EQ(proposal.fallbackDiameterM, 0.012f);

    d.MatchParam3 = 0.004f;
    d.MatchParam2 = 0.05f;
    proposal = FoldedEffectiveDefaults(d);
    EXPECT_EQ(proposal.armDiameterM, 0.004f);
    EXPECT_EQ(proposal.armSpacingM, 0.05f);
}

}  // namespace
}  // namespace elemira
