// Whatever a user types into a prompt or a box, the program answers without
// crashing and keeps every number it stores and shows finite.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/ask_number.h"
#include "app/context.h"
#include "app/edit_commands.h"
#include "app/frequency_responses.h"
#include "app/main_window_texts.h"
#include "app/plot_commands.h"
#include "core/design_state.h"
#include "support/hostile_input.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

using testing::ExpectAllFinite;
using testing::HostileTexts;
using testing::TwentyMetreBeam;

struct Prompt {
    const char* name;
    // Runs the command with every input box answered by typed.
    std::function<void(AppContext&, ScriptedUi&, const std::string& typed)> run;
};

const std::vector<Prompt>& Prompts() {
    static const std::vector<Prompt> prompts = {
        {"frequency", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ui.inputAnswers = {t};
             EditFrequency(c, ui, OpenedBy::DoubleClick);
         }},
        {"title", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ui.inputAnswers = {t};
             EditTitle(c, ui);
         }},
        {"browser spacing", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ElementBrowserFields typed = FillElementBrowser(c.design, 3);
             typed.spacing = t;
             ApplyElementBrowser(c, ui, typed);
             ElementBrowserClosed(c, ui, OpenedBy::DoubleClick);
         }},
        {"browser length", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ElementBrowserFields typed = FillElementBrowser(c.design, 2);
             typed.length = t;
             ApplyElementBrowser(c, ui, typed);
             ElementBrowserClosed(c, ui, OpenedBy::DoubleClick);
         }},
        {"browser diameter", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ElementBrowserFields typed = FillElementBrowser(c.design, 1);
             typed.diameter = t;
             ApplyElementBrowser(c, ui, typed);
             ElementBrowserClosed(c, ui, OpenedBy::DoubleClick);
         }},
        {"sweep range", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             // Both ends typed alike, then a Cancel for the prompt that
             // comes back after a refused range.
             ui.inputAnswers = {t, t, ""};
             ClassicSweep(c, ui);
         }},
        {"sweep range from", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ui.inputAnswers = {t, "15", ""};
             ClassicSweep(c, ui);
         }},
        {"overall line impedance", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ui.inputAnswers = {t, "14", "14.4", ""};
             ImagePlotPresenter plots;
             CalculateOverall(c, ui, plots);
         }},
        {"number prompt", [](AppContext& c, ScriptedUi& ui, const std::string& t) {
             ui.inputAnswers = {t};
             if (auto v = AskNumber(ui, "p", "t", 0.0f)) c.design.LineImpedance = *v;
         }},
    };
    return prompts;
}

TEST(HostileInput, EveryPromptKeepsTheDesignFinite) {
    for (const Prompt& prompt : Prompts()) {
        for (const std::string& t : HostileTexts()) {
            AppContext ctx = TwentyMetreBeam();
            ScriptedUi ui;
            prompt.run(ctx, ui, t);
            ExpectAllFinite(ctx, ui, std::string(prompt.name) + " <- \"" + t.substr(0, 20) + "\"");
        }
    }
}

}  // namespace
}  // namespace elemira
