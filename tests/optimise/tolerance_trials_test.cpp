// Tolerance trials: the generator gives the same numbers for a seed
// everywhere, a zero tolerance gives zero spread, the same seed the same
// histogram, builds that cannot be made or computed are counted by cause,
// and the percentile rule on a list whose answer is known.
#include "optimise/tolerance_trials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

#include "optimise/seeded_random.h"
#include "support/six_element_beam.h"

namespace elemira {
namespace {

Design SixElements() {
    Design d;
    testing::SetSixElementBeam(d);
    return d;
}

// Figures that move with every dimension, so every error shows.
BuildRun Smooth(const Design& d) {
    // Weights each length by its element number and each spacing by 7 - i, so for six elements the
    // weights run 1..6 and 6..1. An error in any element then shifts l or s by its own amount, and
    // no two errors cancel by symmetry.
    double l = 0.0, s = 0.0;
    for (int i = 1; i <= d.ElementCount; ++i) {
        l += d.ElementLength[i] * i;
        s += d.ElementSpacing[i] * (7 - i);
    }
    BuildFigures f;
    // Gain swings 10 ± 3, front-to-back 20 ± 40 and VSWR 1.2 to 2.2. Front-to-back follows 3s, so
    // it reacts most strongly to spacing errors.
    f.gainDb = static_cast<float>(10.0 + 3.0 * std::sin(l));
    f.fbDb = static_cast<float>(20.0 + 40.0 * std::cos(3.0 * s));
    f.vswr = static_cast<float>(1.2 + std::fabs(std::sin(l + s)));
    // Of marks the figures as a computed build, in contrast to BuildRun::Failed used in the tests
    // below.
    return BuildRun::Of(f);
}

TEST(SeededRandom, SplitMixAndXoshiroGiveTheirPublishedSequences) {
    // splitmix64 from 0: the reference implementation's first outputs.
    uint64_t x = 0;
    // SplitMix64 takes its state by reference and advances it, so the second call on the same x
    // yields the second output.
    EXPECT_EQ(SeededRandom::SplitMix64(x), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(SeededRandom::SplitMix64(x), 0x6e789e6aa1b965f4ULL);
    // Uniform on [-1, 1): over many draws the mean is near 0 and the ends are reached.
    SeededRandom r(12345);
    // lo and hi start at the opposite ends of the range, so the first draw replaces both.
    double sum = 0.0, lo = 1.0, hi = -1.0;
    for (int i = 0; i < 100000; ++i) {
        const double v = r.Symmetric();
        ASSERT_TRUE(v >= -1.0 && v < 1.0);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A uniform on [-1, 1) has standard deviation 0.577, so the mean of 100000 draws has about
    // 0.577 / 316 = 0.0018. A bound of 0.01 is more than five of these.
    EXPECT_NEAR(sum / 100000.0, 0.0, 0.01);
    // A single draw misses the outer 0.001 at one end with probability 0.9995. 100000 draws all
    // miss it with probability 0.9995^100000, about e^-50.
    EXPECT_LT(lo, -0.999);
    EXPECT_GT(hi, 0.999);
}

// xoshiro256** from the state {1, 2, 3, 4}: the reference implementation's
// outputs (prng.di.unimi.it, as the rand_xoshiro crate's tests pin them).
// A rotation or shift off by one, or the state words mixed in another
// order, gives other numbers from the very first.
TEST(SeededRandom, XoshiroGivesTheReferenceOutputs) {
    // FromState sets the four state words directly and bypasses the splitmix64 seeding, so the
    // outputs can be matched against the reference state {1, 2, 3, 4}.
    SeededRandom r = SeededRandom::FromState(1, 2, 3, 4);
    const uint64_t expected[] = {11520ULL,
                                 0ULL,
                                 1509978240ULL,
                                 1215971899390074240ULL,
                                 1216172134540287360ULL,
                                 607988272756665600ULL,
                                 16172922978634559625ULL,
                                 8476171486693032832ULL,
                                 10595114339597558777ULL,
                                 2904607092377533576ULL};
    // Each Next call advances the state, so the loop checks the first ten outputs in order.
    for (uint64_t e : expected) EXPECT_EQ(r.Next(), e);
    // Seeded through splitmix64 as the authors advise: seed 42 starts as
    // other independent implementations start it.
    SeededRandom seeded(42);
    EXPECT_EQ(seeded.Next(), 1546998764402558742ULL);
    EXPECT_EQ(seeded.Next(), 6990951692964543102ULL);
    EXPECT_EQ(seeded.Next(), 12544586762248559009ULL);
}

TEST(SeededRandom, TheSameSeedTheSameNumbers) {
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t va = a.Next();
        EXPECT_EQ(va, b.Next());
        // One differing draw in the 100 is enough, so this shows seeds 42 and 43 give different
        // streams, not that every draw differs.
        differs |= va != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(ToleranceTrials, AZeroToleranceGivesZeroSpread) {
    const Design d = SixElements();
    // The fields are length tolerance, spacing tolerance, trials and seed, so here every one of
    // the 200 builds keeps the nominal dimensions.
    ToleranceRequest r{0.0f, 0.0f, 200, 99};
    const ToleranceOutcome out = RunToleranceTrials(d, r, Smooth);
    ASSERT_EQ(out.kind, ToleranceOutcome::Kind::Done) << out.message;
    for (const QuantitySpread* q : {&out.summary.gain, &out.summary.fb, &out.summary.vswr}) {
        EXPECT_EQ(q->worst, q->nominal);
        EXPECT_EQ(q->p5, q->nominal);
        EXPECT_EQ(q->median, q->nominal);
        // With all 200 values equal, a single bar must hold all of them.
        EXPECT_EQ(*std::max_element(q->counts.begin(), q->counts.end()), 200) << "one bar holds every build";
        // Even with no spread, the histogram range must enclose the nominal value with room on
        // both sides rather than collapse to zero width.
        EXPECT_LT(q->lowEdge, q->nominal);
        EXPECT_GT(q->highEdge, q->nominal);
    }
    EXPECT_EQ(out.summary.Failed(), 0);
}

TEST(ToleranceTrials, TheSameSeedGivesTheSameHistogram) {
    const Design d = SixElements();
    const ToleranceRequest r{1.0f, 2.0f, 500, 2026};
    const ToleranceOutcome a = RunToleranceTrials(d, r, Smooth);
    const ToleranceOutcome b = RunToleranceTrials(d, r, Smooth);
    ASSERT_EQ(a.kind, ToleranceOutcome::Kind::Done);
    // memcmp compares the spreads byte for byte, so the two runs must produce identical bits in
    // every float and count.
    EXPECT_EQ(std::memcmp(&a.summary.gain, &b.summary.gain, sizeof(QuantitySpread)), 0);
    EXPECT_EQ(std::memcmp(&a.summary.fb, &b.summary.fb, sizeof(QuantitySpread)), 0);
    EXPECT_EQ(std::memcmp(&a.summary.vswr, &b.summary.vswr, sizeof(QuantitySpread)), 0);
    // For front-to-back the worst value lies below nominal. A positive gap shows the 1 mm and 2 mm
    // errors actually moved the figure.
    EXPECT_GT(a.summary.fb.nominal - a.summary.fb.worst, 0.0f) << "the errors do spread the figures";
    const int counted = std::accumulate(a.summary.fb.counts.begin(), a.summary.fb.counts.end(), 0);
    // Each of the 500 computed builds lands either in a bar or in offScale.
    EXPECT_EQ(counted + a.summary.fb.offScale, 500);
    EXPECT_EQ(a.summary.fb.offScale, 0) << "a smooth spread has no far outliers";

    ToleranceRequest other = r;
    other.seed = 2027;
    const ToleranceOutcome c = RunToleranceTrials(d, other, Smooth);
    // Only the counts are compared. With 500 builds, a seed one apart is expected to move at least
    // one build into another bar.
    EXPECT_NE(std::memcmp(&a.summary.fb.counts, &c.summary.fb.counts, sizeof a.summary.fb.counts), 0);
}

TEST(ToleranceTrials, EveryBuildStaysWithinTheTolerances) {
    const Design d = SixElements();
    // 0.5 mm on lengths and 3 mm on spacings over 300 trials with seed 5.
    const ToleranceRequest r{0.5f, 3.0f, 300, 5};
    // The nominal design is handed over by reference, so its address matches d and it passes
    // unchecked. Every other call is a perturbed build.
    RunToleranceTrials(d, r, [&](const Design& b) {
        if (&b == &d) return Smooth(b);
        // Element 1's spacing is the origin the other spacings are measured from, so no error is
        // added to it.
        EXPECT_EQ(b.ElementSpacing[1], 0.0f) << "the reflector is the origin";
        for (int i = 1; i <= 6; ++i) {
            // The tolerances are given in millimetres and the dimensions are in metres, so 0.5
            // becomes 0.0005 m. The 1e-7 allows for float rounding.
            EXPECT_LE(std::fabs(b.ElementLength[i] - d.ElementLength[i]), 0.0005 + 1e-7);
            EXPECT_LE(std::fabs(b.ElementSpacing[i] - d.ElementSpacing[i]), 0.003 + 1e-7);
        }
        return Smooth(b);
    });
}

TEST(ToleranceTrials, FailedBuildsAreCountedByCause) {
    Design d = SixElements();
    d.ElementSpacing[3] = d.ElementSpacing[2] + 0.002f;  // 2 mm apart: a 5 mm tolerance crosses them often
    d.ElementLength[6] = 0.004f;                          // 4 mm long: a 5 mm tolerance reaches 0 often
    int calls = 0;
    const ToleranceRequest r{5.0f, 5.0f, 1000, 77};
    // calls counts only builds handed to the model. Builds already refused for crossing spacings
    // or a length at 0 never reach it. Refusals fall on calls 3, 6, 9 and so on; for example, 10
    // calls give 3 refusals.
    const ToleranceOutcome out = RunToleranceTrials(d, r, [&](const Design& b) {
        // The model refuses every third build it is handed (after the design itself).
        return ++calls > 1 && calls % 3 == 0 ? BuildRun::Failed("refused") : Smooth(b);
    });
    ASSERT_EQ(out.kind, ToleranceOutcome::Kind::Done) << out.message;
    const ToleranceSummary& s = out.summary;
    EXPECT_GT(s.failedLengths, 0);
    EXPECT_GT(s.failedSpacings, 0);
    EXPECT_GT(s.failedModel, 0);
    // The refusals are the multiples of 3 from 1 to calls, which is calls / 3 in integer division,
    // not 1000 / 3.
    EXPECT_EQ(s.failedModel, calls / 3);
    // Each of the 1000 trials ends as computed or as failed for exactly one cause. The run on the
    // design itself is not among them.
    EXPECT_EQ(s.Computed() + s.Failed(), 1000);
    EXPECT_EQ(std::accumulate(s.gain.counts.begin(), s.gain.counts.end(), 0) + s.gain.offScale, s.Computed());
    // The causes appear in a fixed order: spacings, then lengths, then the model.
    EXPECT_EQ(FailedBuildsText(s), std::to_string(s.Failed()) + " failed builds: " + std::to_string(s.failedSpacings) +
                                       " with spacings crossing, " + std::to_string(s.failedLengths) +
                                       " with a length at 0, " + std::to_string(s.failedModel) +
                                       " the model could not compute");
}

TEST(ToleranceTrials, NoComputedBuildFailsWithTheCounts) {
    // n starts at 0, so only the first call (the design itself) computes, and all 10 trials are
    // refused.
    const ToleranceOutcome out = RunToleranceTrials(SixElements(), {1.0f, 1.0f, 10, 1}, [n = 0](const Design& b) mutable {
        return n++ == 0 ? Smooth(b) : BuildRun::Failed("refused");
    });
    EXPECT_EQ(out.kind, ToleranceOutcome::Kind::Failed);
    // With no length or spacing failures, only the model count appears in the message.
    EXPECT_EQ(out.message, "None of the 10 trial builds could be computed: 10 the model could not compute.");
}

TEST(ToleranceTrials, CancelStopsAndTheDesignItselfMustCompute) {
    int seen = 0;
    // Returning false stops the run. done < 100 keeps going until 100 trials are done, and seen
    // confirms the last report was 100. The second argument is ignored here.
    const ToleranceOutcome stopped = RunToleranceTrials(SixElements(), {1, 1, 1000, 1}, Smooth, [&](int done, int) {
        seen = done;
        return done < 100;
    });
    EXPECT_EQ(stopped.kind, ToleranceOutcome::Kind::Stopped);
    EXPECT_EQ(seen, 100);
    const ToleranceOutcome failed =
        RunToleranceTrials(SixElements(), {1, 1, 10, 1}, [](const Design&) { return BuildRun::Failed("no model"); });
    EXPECT_EQ(failed.kind, ToleranceOutcome::Kind::Failed);
    EXPECT_EQ(failed.message, "no model");
}

TEST(ToleranceTrials, PercentilesByNearestRankFromTheWorseSide) {
    std::vector<float> values(100);
    std::iota(values.begin(), values.end(), 1.0f);  // 1 .. 100, shuffled below
    // This gives 50..1 followed by 51..100, so SpreadOf must sort rather than rely on the input
    // order.
    std::reverse(values.begin(), values.begin() + 50);
    // false means higher is better, so worst is the minimum. The 5 % rank is ceil(0.05 × 100) = 5,
    // counted from the low end. With an even count, the median averages the 50th and 51st values.
    const QuantitySpread up = SpreadOf(values, 60.0f, false);
    EXPECT_EQ(up.worst, 1.0f);
    EXPECT_EQ(up.p5, 5.0f);
    EXPECT_EQ(up.median, 50.5f);
    // true means lower is better, so the ranks count down from 100, and the fifth is 96.
    const QuantitySpread down = SpreadOf(values, 60.0f, true);
    EXPECT_EQ(down.worst, 100.0f);
    EXPECT_EQ(down.p5, 96.0f);
    // Three builds: the 5 % rank is the first; the median the middle one.
    const QuantitySpread three = SpreadOf({3.0f, 1.0f, 2.0f}, 2.0f, false);
    EXPECT_EQ(three.p5, 1.0f);
    EXPECT_EQ(three.median, 2.0f);
    // The bins have a round width and hold the nominal value.
    EXPECT_LE(up.lowEdge, 1.0);
    EXPECT_GT(up.highEdge, 100.0);
    const double width = (up.highEdge - up.lowEdge) / kHistogramBins;
    // The range covers 1..100 with the nominal 60 inside it, in bars of exactly 5.
    EXPECT_DOUBLE_EQ(width, 5.0);
}

TEST(ToleranceTrials, AFarOutlierIsOffScaleAndDoesNotSqueezeTheRest) {
    std::vector<float> values;
    // 999 builds cycle through 1.500..1.599, and one far outlier at 1164 is added.
    for (int i = 0; i < 999; ++i) values.push_back(1.5f + 0.001f * static_cast<float>(i % 100));
    values.push_back(1164.0f);
    const QuantitySpread s = SpreadOf(values, 1.55f, true);
    EXPECT_EQ(s.worst, 1164.0f);
    EXPECT_EQ(s.offScale, 1);
    // The outlier is counted in offScale and left out of the edges, so the bars span only the bulk
    // near 1.5.
    EXPECT_LT(s.highEdge, 2.0) << "the scale follows the bulk of the builds";
    // At least one bar holds no less than the average share of the 999 builds.
    EXPECT_GE(*std::max_element(s.counts.begin(), s.counts.end()), 999 / kHistogramBins);
    EXPECT_EQ(std::accumulate(s.counts.begin(), s.counts.end(), 0), 999);
}

TEST(ToleranceTrials, RequestsAndSeedsOutOfRangeAreRefused) {
    // A falsy result means the request is accepted. A zero length tolerance and a single trial are
    // allowed; a negative or NaN tolerance, zero trials and more than kMaxToleranceTrials are not.
    EXPECT_FALSE(ToleranceRequestProblem({0.0f, 100.0f, 1, 0}));
    EXPECT_TRUE(ToleranceRequestProblem({-0.1f, 1.0f, 10, 0}));
    EXPECT_TRUE(ToleranceRequestProblem({1.0f, NAN, 10, 0}));
    EXPECT_TRUE(ToleranceRequestProblem({1.0f, 1.0f, 0, 0}));
    EXPECT_TRUE(ToleranceRequestProblem({1.0f, 1.0f, kMaxToleranceTrials + 1, 0}));
    // Surrounding spaces are ignored, and the full 64-bit range is accepted. One past UINT64_MAX,
    // a sign, an empty or blank string, trailing letters, exponents and decimals all give no seed.
    EXPECT_EQ(ParseSeed(" 18446744073709551615 "), UINT64_MAX);
    EXPECT_EQ(ParseSeed("0"), 0u);
    for (const char* bad : {"", "  ", "18446744073709551616", "-1", "12a", "1e5", "1.5"})
        EXPECT_FALSE(ParseSeed(bad)) << bad;
}

}  // namespace
}  // namespace elemira
