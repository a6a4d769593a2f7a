// Speed of the Classic pattern (one run plus 241 angles of far-field sums)
// and of the 51-point sweep and overall response for the largest design, 24
// elements. The pattern optimiser repeats the pattern for every trial.

#include <benchmark/benchmark.h>

#include "app/engine_runs.h"
#include "bench/long_yagi.h"

#include <string>

#include "classic/classic_pattern.h"
#include "app/frequency_responses.h"
#include "core/user_interface.h"

namespace {

using elemira::AppContext;

// The shared long Yagi, fed directly from a 50 ohm line for the overall response.
AppContext LongYagi(int precision) {
    AppContext ctx = elemira::bench::LongYagi(precision);
    ctx.design.LineImpedance = 50.0f;
    ctx.design.MatchType = "Direct Connection";
    return ctx;
}

// Answers the range prompts with 140 to 148 MHz (51 points); counts messages.
class RangeUi : public elemira::UserInterface {
public:
    int messages = 0;
    elemira::MessageAnswer Message(const std::string&, elemira::MessageButtons, const std::string&) override {
        ++messages;
        return elemira::MessageAnswer::Ok;
    }
    std::string Input(const std::string& prompt, const std::string&, const std::string&) override {
        return prompt.find("FROM") != std::string::npos ? "140" : "148";
    }
    std::string ChooseFile(const elemira::FileDialogSpec&) override { return {}; }
    void ProcessEvents() override {}
    void SetBusy(bool) override {}
};

void BM_ClassicPattern(benchmark::State& state) {
    AppContext ctx = LongYagi(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const elemira::RunResult result = elemira::ClassicPattern(ctx);
        if (!result) state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(ctx.series.ClassicBeamwidthE);
    }
}
BENCHMARK(BM_ClassicPattern)->Arg(0)->ArgName("precision")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicPattern)->Arg(1)->ArgName("precision")->Unit(benchmark::kMicrosecond);

void BM_ClassicSweep51(benchmark::State& state) {
    AppContext ctx = LongYagi(static_cast<int>(state.range(0)));
    RangeUi ui;
    for (auto _ : state) {
        if (!elemira::ClassicSweep(ctx, ui) || ui.messages != 0) state.SkipWithError("sweep failed");
        benchmark::DoNotOptimize(ctx.series.ClassicSweepGain[50]);
    }
}
BENCHMARK(BM_ClassicSweep51)->Arg(0)->ArgName("precision")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicSweep51)->Arg(1)->ArgName("precision")->Unit(benchmark::kMillisecond);

void BM_ClassicOverall51(benchmark::State& state) {
    AppContext ctx = LongYagi(0);
    RangeUi ui;
    for (auto _ : state) {
        if (!elemira::ClassicOverall(ctx, ui) || ui.messages != 0) state.SkipWithError("overall failed");
        benchmark::DoNotOptimize(ctx.series.ClassicOverallVSWR[50]);
    }
}
BENCHMARK(BM_ClassicOverall51)->Unit(benchmark::kMillisecond);

}  // namespace
