// Edit, Copy Cut List and File, Export Cut List: the overhang and the feed
// gap asked in the user's unit, the boom correction in force taken, the
// answers proposed again the next time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/context.h"
#include "app/cut_list_commands.h"
#include "nec/fake_engine_support.h"
#include "support/read_file.h"
#include "support/scripted_ui.h"
#include "support/six_element_beam.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

AppContext SixElementBeam() {
    AppContext ctx;
    Design& d = ctx.design;
    testing::SetSixElementBeam(d);
    d.Title = "2 m six element";
    return ctx;
}

TEST(CopyCutList, AsksInTheUnitAndRemembersTheAnswers) {
    AppContext ctx = SixElementBeam();
    ctx.Units = LengthUnit::Millimetres;
    // The boom correction in force: 25 mm boom, NBS factor 0.311902.
    ctx.design.BoomDiameter = 0.025f;
    ctx.design.BoomCorrectionFactor = 0.311902f;
    ScriptedUi ui;
    ui.inputAnswers = {"30", "10"};
    CopyCutList(ctx, ui);
    ASSERT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(ui.inputs[0].prompt, "Boom overhang beyond the end elements (mm) : ");
    EXPECT_EQ(ui.inputs[0].title, "Cut List");
    EXPECT_EQ(ui.inputs[0].proposed, "0");
    EXPECT_EQ(ui.inputs[1].prompt, "Feed gap between the driven element's halves (mm) : ");
    ASSERT_EQ(ui.clipboardTexts.size(), 1u);
    const std::string& text = ui.clipboardTexts[0];
    EXPECT_NE(text.find("Ref.     1027.8              6.00        30.0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 halves of 486.4 either side of the 10.0 mm gap\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(NBS rule)"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(ctx.CutListOverhangM, 0.03f);
    EXPECT_FLOAT_EQ(ctx.CutListFeedGapM, 0.01f);

    // Next time in inches: the remembered answers are proposed in inches
    // (30 mm = 1.1811 in, with the digits that give back the same stored
    // value), and a fraction is understood.
    ctx.Units = LengthUnit::Inches;
    ScriptedUi again;
    again.inputAnswers = {"1 3/16", ""};
    CopyCutList(ctx, again);
    ASSERT_EQ(again.inputs.size(), 2u);
    EXPECT_EQ(again.inputs[0].proposed, "1.1811023");
    EXPECT_EQ(again.inputs[1].proposed, "0.39370078");
    EXPECT_TRUE(again.clipboardTexts.empty());  // the gap prompt was cancelled
    EXPECT_FLOAT_EQ(ctx.CutListOverhangM, 0.03f);  // nothing remembered from a cancelled list
}

TEST(CopyCutList, RefusalsAreTold) {
    AppContext ctx = SixElementBeam();
    ctx.design.ElementCount = 1;
    ScriptedUi ui;
    CopyCutList(ctx, ui);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    EXPECT_TRUE(ui.inputs.empty());

    ctx.design.ElementCount = 6;
    ScriptedUi negative;
    negative.inputAnswers = {"-5", "0"};
    CopyCutList(ctx, negative);
    EXPECT_EQ(negative.MessageTexts(), std::vector<std::string>{"The boom overhang must be 0 or more."});
    EXPECT_TRUE(negative.clipboardTexts.empty());
}

TEST(ExportCutListCsv, WritesTheFileChosen) {
    testing::FakeEngineDir folder;
    AppContext ctx = SixElementBeam();
    ScriptedUi ui;
    ui.inputAnswers = {"0", "0"};
    ui.fileAnswers = {folder.Path("cuts.csv")};
    ASSERT_TRUE(ExportCutListCsv(ctx, ui));
    const std::string csv = testing::ReadFile(folder.Path("cuts.csv"));
    EXPECT_EQ(csv.rfind("Cut list,2 m six element\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("Drv.,0.975,0.4875,0.006,0.35\r\n"), std::string::npos) << csv;
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, ".csv");
}

}  // namespace
}  // namespace elemira
