// Undo and redo of the commands that change the design: each command makes
// one named step when it changes the design and none when it does not; a
// step puts the design, its results and the series back exactly, keeps the
// file the design belongs to, and a command inside another adds to its step.
#include "app/design_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/basic_calculation.h"
#include "app/boom_command.h"
#include "app/design_commands.h"
#include "app/edit_commands.h"
#include "app/import_command.h"
#include "app/optimisers.h"
#include "app/plot_commands.h"
#include "app/resonate.h"
#include "app/scale_command.h"
#include "app/startup.h"
#include "app/whole_beam_command.h"
#include "core/design_state.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

const std::string kSix = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";

// Keeps what the commands record, as the desktop's undo stack would.
class RecordedSteps : public StepHistory {
public:
    std::vector<DesignStep> steps;
    int forgotten = 0;
    void Record(DesignStep step) override { steps.push_back(std::move(step)); }
    void Forget() override {
        steps.clear();
        ++forgotten;
    }
};

// The AutoForm answered with Go on one choice.
class ChosenForm : public AutoFormPresenter {
public:
    explicit ChosenForm(AutoFormChoice c) : choice(c) {}
    AutoFormChoice choice;
    std::optional<AutoFormChoice> Show(const AutoFormSetup&) override { return choice; }
};

// The six-element example as File, Open reads it, calculated.
struct Opened {
    AppContext ctx;
    ScriptedUi ui;
    RecordedSteps history;
    Opened() {
        ctx.design = StartUpDesign();
        ctx.steps.history = &history;
        EXPECT_TRUE(OpenDesignFile(ctx, ui, kSix));
        BasicCalculation(ctx, ui);
        ctx.series.RangeFromMHz = 140.0f;  // a sweep of earlier, kept in the series
        ctx.series.RangeToMHz = 150.0f;
        ctx.series.ClassicSweepGain[3] = 7.5f;
    }
};

TEST(DesignSteps, EachCommandIsOneNamedStepThatUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        std::function<void(AppContext&, UserInterface&)> command;
    };
    const std::vector<Case> cases = {
        {"Delete element D3", {}, [](AppContext& c, UserInterface& u) { DeleteElement(c, u, 4); }},
        {"Add element D5", {}, [](AppContext& c, UserInterface& u) { AddElement(c, u); }},
        {"Edit title", {"Rebuilt"}, [](AppContext& c, UserInterface& u) { EditTitle(c, u); }},
        {"Edit comments", {"10 mm"}, [](AppContext& c, UserInterface& u) { EditComments(c, u); }},
        {"Set frequency to 145 MHz", {"145"},
         [](AppContext& c, UserInterface& u) { EditFrequency(c, u, OpenedBy::DoubleClick); }},
        {"Scale to 432 MHz", {"432", "0.004"}, [](AppContext& c, UserInterface& u) { ScaleDesign(c, u); }},
        {"Boom correction", {"0.02"}, [](AppContext& c, UserInterface& u) { SetBoomCorrection(c, u); }},
        {"Resonate driven element", {"0"}, [](AppContext& c, UserInterface& u) { ResonateCommand(c, u); }},
        {"Optimise gain: D1 length", {},
         [](AppContext& c, UserInterface& u) {
             ChosenForm form({2, false, false, false});
             OptimiseGain(c, u, form);
         }},
        {"Optimise F/B: D2 spacing", {},
         [](AppContext& c, UserInterface& u) {
             ChosenForm form({3, true, false, false});
             OptimiseFB(c, u, form);
         }},
        {"Optimise pattern: driven element length", {},
         [](AppContext& c, UserInterface& u) {
             ChosenForm form({1, false, false, false});
             OptimisePattern(c, u, form);
         }},
        {"Whole-beam optimisation", {},
         [](AppContext& c, UserInterface& u) {
             WholeBeamResult best;
             best.ran = true;
             best.design = c.design;
             best.design.ElementLength[3] += 0.012f;
             best.design.ElementSpacing[5] -= 0.03f;
             const DesignStep returned = ApplyWholeBeam(c, u, best);
             EXPECT_EQ(returned.name, "Whole-beam optimisation");
             EXPECT_TRUE(returned.after == c.design);
         }},
        {"Edit element D2", {},
         [](AppContext& c, UserInterface& u) {
             EditElement(c, u, 3, OpenedBy::DoubleClick, [&](const ElementBrowserFields& fields) {
                 ElementBrowserFields typed = fields;
                 typed.length = "0.95";
                 ApplyElementBrowser(c, u, typed);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened o;
        const Design opened = o.ctx.design;
        const ResultSeries openedSeries = o.ctx.series;
        o.ui.inputAnswers.assign(c.answers.begin(), c.answers.end());
        c.command(o.ctx, o.ui);
        ASSERT_EQ(o.history.steps.size(), 1u);
        const DesignStep& step = o.history.steps[0];
        EXPECT_EQ(step.name, c.name);
        EXPECT_TRUE(step.before == opened);
        EXPECT_TRUE(step.after == o.ctx.design);
        const Design changed = o.ctx.design;
        const ResultSeries changedSeries = o.ctx.series;

        UndoStep(o.ctx, step);
        Design back = o.ctx.design;
        back.Unsaved = opened.Unsaved;  // the front end's history says whether it is saved
        EXPECT_TRUE(back == opened);
        EXPECT_TRUE(o.ctx.series == openedSeries);
        RedoStep(o.ctx, step);
        Design again = o.ctx.design;
        again.Unsaved = changed.Unsaved;
        EXPECT_TRUE(again == changed);
        EXPECT_TRUE(o.ctx.series == changedSeries);
        // The series go into a step only when the command changed them.
        EXPECT_EQ(step.seriesBefore.has_value(), !(openedSeries == changedSeries));
    }
}

TEST(DesignSteps, ACommandThatChangesNothingMakesNoStep) {
    const std::vector<std::pair<const char*, std::function<void(AppContext&, UserInterface&)>>> cases = {
        {"title prompt cancelled", [](AppContext& c, UserInterface& u) { EditTitle(c, u); }},
        {"reflector delete refused", [](AppContext& c, UserInterface& u) { DeleteElement(c, u, 0); }},
        {"scale cancelled", [](AppContext& c, UserInterface& u) { ScaleDesign(c, u); }},
        {"recalculated only", [](AppContext& c, UserInterface& u) { BasicCalculation(c, u); }},
        {"browser cancelled",
         [](AppContext& c, UserInterface& u) { EditElement(c, u, 2, OpenedBy::EnterKey, [](const auto&) {}); }},
    };
    for (const auto& [what, command] : cases) {
        SCOPED_TRACE(what);
        Opened o;
        command(o.ctx, o.ui);
        EXPECT_TRUE(o.history.steps.empty());
        EXPECT_EQ(o.ctx.steps.open, 0);
    }
}

TEST(DesignSteps, ACommandRunInsideAnotherAddsToItsStep) {
    Opened o;
    {
        ChangeStep outer(o.ctx, "Match: gamma");
        o.ui.inputAnswers = {"0.02"};
        SetBoomCorrection(o.ctx, o.ui);
        DeleteElement(o.ctx, o.ui, 5);
        EXPECT_TRUE(o.history.steps.empty());
    }
    ASSERT_EQ(o.history.steps.size(), 1u);
    EXPECT_EQ(o.history.steps[0].name, "Match: gamma");
    EXPECT_EQ(o.history.steps[0].after.ElementCount, 5);
    EXPECT_EQ(o.history.steps[0].after.BoomDiameter, 0.02f);
}

TEST(DesignSteps, UndoKeepsTheFileSavedSinceAndAnImportTakesItsFileBack) {
    Opened o;
    DeleteElement(o.ctx, o.ui, 3);
    // Saved under another name after the change: undoing the change does not
    // take the design back to its old file.
    o.ctx.design.FilePath = "/tmp/renamed.yag";
    o.ctx.design.LastSaved = "01-02-2027";
    UndoStep(o.ctx, o.history.steps[0]);
    EXPECT_EQ(o.ctx.design.FilePath, "/tmp/renamed.yag");
    EXPECT_EQ(o.ctx.design.LastSaved, "01-02-2027");
    EXPECT_EQ(o.ctx.design.ElementCount, 6);

    // An import makes a design of no file: undoing it brings the file back.
    Opened i;
    ImportedFile imported;
    imported.format = DesignFormat::Maa;
    imported.result.design = i.ctx.design;
    imported.result.design.ElementCount = 4;
    AdoptImportedDesign(i.ctx, imported, "/tmp/beam.maa");
    ASSERT_EQ(i.history.steps.size(), 1u);
    EXPECT_EQ(i.history.steps[0].name, "Import beam.maa");
    EXPECT_EQ(i.ctx.design.FilePath, "NONE");
    UndoStep(i.ctx, i.history.steps[0]);
    EXPECT_EQ(i.ctx.design.FilePath, kSix);
    EXPECT_EQ(i.ctx.design.ElementCount, 6);
}

TEST(DesignSteps, ResultsOfAnotherGainUnitAreClearedNotShown) {
    Opened o;
    ASSERT_NE(o.ctx.design.ResultGain, 0.0f);
    DeleteElement(o.ctx, o.ui, 3);
    o.ctx.options.GainDisplay = 1;  // dBi chosen since
    UndoStep(o.ctx, o.history.steps[0]);
    EXPECT_EQ(o.ctx.design.ElementCount, 6);
    EXPECT_EQ(o.ctx.design.ResultGain, 0.0f);
    EXPECT_EQ(o.ctx.design.ResultModel, "NONE");
}

TEST(DesignSteps, NewAndOpenStartTheHistoryAgainAndNoHistoryCostsNothing) {
    Opened o;
    DeleteElement(o.ctx, o.ui, 3);
    ASSERT_EQ(o.history.steps.size(), 1u);
    o.ui.messageAnswers = {MessageAnswer::Ok};
    NewDesign(o.ctx, o.ui);
    EXPECT_TRUE(o.history.steps.empty());
    EXPECT_EQ(o.history.forgotten, 2);  // the open of the fixture, then New
    o.ui.fileAnswers = {kSix};
    o.ui.messageAnswers = {MessageAnswer::Ok};
    OpenDesign(o.ctx, o.ui);
    EXPECT_EQ(o.history.forgotten, 3);

    // The command-line tool keeps no history: the commands run as before.
    AppContext plain;
    ScriptedUi ui;
    plain.design = StartUpDesign();
    ASSERT_TRUE(OpenDesignFile(plain, ui, kSix));
    DeleteElement(plain, ui, 3);
    EXPECT_EQ(plain.design.ElementCount, 5);
    EXPECT_EQ(plain.steps.open, 0);
}

}  // namespace
}  // namespace elemira
