// Speed of one Classic run (fill, solve, gain and front-to-back) for the
// largest design, 24 elements: the optimisers repeat it for every trial and
// the sweeps about 51 times per command.

#include <benchmark/benchmark.h>

#include "app/engine_runs.h"
#include "bench/long_yagi.h"

#include "classic/classic_calculate.h"
#include "classic/complex_solver.h"
#include "classic/impedance_matrix.h"

namespace {

using elemira::AppContext;

using elemira::bench::LongYagi;

void BM_ClassicCalculate(benchmark::State& state) {
    AppContext ctx = LongYagi(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        elemira::RunResult result = elemira::ClassicCalculate(ctx);
        if (!result) state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(ctx.design.ResultGain);
    }
}
BENCHMARK(BM_ClassicCalculate)->Arg(0)->ArgName("precision")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicCalculate)->Arg(1)->ArgName("precision")->Unit(benchmark::kMicrosecond);

template <class T>
void BM_Fill(benchmark::State& state) {
    AppContext ctx = LongYagi(0);
    const double k = ctx.design.FrequencyMHz * 6.283185308 / 299.7925;
    for (auto _ : state) {
        elemira::FillImpedanceMatrix<T>(ctx.design, k, ctx.classic.ImpedanceMatrix);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill<float>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fill<double>)->Unit(benchmark::kMicrosecond);

template <class T>
void BM_Solve(benchmark::State& state) {
    AppContext ctx = LongYagi(0);
    const double k = ctx.design.FrequencyMHz * 6.283185308 / 299.7925;
    elemira::FillImpedanceMatrix<T>(ctx.design, k, ctx.classic.ImpedanceMatrix);
    std::array<std::complex<T>, 25> b{};
    for (auto _ : state) {
        b.fill({});
        b[2] = {T(1), T(0)};
        benchmark::DoNotOptimize(elemira::SolveSymmetric<T>(ctx.classic.ImpedanceMatrix, 24, b));
    }
}
BENCHMARK(BM_Solve<float>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solve<double>)->Unit(benchmark::kMicrosecond);

}  // namespace
