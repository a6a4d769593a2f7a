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
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;

// A 3-element 20 m beam, computed.
AppContext Beam() {
    AppContext ctx;
    ctx.design = StartUpDesign();
    Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 14.175f;
    const float lengths[] = {10.72f, 10.16f, 9.62f};
    const float spacings[] = {0.0f, 3.05f, 6.9f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = 0.025f;
    }
    return ctx;
}

void ExpectAllFinite(const AppContext& ctx, const std::string& what) {
    const Design& d = ctx.design;
    std::vector<float> values = {d.FrequencyMHz, d.ResultGain, d.ResultFB, d.ResultZinR, d.ResultZinX,
                                 d.ResultEfficiency, d.LineImpedance, d.MatchParam1, d.MatchParam2,
                                 d.MatchParam3, d.MatchParam4, d.MatchParam5, d.BoomDiameter,
                                 d.BoomCorrectionFactor, d.ScaleDiameter, ctx.series.RangeFromMHz,
                                 ctx.series.RangeToMHz};
    for (int i = 0; i <= kMaxElements; ++i) {
        values.push_back(d.ElementLength[i]);
        values.push_back(d.ElementSpacing[i]);
        values.push_back(d.ElementDiameter[i]);
    }
    for (float v : ctx.series.ClassicSweepGain) values.push_back(v);
    for (float v : ctx.series.ClassicSweepR) values.push_back(v);
    for (float v : ctx.series.ClassicOverallVSWR) values.push_back(v);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(std::isfinite(values[i])) << what << ", value " << i;

    // What the main window would show.
    MainWindowTexts texts;
    BuildMainWindowTexts(ctx, texts);
    for (const std::string& line : {texts.frequency, texts.gain, texts.fb, texts.zin, texts.boom, texts.match}) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << what << ": " << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << what << ": " << line;
    }
}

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
    const std::vector<std::string> typed = {
        "", "text", "0", "-5", "1e38", "3.4e39", "nan", "inf", "-inf", "1e-45", std::string(10000, '7'),
        "10,4", "  12.5  ", "\xff\xfe", std::string(1, '\0'),
    };
    for (const Prompt& prompt : Prompts()) {
        for (const std::string& t : typed) {
            AppContext ctx = Beam();
            ScriptedUi ui;
            prompt.run(ctx, ui, t);
            ExpectAllFinite(ctx, std::string(prompt.name) + " <- \"" + t.substr(0, 20) + "\"");
        }
    }
}

}  // namespace
}  // namespace elemira
