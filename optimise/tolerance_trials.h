#pragma once
// What a whole build with ordinary errors does: many random copies of the
// design, each length and each spacing (but the reflector's, the origin of
// the spacings) off by an error drawn uniformly within +/- the tolerance,
// each computed, and the spread of gain, front-to-back ratio and VSWR
// summed up. The errors come from a seeded generator of our own, so the same
// seed gives the same builds and the same figures on every machine.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design.h"
#include "core/tolerance_summary.h"
#include "optimise/build_figures.h"
#include "optimise/seeded_random.h"

namespace elemira {

inline constexpr int kDefaultToleranceTrials = 1000;
inline constexpr int kMaxToleranceTrials = 100000;
inline constexpr float kMaxToleranceMm = 100.0f;

struct ToleranceRequest {
    float lengthToleranceMm = 1.0f;
    float spacingToleranceMm = 1.0f;
    int trials = kDefaultToleranceTrials;
    uint64_t seed = 1;
};

// Why the request cannot be run, or nothing.
std::optional<std::string> ToleranceRequestProblem(const ToleranceRequest& request);

// A seed as typed: a whole number from 0 to 2^64 - 1, blanks around it
// allowed, read exactly (a double would round the large ones).
std::optional<uint64_t> ParseSeed(std::string_view text);
inline constexpr const char* kSeedProblem = "The seed is a whole number from 0 to 18446744073709551615.";

// Builds one random copy: trial k of the run draws its errors after those of
// trials 0 .. k-1, element by element (length, then spacing), whether or not
// earlier builds could be computed. The copy keeps everything else.
class BuildErrors {
public:
    BuildErrors(const Design& design, const ToleranceRequest& request);
    // The next build, into copy (which must start as a copy of the design).
    void Next(Design& copy);

private:
    const Design& design_;
    double lengthM_;
    double spacingM_;
    SeededRandom random_;
};

// Why a build cannot be made, or nothing: a length at or below 0, spacings
// that meet or cross.
enum class BuildProblem { None, Length, Spacing };
BuildProblem ProblemOfBuild(const Design& build);

struct ToleranceOutcome {
    enum class Kind { Done, Failed, Stopped };
    Kind kind = Kind::Done;
    std::string message;  // why it failed
    ToleranceSummary summary;
};

// Runs the trials. evaluate must give the gain, the F/B and the VSWR; the
// design itself is computed first and a failure there fails the run. A
// build that cannot be made or computed is counted by its cause. When none
// of the builds can be computed the run fails with those counts. progress
// (done, total) is told before each build; it returns false to cancel, and
// the run then ends Stopped.
ToleranceOutcome RunToleranceTrials(const Design& design, const ToleranceRequest& request,
                                    const BuildEvaluator& evaluate,
                                    const std::function<bool(int done, int total)>& progress = {});

// The spread of one quantity over the computed builds (at least one):
// worst, 5th percentile from the worse side (nearest rank), median (the
// mean of the middle two for an even count) and the histogram, whose bins
// have a round width and take in the nominal value.
QuantitySpread SpreadOf(std::vector<float> values, float nominal, bool higherIsWorse);

// The text of the failed builds: "3 failed builds: 2 with spacings crossing,
// 1 with a length at 0" or "no failed builds".
std::string FailedBuildsText(const ToleranceSummary& summary);

}  // namespace elemira
