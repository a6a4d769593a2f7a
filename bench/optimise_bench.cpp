// A gain optimisation of the six-element 2 m example with the Classic model,
// as Calculate, Auto Optimise, Gain runs it from the AutoForm's presets (the
// first director's length): every trial a recalculation followed by a
// main-window refresh that rebuilds all the window's texts.

#include <benchmark/benchmark.h>

#include <string>

#include "app/main_window_texts.h"
#include "app/optimisers.h"
#include "core/design_state.h"
#include "files/design_file.h"

namespace {

using namespace elemira;

// The desktop window without widgets: each refresh rebuilds its texts.
class TextsUi : public UserInterface {
public:
    explicit TextsUi(const AppContext& ctx) : ctx_(ctx) {}
    MessageAnswer Message(const std::string&, MessageButtons, const std::string&) override {
        return MessageAnswer::Ok;
    }
    std::string Input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string ChooseFile(const FileDialogSpec&) override { return {}; }
    void ProcessEvents() override {}
    void SetBusy(bool) override {}
    void RefreshMainWindow() override {
        BuildMainWindowTexts(ctx_, texts);
        ++refreshes;
    }
    MainWindowTexts texts;
    long refreshes = 0;

private:
    const AppContext& ctx_;
};

class PresetForm : public AutoFormPresenter {
public:
    std::optional<AutoFormChoice> Show(const AutoFormSetup& setup) override {
        AutoFormChoice c;
        c.entry = setup.selectedEntry;
        c.varySpacing = setup.varySpacing;
        return c;
    }
};

void BM_OptimiseGainSixElements(benchmark::State& state) {
    AppContext ctx;
    ctx.design = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";
    if (!ReadDesignFile(path, ctx.design).Ok()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    ctx.options.BasicEngine = 0;
    const Design start = ctx.design;
    TextsUi ui(ctx);
    PresetForm form;
    int trials = 0;
    for (auto _ : state) {
        ctx.design = start;
        const OptimiseOutcome outcome = OptimiseGain(ctx, ui, form);
        trials = outcome.record.trials;
        benchmark::DoNotOptimize(ctx.design.ResultGain);
    }
    state.counters["trials"] = trials;
    state.counters["refreshes_per_run"] =
        static_cast<double>(ui.refreshes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OptimiseGainSixElements)->Unit(benchmark::kMillisecond);

}  // namespace
