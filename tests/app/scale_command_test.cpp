#include "app/scale_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/basic_calculation.h"
#include "core/design_state.h"
#include "match/match_calculators.h"
#include "support/scripted_ui.h"
#include "support/six_element_beam.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// The 6-element 2 m beam of the examples folder: 6 mm elements at 144.3 MHz.
AppContext SixElementBeam() {
    AppContext ctx;
    Design& d = ctx.design;
    d = StartUpDesign();
    testing::SetSixElementBeam(d);
    d.ScaleDiameter = 0.006f;
    d.Unsaved = false;
    // Results of the 2 m beam, to see whether they survive a scaling.
    d.ResultGain = 8.1f;
    d.ResultFB = 17.0f;
    d.ResultZinR = 21.0f;
    d.ResultZinX = -3.0f;
    d.ResultModel = "Classic";
    return ctx;
}

void ExpectUnchanged(const Design& now, const Design& before) {
    EXPECT_EQ(now.FrequencyMHz, before.FrequencyMHz);
    EXPECT_EQ(now.ElementCount, before.ElementCount);
    EXPECT_EQ(std::memcmp(now.ElementLength.data(), before.ElementLength.data(), sizeof(float) * 25), 0);
    EXPECT_EQ(std::memcmp(now.ElementSpacing.data(), before.ElementSpacing.data(), sizeof(float) * 25), 0);
    EXPECT_EQ(std::memcmp(now.ElementDiameter.data(), before.ElementDiameter.data(), sizeof(float) * 25), 0);
    EXPECT_EQ(now.ScaleDiameter, before.ScaleDiameter);
    EXPECT_EQ(now.Unsaved, before.Unsaved);
    EXPECT_EQ(now.ResultGain, before.ResultGain);
    EXPECT_EQ(now.ResultModel, before.ResultModel);
}

TEST(ScaleDesign, AsksFrequencyThenDiameterWithTheirProposals) {
    AppContext ctx = SixElementBeam();
    // A remembered 6.35 mm is offered with four decimals at most.
    ctx.design.ScaleDiameter = 0.00635f;
    ScriptedUi ui;
    ui.inputAnswers = {"432", ""};
    ScaleDesign(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(ui.inputs[0].prompt, "NEW FREQUENCY  (MHz) : ");
    EXPECT_EQ(ui.inputs[0].title, "SCALE PARAMETERS");
    EXPECT_EQ(ui.inputs[0].proposed, "144.3");
    EXPECT_EQ(ui.inputs[1].prompt, "NEW ELEMENT DIAM.(M) : ");
    EXPECT_EQ(ui.inputs[1].title, "SCALE PARAMETERS");
    EXPECT_EQ(ui.inputs[1].proposed, "0.0064");
}

TEST(ScaleDesign, TwoMetresTo432MHzWithAThirdOfTheDiameter) {
    // 144.3 -> 432 MHz: r = 144.3/432 = 0.3340278. With the diameter also
    // scaled by about r (6 mm -> 2.004167 mm) each element keeps its
    // length and thickness in wavelengths, so Lawson's rule gives L*r too:
    // 1.02 m -> 0.3407083 m, 0.9 m -> 0.300625 m; spacing 2.1 m -> 0.7014583 m.
    AppContext ctx = SixElementBeam();
    const Design before = ctx.design;
    ScriptedUi ui;
    ui.inputAnswers = {"432", "0.002004167"};
    ScaleDesign(ctx, ui);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    const Design& d = ctx.design;
    const double r = 144.3 / 432.0;
    EXPECT_FLOAT_EQ(d.FrequencyMHz, 432.0f);
    EXPECT_FLOAT_EQ(d.ScaleDiameter, 0.002004167f);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(d.ElementSpacing[i], before.ElementSpacing[i] * r, 1e-6);
        EXPECT_NEAR(d.ElementLength[i], before.ElementLength[i] * r, 2e-6);
        EXPECT_EQ(d.ElementDiameter[i], 0.002004167f);
    }
    EXPECT_NEAR(d.ElementLength[1], 0.3407083, 2e-6);
    EXPECT_NEAR(d.ElementSpacing[6], 0.7014583, 1e-6);
    // A new design that exists only in memory: File, Exit must ask.
    EXPECT_TRUE(d.Unsaved);
    // Fresh results of the scaled beam: the same beam in wavelengths, so
    // the Classic model gives the 2 m beam's gain and impedance again, not
    // the stale numbers the design held.
    AppContext original = SixElementBeam();
    ScriptedUi quiet;
    BasicCalculation(original, quiet);
    ASSERT_TRUE(quiet.messages.empty()) << quiet.LastMessage();
    EXPECT_EQ(d.ResultModel, "Classic");
    EXPECT_NEAR(d.ResultGain, original.design.ResultGain, 0.01);
    EXPECT_NEAR(d.ResultFB, original.design.ResultFB, 0.05);
    EXPECT_NEAR(d.ResultZinR, original.design.ResultZinR, 0.05);
    EXPECT_NEAR(d.ResultZinX, original.design.ResultZinX, 0.05);
    EXPECT_NE(d.ResultGain, 8.1f);
    EXPECT_GE(ui.refreshCount, 1);
}

// The 6-element beam with a network designed for it at 144.3 MHz: 50 ohm
// line, 4 mm arm 30 mm from the driven element.
AppContext MatchedSixElementBeam(MatchKind kind) {
    AppContext ctx = SixElementBeam();
    ScriptedUi quiet;
    BasicCalculation(ctx, quiet);
    StoreMatchInputs(MatchInputs{50.0f, 0.004f, 0.03f, 0.0f}, ctx.design);
    ApplyMatchResult(CalculateMatch(kind, ctx.design, MatchInputsOf(ctx.design)), ctx.design);
    return ctx;
}

TEST(ScaleDesign, TheMatchIsDesignedAgainForTheScaledBeam) {
    // Scaled with a third of the diameter the beam is the same in
    // wavelengths, arm and spacing included, so the gamma designed again
    // at 432 MHz is the old one in wavelengths: an arm r times as long and
    // a capacitor of the same reactance at 432/144.3 times the frequency,
    // r times the capacitance. Keeping the old arm length and capacitor
    // would give a matched VSWR for a network three times too big.
    AppContext ctx = MatchedSixElementBeam(MatchKind::Gamma);
    const Design before = ctx.design;
    ASSERT_EQ(before.MatchType, "GAMMA");
    ScriptedUi ui;
    ui.inputAnswers = {"432", "0.002004167"};
    ScaleDesign(ctx, ui);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    const double r = 144.3 / 432.0;
    const Design& d = ctx.design;
    EXPECT_EQ(d.MatchType, "GAMMA");
    EXPECT_NEAR(d.MatchParam1, before.MatchParam1 * r, before.MatchParam1 * r * 0.01);
    EXPECT_NEAR(d.MatchParam4, before.MatchParam4 * r, before.MatchParam4 * r * 0.01);
    EXPECT_NEAR(d.MatchParam3, 0.004 * 0.002004167 / 0.006, 1e-8);
    EXPECT_EQ(d.LineImpedance, 50.0f);
}

TEST(ScaleDesign, AMatchThatNoLongerExistsIsClearedWithTheReason) {
    // A shunt capacitor needs an inductive antenna; this beam is capacitive
    // at either frequency, so no capacitor matches the scaled beam.
    AppContext ctx = MatchedSixElementBeam(MatchKind::Gamma);
    ASSERT_LT(ctx.design.ResultZinX, 0.0f);
    ctx.design.MatchType = "CMATCH";
    ctx.design.MatchParam4 = 12.0f;
    ScriptedUi ui;
    ui.inputAnswers = {"432", "0.002004167"};
    ScaleDesign(ctx, ui);
    EXPECT_EQ(ctx.design.MatchType, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("The shunt capacitor designed for 144.3 MHz does not fit the beam at 432 MHz (This sort of Match is "
                                             "intended to be used when the residual Antenna reactance is Posative.), so",
                                             0),
              0u)
        << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find("design it again with the Matcher."), std::string::npos);
    // The beam itself is scaled and calculated all the same.
    EXPECT_FLOAT_EQ(ctx.design.FrequencyMHz, 432.0f);
    EXPECT_EQ(ctx.design.ResultModel, "Classic");
}

TEST(ScaleDesign, DL6WURuleByTheOption) {
    // Same frequency, 6 mm -> 12 mm: thicker elements must be shorter, by
    // either rule, and the two rules do not agree to the micrometre.
    AppContext lawson = SixElementBeam(), dl6wu = SixElementBeam();
    dl6wu.options.ScalingMethod = 1;
    for (AppContext* ctx : {&lawson, &dl6wu}) {
        ScriptedUi ui;
        ui.inputAnswers = {"144.3", "0.012"};
        ScaleDesign(*ctx, ui);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        for (int i = 1; i <= 6; ++i) {
            EXPECT_LT(ctx->design.ElementLength[i], SixElementBeam().design.ElementLength[i]);
            EXPECT_EQ(ctx->design.ElementSpacing[i], SixElementBeam().design.ElementSpacing[i]);
        }
    }
    EXPECT_NE(lawson.design.ElementLength[2], dl6wu.design.ElementLength[2]);
}

TEST(ScaleDesign, CancelAtEitherPromptChangesNothingSilently) {
    const std::vector<std::vector<std::string>> scripts = {{""}, {"432", ""}, {"-9999"}};
    for (const auto& script : scripts) {
        AppContext ctx = SixElementBeam();
        const Design before = ctx.design;
        ScriptedUi ui;
        ui.inputAnswers = {script.begin(), script.end()};
        ScaleDesign(ctx, ui);
        EXPECT_EQ(ui.inputs.size(), script.size());
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        ExpectUnchanged(ctx.design, before);
    }
}

TEST(ScaleDesign, RefusalsSayWhyAndChangeNothing) {
    AppContext noDiameter = SixElementBeam();
    noDiameter.design.ElementDiameter[4] = 0.0f;
    // A wavelength of 1 m and 10 mm elements: DL6WU with 0.3 m elements
    // gives 430.3*log10(2/0.3) - 320 = 34.52793 and a first length of
    // (-67.01332/34.52793 + 1)*0.5 = -0.4704219 m.
    AppContext metre;
    metre.design = StartUpDesign();
    metre.design.ElementCount = 2;
    metre.design.ElementSpacing[2] = 0.3f;
    metre.design.ElementLength[1] = metre.design.ElementLength[2] = 0.45f;
    metre.design.ElementDiameter[1] = metre.design.ElementDiameter[2] = 0.01f;
    metre.options.ScalingMethod = 1;
    AppContext oneElement = SixElementBeam();
    oneElement.design.ElementCount = 1;
    struct Case {
        const char* name;
        AppContext ctx;
        std::vector<std::string> answers;
        size_t prompts;
        std::string message;  // the whole text, or its start
    };
    const Case cases[] = {
        {"frequency 0", SixElementBeam(), {"0"}, 1,
         "Scaling refused: the new frequency must be a number above 0 MHz. The design is unchanged."},
        {"frequency without a number", SixElementBeam(), {"MHz"}, 1,
         "Scaling refused: the new frequency must be a number above 0 MHz. The design is unchanged."},
        {"diameter negative", SixElementBeam(), {"432", "-0.002"}, 2,
         "Scaling refused: the new element diameter must be a number above 0 m. The design is unchanged."},
        {"element without diameter", noDiameter, {"432", "0.002"}, 2,
         "Scaling refused: element 4 has no diameter above 0."},
        {"rule gives a negative length", metre, {"299.7925", "0.3"}, 2,
         "Scaling refused: the DL6WU rule gives element 1 a length of -.470422"},
        {"one element", oneElement, {}, 0, "Insufficient Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext ctx = c.ctx;
        ScriptedUi ui;
        ui.inputAnswers = {c.answers.begin(), c.answers.end()};
        ScaleDesign(ctx, ui);
        EXPECT_EQ(ui.inputs.size(), c.prompts);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.substr(0, c.message.size()), c.message) << ui.messages[0].text;
        ExpectUnchanged(ctx.design, c.ctx.design);
    }
}

}  // namespace
}  // namespace elemira
