// Speed of one Classic run (fill, solve, gain and front-to-back) for the
// largest design, 24 elements: the optimisers repeat it for every trial and
// the sweeps about 51 times per command.

#include <benchmark/benchmark.h>

#include "classic/classic_calculate.h"
#include "classic/complex_solver.h"
#include "classic/impedance_matrix.h"

namespace {

using elemira::AppContext;

// A 24-element long Yagi for 144 MHz (DL6WU-style taper), 8 mm elements.
AppContext LongYagi(int precision) {
    AppContext ctx;
    ctx.options.ClassicPrecision = static_cast<int16_t>(precision);
    elemira::Design& d = ctx.design;
    d.ElementCount = 24;
    d.FrequencyMHz = 144.0f;
    float spacing = 0.0f;
    for (int i = 1; i <= 24; ++i) {
        d.ElementDiameter[i] = 0.008f;
        if (i == 1) {
            d.ElementLength[i] = 1.02f;
        } else if (i == 2) {
            d.ElementLength[i] = 0.98f;
            spacing = 0.42f;
        } else {
            d.ElementLength[i] = 0.94f - 0.004f * static_cast<float>(i - 3);
            spacing += 0.30f + 0.02f * static_cast<float>(i < 12 ? i - 3 : 9);
        }
        d.ElementSpacing[i] = spacing;
    }
    return ctx;
}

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
