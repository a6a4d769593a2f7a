// The builder's tools with the Classic model: the sensitivity table of the
// 24-element long Yagi (95 runs) and 1000 tolerance trials of the
// six-element 2 m example, each as the menu command computes it.

#include <benchmark/benchmark.h>

#include <string>

#include "app/sensitivity_command.h"
#include "app/tolerance_command.h"
#include "bench/long_yagi.h"
#include "core/design_state.h"
#include "files/design_file.h"

namespace {

using namespace elemira;

class QuietUi : public UserInterface {
public:
    MessageAnswer Message(const std::string&, MessageButtons, const std::string&) override {
        return MessageAnswer::Ok;
    }
    std::string Input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string ChooseFile(const FileDialogSpec&) override { return {}; }
    void ProcessEvents() override {}
    void SetBusy(bool) override {}
};

void BM_SensitivityLongYagiClassic(benchmark::State& state) {
    AppContext ctx = bench::LongYagi(0);
    QuietUi ui;
    for (auto _ : state) {
        const SensitivityOutcome out = RunSensitivity(ctx, ui, 0);
        if (out.kind != SensitivityOutcome::Kind::Done) {
            state.SkipWithError(out.message.c_str());
            return;
        }
        benchmark::DoNotOptimize(out.table.elements.data());
    }
}
BENCHMARK(BM_SensitivityLongYagiClassic)->Unit(benchmark::kMillisecond);

void BM_ToleranceSixElements1000Trials(benchmark::State& state) {
    AppContext ctx;
    ctx.design = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";
    if (!ReadDesignFile(path, ctx.design).Ok()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    QuietUi ui;
    const ToleranceRequest request{1.0f, 2.0f, 1000, 2026};
    for (auto _ : state) {
        const ToleranceOutcome out = RunTolerance(ctx, ui, request, 50.0f);
        if (out.kind != ToleranceOutcome::Kind::Done) {
            state.SkipWithError(out.message.c_str());
            return;
        }
        benchmark::DoNotOptimize(out.summary.gain.median);
    }
}
BENCHMARK(BM_ToleranceSixElements1000Trials)->Unit(benchmark::kMillisecond);

}  // namespace
