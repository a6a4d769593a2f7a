#include "app/startup.h"
#include "core/design_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/context.h"
#include "options/options_file.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedUi;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("elemira_startup_" + std::to_string(::getpid()));
        program_ = root_ / "prog";
        fs::create_directories(program_);
    }
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(root_);
    }
    void Run() { StartUp(ctx_, ui_, program_.string(), (root_ / "data").string()); }
    void PutOptions(const std::string& bytes) {
        std::ofstream out(program_ / "elemira.opt", std::ios::binary);
        out << bytes;
    }

    fs::path saved_, root_, program_;
    AppContext ctx_;
    ScriptedUi ui_;
};

// What start-up and File New both leave: no elements (index 0 holding its
// defaults), the default frequency, "NONE" texts, never saved, no results.
void ExpectEmptyDesign(const Design& d) {
    EXPECT_EQ(d.ElementCount, 0);
    EXPECT_EQ(d.ElementLength[0], 1.0f);
    EXPECT_EQ(d.ElementDiameter[0], 0.005f);
    for (int i = 1; i <= kMaxElements; ++i) {
        EXPECT_EQ(d.ElementLength[i], 0.0f);
        EXPECT_EQ(d.ElementSpacing[i], 0.0f);
        EXPECT_EQ(d.ElementDiameter[i], 0.0f);
    }
    EXPECT_EQ(d.FrequencyMHz, 299.7925f);
    EXPECT_EQ(d.Title, "NONE");
    EXPECT_EQ(d.Source, "NONE");
    EXPECT_EQ(d.Comments, "NONE");
    EXPECT_EQ(d.LastSaved, "NEVER");
    EXPECT_EQ(d.FilePath, "NONE");
    EXPECT_EQ(d.ResultGain, 0.0f);
    EXPECT_EQ(d.ResultFB, 0.0f);
    EXPECT_EQ(d.ResultZinR, 0.0f);
    EXPECT_EQ(d.ResultZinX, 0.0f);
    EXPECT_EQ(d.ResultModel, "NONE");
    EXPECT_EQ(d.ResultSegments, "");
    EXPECT_EQ(d.ResultConductor, "");
    EXPECT_EQ(d.MatchType, "");
}

TEST_F(StartUpTest, FirstStartHoldsTheEmptyDesignAndDefaultOptions) {
    ctx_.design.ElementCount = 5;
    ctx_.design.Unsaved = true;
    ctx_.options.GainDisplay = 1;
    Run();
    EXPECT_EQ(ctx_.ProgramDir, program_.string() + "/");
    EXPECT_EQ(ctx_.WorkDir, program_.string() + "/");
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(program_));
    EXPECT_EQ(ctx_.options, Options{});
    EXPECT_FALSE(fs::exists(program_ / "elemira.opt")) << "start-up writes no options file";

    const Design& d = ctx_.design;
    ExpectEmptyDesign(d);
    EXPECT_EQ(d.BoomDiameter, 0.0f);
    EXPECT_EQ(d.BoomCorrectionFactor, 1.0f);
    EXPECT_EQ(d.ResultEfficiency, 100.0f);
    EXPECT_FALSE(d.Unsaved);
    EXPECT_EQ(ui_.refreshCount, 1);
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(StartUpTest, OldOptionsFileIsRemoved) {
    PutOptions("Elemira 4 options\r\n 1 \r\n");
    Run();
    EXPECT_FALSE(fs::exists(program_ / "elemira.opt"));
    EXPECT_EQ(ctx_.options, Options{});
}

TEST_F(StartUpTest, CurrentOptionsFileIsLoaded) {
    Options o;
    o.GainDisplay = 1;
    o.SegmentsPerElement = 11;
    PutOptions(OptionsFileText(o));
    Run();
    EXPECT_EQ(ctx_.options, o);
}

TEST_F(StartUpTest, ReadOnlyProgramFolderUsesTheUserDataFolderForOptions) {
    const fs::path missing = root_ / "not-there";
    StartUp(ctx_, ui_, missing.string(), (root_ / "data").string());
    EXPECT_EQ(ctx_.ProgramDir, missing.string() + "/");
    EXPECT_EQ(ctx_.WorkDir, (root_ / "data").string() + "/");
    EXPECT_EQ(ctx_.options, Options{});
}

TEST(NewDesign, ResetsTheDesignAndBoomButKeepsMatchDimensionsAndEfficiency) {
    AppContext ctx;
    Design& d = ctx.design;
    d = StartUpDesign();
    d.ElementCount = 3;
    d.ElementLength[2] = 0.5f;
    d.ElementSpacing[3] = 0.4f;
    d.ElementDiameter[1] = 0.01f;
    d.ElementLength[0] = 7.0f;
    d.FrequencyMHz = 144.0f;
    d.Title = "T";
    d.Source = "S";
    d.Comments = "C";
    d.LastSaved = "01-02-2026";
    d.FilePath = "/x/y.yag";
    d.ResultGain = 7.1f;
    d.ResultFB = 20.0f;
    d.ResultZinR = 25.0f;
    d.ResultZinX = -3.0f;
    d.ResultModel = "Classic";
    d.ResultSegments = "1";
    d.ResultConductor = "Lossless";
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.1f;
    d.LineImpedance = 50.0f;
    d.StepUpRatio = 4.0f;
    d.MatchSectionZ0 = 300.0f;
    d.BoomDiameter = 0.02f;
    d.BoomCorrectionFactor = 0.5f;
    d.ScaleDiameter = 0.006f;
    d.ResultEfficiency = 98.0f;
    ScriptedUi ui;
    NewDesign(ctx, ui);

    ExpectEmptyDesign(d);
    EXPECT_TRUE(d.Unsaved);
    // Kept for the next design.
    EXPECT_EQ(d.MatchParam1, 0.1f);
    EXPECT_EQ(d.LineImpedance, 50.0f);
    EXPECT_EQ(d.StepUpRatio, 4.0f);
    EXPECT_EQ(d.MatchSectionZ0, 300.0f);
    EXPECT_EQ(d.ScaleDiameter, 0.006f);
    // The boom correction belonged to the design dropped.
    EXPECT_EQ(d.BoomDiameter, 0.0f);
    EXPECT_EQ(d.BoomCorrectionFactor, 1.0f);
    EXPECT_EQ(d.ResultEfficiency, 98.0f);
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_TRUE(ui.messages.empty()) << "a saved design is replaced without a question";
}

Design WithSpacings(std::initializer_list<float> spacings) {
    Design d = StartUpDesign();
    int i = 0;
    for (float s : spacings) d.ElementSpacing[++i] = s;
    d.ElementCount = static_cast<int16_t>(i);
    return d;
}

TEST(CheckSpacings, MessagesName1BasedElements) {
    struct Case {
        Design design;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {WithSpacings({}), std::nullopt},
        {WithSpacings({0.0f}), std::nullopt},
        {WithSpacings({0.0f, 0.2f, 0.5f, 0.9f}), std::nullopt},
        {WithSpacings({0.0f, 0.0f}), " Spacings  1 and  2 are the same, this is not allowed. !"},
        {WithSpacings({0.0f, 0.2f, 0.1f}), " Spacing  3 is out of order, this is not allowed. !"},
        // The first offending pair ends the check.
        {WithSpacings({0.0f, 0.2f, 0.2f, 0.1f}), " Spacings  2 and  3 are the same, this is not allowed. !"},
        {WithSpacings({0.0f, 0.3f, 0.2f, 0.2f}), " Spacing  3 is out of order, this is not allowed. !"},
        {WithSpacings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}),
         " Spacings  13 and  14 are the same, this is not allowed. !"},
        // The last pair of a full 24-element design is checked too.
        {WithSpacings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}),
         std::nullopt},
        {WithSpacings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22}),
         " Spacings  23 and  24 are the same, this is not allowed. !"},
        {WithSpacings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 21.5f}),
         " Spacing  24 is out of order, this is not allowed. !"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpacingProblem(c.design), c.message);
        ScriptedUi ui;
        EXPECT_EQ(CheckSpacings(c.design, ui), !c.message.has_value());
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, *c.message);
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST(CheckSpacings, EntriesAboveTheCountAreNotRead) {
    Design d = WithSpacings({0.0f, 0.2f});
    d.ElementSpacing[3] = 0.1f;  // left behind by a deleted element
    EXPECT_EQ(SpacingProblem(d), std::nullopt);
}

}  // namespace
}  // namespace elemira
