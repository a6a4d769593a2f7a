#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

#include "app/context.h"
#include "app/edit_commands.h"
#include "core/number_text.h"
#include "core/design_state.h"
#include "core/length_units.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class EditCommands : public ::testing::Test {
protected:
    EditCommands() { ctx.design = StartUpDesign(); }
    // n elements by Add Element, then marked saved so each test sees its own change.
    void Elements(int n) {
        for (int i = 0; i < n; ++i) AddElement(ctx, ui);
        ctx.design.Unsaved = false;
        ui.refreshCount = 0;
    }

    AppContext ctx;
    ScriptedUi ui;
};

struct HeaderCase {
    const char* name;
    void (*edit)(AppContext&, UserInterface&);
    const char* prompt;
    std::string Design::*field;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderPrompts : public EditCommands, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderPrompts, StoreTheAnswerAndMarkUnsaved) {
    const HeaderCase& c = GetParam();
    ctx.design.*c.field = "3 el 6m, beam";
    ui.inputAnswers = {"Tonna, rebuilt"};
    c.edit(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].prompt, c.prompt);
    EXPECT_EQ(ui.inputs[0].title, "Elemira Version 5.0");
    EXPECT_EQ(ui.inputs[0].proposed, "3 el 6m, beam");
    EXPECT_EQ(ctx.design.*c.field, "Tonna, rebuilt");
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(ui.refreshCount, 1);
}

TEST_P(HeaderPrompts, CancelChangesNothing) {
    const HeaderCase& c = GetParam();
    c.edit(ctx, ui);  // no answer queued: Cancel
    EXPECT_EQ(ctx.design.*c.field, "NONE");
    EXPECT_FALSE(ctx.design.Unsaved);
    EXPECT_EQ(ui.refreshCount, 0);
}

INSTANTIATE_TEST_SUITE_P(EditCommands, HeaderPrompts,
                         ::testing::Values(HeaderCase{"Title", EditTitle, "Edit Title", &Design::Title},
                                           HeaderCase{"Source", EditSource, "Edit Source", &Design::Source},
                                           HeaderCase{"Comments", EditComments, "Edit Comments", &Design::Comments}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCommands, FrequencyByEnterKeyStoresTheLeadingNumberWithoutRecalculating) {
    ui.inputAnswers = {"  144.3 MHz"};
    EditFrequency(ctx, ui, OpenedBy::EnterKey);
    ASSERT_EQ(ui.inputs.size(), 1u);
    EXPECT_EQ(ui.inputs[0].prompt, "Enter new frequency in Mhz: ");
    EXPECT_EQ(ui.inputs[0].title, "Elemira Version 5.0");
    EXPECT_EQ(ui.inputs[0].proposed, " 299.7925");
    EXPECT_FLOAT_EQ(ctx.design.FrequencyMHz, 144.3f);
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_TRUE(ui.messages.empty());  // no calculation ran
    EXPECT_EQ(ui.refreshCount, 1);
}

TEST_F(EditCommands, FrequencyByDoubleClickRecalculates) {
    // With no elements the calculation answers "Insufficient Data", which
    // shows that it ran; the frequency is stored all the same.
    ui.inputAnswers = {"50.15"};
    EditFrequency(ctx, ui, OpenedBy::DoubleClick);
    EXPECT_FLOAT_EQ(ctx.design.FrequencyMHz, 50.15f);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_GE(ui.refreshCount, 1);
}

TEST_F(EditCommands, FrequencyThatIsNotAPositiveNumberIsRefused) {
    for (const char* answer : {"abc", "0", "-7", "0.0", "1e999", "1e40", "1e-50"}) {
        SCOPED_TRACE(answer);
        ui = ScriptedUi{};
        ui.inputAnswers = {answer};
        EditFrequency(ctx, ui, OpenedBy::DoubleClick);
        EXPECT_EQ(ctx.design.FrequencyMHz, 299.7925f);
        EXPECT_FALSE(ctx.design.Unsaved);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("greater than 0 MHz"), std::string::npos);
        EXPECT_EQ(ui.refreshCount, 0);
    }
}

TEST_F(EditCommands, ThreeAddsOnANewDesignStepATenthOfAWavelength) {
    for (int i = 0; i < 3; ++i) AddElement(ctx, ui);
    const Design& d = ctx.design;
    EXPECT_EQ(d.ElementCount, 3);
    EXPECT_EQ(d.ElementSpacing[1], 0.0f);
    EXPECT_FLOAT_EQ(d.ElementSpacing[2], 0.1f);
    EXPECT_FLOAT_EQ(d.ElementSpacing[3], 0.2f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(d.ElementLength[i], 0.5f);
        EXPECT_EQ(d.ElementDiameter[i], 0.005f);
    }
    EXPECT_TRUE(d.Unsaved);
    EXPECT_EQ(ui.refreshCount, 3);
}

// Worked by hand: at 14.175 MHz the wavelength is 299.7925 / 14.175 =
// 21.1494 m, so a new design starts with a half-wave element of 10.5747 m
// (10.575 m to the millimetre) and each element stands a tenth of a
// wavelength, 2.1149 m (2.115 m), beyond the last. At 144 MHz the wavelength
// is 2.0819 m.
TEST_F(EditCommands, AddElementPlacesByTheWavelength) {
    struct Case {
        float mhz;
        double firstLengthM;
        double stepM;
    } const cases[] = {{14.175f, 10.5747, 2.1149}, {144.0f, 1.0409, 0.2082}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        ctx.design = StartUpDesign();
        ctx.design.FrequencyMHz = c.mhz;
        AddElement(ctx, ui);
        EXPECT_NEAR(ctx.design.ElementLength[1], c.firstLengthM, 1e-4);
        ctx.design.ElementLength[1] = 1.07f;
        ctx.design.ElementDiameter[1] = 0.01f;
        AddElement(ctx, ui);
        AddElement(ctx, ui);
        EXPECT_NEAR(ctx.design.ElementSpacing[2], c.stepM, 1e-4);
        EXPECT_NEAR(ctx.design.ElementSpacing[3] - ctx.design.ElementSpacing[2], c.stepM, 1e-4);
        EXPECT_EQ(ctx.design.ElementLength[3], 1.07f);  // a copy of the last element
        EXPECT_EQ(ctx.design.ElementDiameter[3], 0.01f);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// A frequency of 0 can come from a design file; nothing can be placed by
// its wavelength.
TEST_F(EditCommands, AddElementWithoutAUsableFrequencyAddsNothing) {
    Elements(2);
    for (float mhz : {0.0f, -14.0f, std::numeric_limits<float>::quiet_NaN(), 1e-39f}) {
        SCOPED_TRACE(mhz);
        ui = ScriptedUi{};
        ctx.design.FrequencyMHz = mhz;
        AddElement(ctx, ui);
        EXPECT_EQ(ctx.design.ElementCount, 2);
        EXPECT_EQ(ctx.design.ElementSpacing[3], 0.0f);
        EXPECT_FALSE(ctx.design.Unsaved);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("greater than 0 MHz"), std::string::npos);
    }
}

TEST_F(EditCommands, TwentyFifthElementIsRefused) {
    Elements(24);
    AddElement(ctx, ui);
    EXPECT_EQ(ctx.design.ElementCount, 24);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Sorry 24 elements max"});
    EXPECT_FALSE(ctx.design.Unsaved);
}

TEST_F(EditCommands, DeletingDirectorOneMovesTheOthersDownWithTheirSpacings) {
    Elements(5);
    Design& d = ctx.design;
    for (int i = 1; i <= 5; ++i) d.ElementLength[i] = 0.5f - 0.01f * static_cast<float>(i);
    const float s4 = d.ElementSpacing[4], s5 = d.ElementSpacing[5];
    const float l4 = d.ElementLength[4], l5 = d.ElementLength[5];
    DeleteElement(ctx, ui, 2);  // line 2 = element 3 = director 1
    EXPECT_EQ(d.ElementCount, 4);
    EXPECT_EQ(d.ElementSpacing[3], s4);
    EXPECT_EQ(d.ElementSpacing[4], s5);
    EXPECT_EQ(d.ElementLength[3], l4);
    EXPECT_EQ(d.ElementLength[4], l5);
    EXPECT_TRUE(d.Unsaved);
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditCommands, DeletingTheLastElementLeavesItsOldEntry) {
    Elements(4);
    const float oldLength = ctx.design.ElementLength[4];
    DeleteElement(ctx, ui, 3);
    EXPECT_EQ(ctx.design.ElementCount, 3);
    EXPECT_EQ(ctx.design.ElementLength[4], oldLength);
}

TEST_F(EditCommands, ReflectorAndDrivenElementCannotBeDeletedButTheDesignCountsAsChanged) {
    Elements(3);
    for (int line : {0, 1}) {
        ctx.design.Unsaved = false;
        DeleteElement(ctx, ui, line);
        EXPECT_EQ(ctx.design.ElementCount, 3);
        EXPECT_EQ(ui.LastMessage(), "Cannot Delete Driver and Reflector");
        EXPECT_TRUE(ctx.design.Unsaved);
    }
    EXPECT_EQ(ui.refreshCount, 2);
}

TEST_F(EditCommands, DeleteOnALineWithoutAnElementDoesNothing) {
    Elements(3);
    DeleteElement(ctx, ui, 5);
    EXPECT_EQ(ctx.design.ElementCount, 3);
    EXPECT_FALSE(ctx.design.Unsaved);
}

TEST_F(EditCommands, BrowserCaptionsAndLockedReflectorSpacing) {
    Elements(3);
    ElementBrowserFields f = FillElementBrowser(ctx.design, 1);
    EXPECT_EQ(f.caption, " Editing the Reflector (Element No. 1)");
    EXPECT_TRUE(f.spacingLocked);
    EXPECT_EQ(f.spacing, " 0");
    f = FillElementBrowser(ctx.design, 2);
    EXPECT_EQ(f.caption, " Editing the Driven Element (Element No. 2)");
    EXPECT_FALSE(f.spacingLocked);
    f = FillElementBrowser(ctx.design, 3);
    EXPECT_EQ(f.caption, " Editing Director  1 (Element No. 3 )");
    EXPECT_FALSE(f.spacingLocked);
    EXPECT_EQ(f.element, 3);
    EXPECT_EQ(f.spacing, " .2");
    EXPECT_EQ(f.length, " .5");
    EXPECT_EQ(f.diameter, " .005");
}

TEST_F(EditCommands, BrowserShowsAndTakesTheLengthWithTheBoomCorrection) {
    Elements(3);
    ctx.design.BoomDiameter = 0.03f;
    ctx.design.BoomCorrectionFactor = 0.5f;
    const float stored = ctx.design.ElementLength[2];
    ElementBrowserFields f = FillElementBrowser(ctx.design, 2);
    EXPECT_EQ(f.length, " .515");
    EXPECT_TRUE(ApplyElementBrowser(ctx, ui, f));  // OK without changes
    EXPECT_NEAR(ctx.design.ElementLength[2], stored, 1e-6);
    f.length = "0.615";
    EXPECT_TRUE(ApplyElementBrowser(ctx, ui, f));
    EXPECT_NEAR(ctx.design.ElementLength[2], 0.6f, 1e-6);
}

TEST_F(EditCommands, BrowserTakesLengthsTypedInMillimetresAndInchesAsTheirExactMetres) {
    struct Case {
        LengthUnit unit;
        const char* spacing;
        const char* length;
        const char* diameter;
        float spacingM, lengthM, diameterM;
    };
    const Case cases[] = {
        {LengthUnit::Millimetres, "250", "515.5", "6.35", 0.25f, 0.5155f, 0.00635f},
        {LengthUnit::Millimetres, " 250,5 mm", "1027.8", "12", 0.2505f, 1.0278f, 0.012f},
        // 9 27/32" = 0.25003125 m, 20 5/16" = 0.5159375 m, 1/4" = 6.35 mm.
        {LengthUnit::Inches, "9 27/32", "20 5/16", "1/4", 0.25003125f, 0.5159375f, 0.00635f},
        {LengthUnit::Inches, "9.84375", "20-5/16\"", "0.25", 0.25003125f, 0.5159375f, 0.00635f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UnitSymbol(c.unit)) + " " + c.length);
        ctx.design = StartUpDesign();
        Elements(4);  // element 3 between spacings 0.1 and 0.3
        ctx.Units = c.unit;
        ElementBrowserFields f = FillElementBrowser(ctx.design, 3, c.unit);
        f.spacing = c.spacing;
        f.length = c.length;
        f.diameter = c.diameter;
        EXPECT_TRUE(ApplyElementBrowser(ctx, ui, f));
        EXPECT_EQ(ctx.design.ElementSpacing[3], c.spacingM);
        EXPECT_EQ(ctx.design.ElementLength[3], c.lengthM);
        EXPECT_EQ(ctx.design.ElementDiameter[3], c.diameterM);
    }
}

TEST_F(EditCommands, BrowserOkWithoutChangesKeepsEveryStoredDigitInEachUnit) {
    // Lengths that neither 7 digits nor the boom correction's sum and
    // difference carry back exactly: OK on boxes as shown stores nothing new.
    Elements(4);
    Design& d = ctx.design;
    d.BoomDiameter = 0.0254f;
    d.BoomCorrectionFactor = 0.61f;
    const float spacing[] = {0.0f, 0.123456791f, 0.271828175f, 0.314159274f};
    const float length[] = {0.489320368f, 0.464680463f, 0.461464375f, 0.485210627f};
    const float diameter[] = {0.00635171263f, 0.00476253172f, 0.00397134619f, 0.00317514781f};
    for (int e = 1; e <= 4; ++e) {
        d.ElementSpacing[e] = spacing[e - 1];
        d.ElementLength[e] = length[e - 1];
        d.ElementDiameter[e] = diameter[e - 1];
    }
    for (LengthUnit unit : {LengthUnit::Metres, LengthUnit::Millimetres, LengthUnit::Inches}) {
        ctx.Units = unit;
        for (int e = 1; e <= 4; ++e) {
            SCOPED_TRACE(std::string(UnitSymbol(unit)) + " element " + std::to_string(e));
            EXPECT_TRUE(ApplyElementBrowser(ctx, ui, FillElementBrowser(d, e, unit)));
            EXPECT_EQ(d.ElementSpacing[e], spacing[e - 1]);
            EXPECT_EQ(d.ElementLength[e], length[e - 1]);
            EXPECT_EQ(d.ElementDiameter[e], diameter[e - 1]);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditCommands, ReflectorOkStoresOnlyLengthAndDiameter) {
    Elements(3);
    ElementBrowserFields f = FillElementBrowser(ctx.design, 1);
    f.spacing = "0.05";  // the locked box cannot be typed into; ignored anyway
    f.length = "0.52";
    f.diameter = "0.006";
    EXPECT_TRUE(ApplyElementBrowser(ctx, ui, f));
    EXPECT_EQ(ctx.design.ElementSpacing[1], 0.0f);
    EXPECT_EQ(ctx.design.ElementLength[1], 0.52f);
    EXPECT_EQ(ctx.design.ElementDiameter[1], 0.006f);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditCommands, SpacingEqualToTheNextIsRefusedOnLeavingTheBoxAndOnOk) {
    Elements(4);
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 3, "0.3"), std::optional<std::string>("Spacing too small"));
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 3, "0.1"), std::optional<std::string>("Spacing too small"));
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 3, "0.25"), std::nullopt);

    ElementBrowserFields f = FillElementBrowser(ctx.design, 3);
    const float old = ctx.design.ElementSpacing[3];
    const float oldLength = ctx.design.ElementLength[3];
    f.spacing = NumberText(ctx.design.ElementSpacing[4]);
    f.length = "0.45";
    EXPECT_FALSE(ApplyElementBrowser(ctx, ui, f));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(EndsWith(ui.messages[0].text, " are the same, this is not allowed. !")) << ui.messages[0].text;
    EXPECT_EQ(ctx.design.ElementSpacing[3], old);
    EXPECT_EQ(ctx.design.ElementLength[3], oldLength);
}

TEST_F(EditCommands, SpacingBoxOfTheLastElementHasNoUpperNeighbour) {
    Elements(3);
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 3, "5"), std::nullopt);
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 3, "0.1"), std::optional<std::string>("Spacing too small"));
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 2, "abc"), std::optional<std::string>("Spacing too small"));
    EXPECT_EQ(SpacingBoxProblem(ctx.design, 1, "abc"), std::nullopt);
}

TEST_F(EditCommands, LengthOrDiameterThatIsNotAPositiveNumberKeepsTheBrowserOpen) {
    Elements(3);
    struct Bad {
        const char* length;
        const char* diameter;
        const char* words;
    };
    for (const Bad& bad : {Bad{"0", "0.005", "length"}, Bad{"-0.5", "0.005", "length"}, Bad{"abc", "0.005", "length"},
                           Bad{"1e999", "0.005", "length"}, Bad{"0.5", "0", "diameter"},
                           Bad{"0.5", "-0.01", "diameter"}, Bad{"0.5", "1e40", "diameter"}}) {
        SCOPED_TRACE(std::string(bad.length) + " / " + bad.diameter);
        ui = ScriptedUi{};
        ElementBrowserFields f = FillElementBrowser(ctx.design, 3);
        f.spacing = "0.25";  // a good change that must not be stored either
        f.length = bad.length;
        f.diameter = bad.diameter;
        EXPECT_FALSE(ApplyElementBrowser(ctx, ui, f));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(bad.words), std::string::npos) << ui.messages[0].text;
        EXPECT_FLOAT_EQ(ctx.design.ElementSpacing[3], 0.2f);
        EXPECT_FLOAT_EQ(ctx.design.ElementLength[3], 0.5f);
        EXPECT_EQ(ctx.design.ElementDiameter[3], 0.005f);
    }
}

TEST_F(EditCommands, LengthShorterThanTheBoomCorrectionIsRefused) {
    Elements(3);
    ctx.design.BoomDiameter = 0.03f;
    ctx.design.BoomCorrectionFactor = 0.5f;
    ElementBrowserFields f = FillElementBrowser(ctx.design, 2);
    f.length = "0.01";
    EXPECT_FALSE(ApplyElementBrowser(ctx, ui, f));
    EXPECT_NE(ui.LastMessage().find("boom correction"), std::string::npos);
    EXPECT_FLOAT_EQ(ctx.design.ElementLength[2], 0.5f);
}

TEST_F(EditCommands, InfiniteSpacingIsRefused) {
    Elements(3);
    ElementBrowserFields f = FillElementBrowser(ctx.design, 3);
    f.spacing = "1e999";
    EXPECT_FALSE(ApplyElementBrowser(ctx, ui, f));
    EXPECT_FLOAT_EQ(ctx.design.ElementSpacing[3], 0.2f);
}

TEST_F(EditCommands, BrowserClosedByEnterKeyOrCancelStillMarksUnsaved) {
    Elements(3);
    EditElement(ctx, ui, 2, OpenedBy::EnterKey, [](const ElementBrowserFields&) { /* Cancel */ });
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditCommands, BrowserOpenedByDoubleClickRecalculates) {
    Elements(1);
    ElementBrowserFields shown;
    EditElement(ctx, ui, 0, OpenedBy::DoubleClick, [&](const ElementBrowserFields& f) {
        shown = f;
        ElementBrowserFields typed = f;
        typed.length = "0.48";
        EXPECT_TRUE(ApplyElementBrowser(ctx, ui, typed));
    });
    EXPECT_EQ(shown.caption, " Editing the Reflector (Element No. 1)");
    EXPECT_EQ(ctx.design.ElementLength[1], 0.48f);
    // One element: the calculation answers "Insufficient Data".
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_TRUE(ctx.design.Unsaved);
}

TEST_F(EditCommands, ExitWithoutChangesEndsWithoutAQuestion) {
    EXPECT_TRUE(ExitRequested(ctx, ui));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditCommands, ExitWithUnsavedChangesAsks) {
    ctx.design.Unsaved = true;
    ui.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ExitRequested(ctx, ui));
    EXPECT_TRUE(ExitRequested(ctx, ui));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Data not saved, Do you really want to exit?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
}

}  // namespace
}  // namespace elemira
