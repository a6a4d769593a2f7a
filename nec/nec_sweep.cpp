/*
 * Runs one swept deck of kSweepSteps frequency steps and turns its per-frequency groups into
 * overall gain and VSWR. NecSweepGroups runs the engine program, and NecSweepGroupsOn hands the
 * same deck to a DeckBatchSolver; both keep only the first frequencyCount groups.
 * NecOverallFromGroups then pairs each group with its frequency through MatchedResponse.
 */
#include "nec/nec_sweep.h"

#include <cmath>

#include "core/log10.h"
#include "core/sweep_points.h"
#include "nec/nec_deck.h"

namespace elemira {

namespace {

// The swept deck: 50 frequency steps over the range, forward and backward.
NecDeckRequest SweepDeckRequest(const Options& options, float fromMHz, float toMHz) {
    NecDeckRequest request;
    request.segments = options.SegmentsPerElement;
    // Two directions per frequency, forward and backward, which ReadBasicValues reads as the last
    // two values of each group.
    request.points = 2;
    request.plane = "E";
    request.steps = kSweepSteps;
    request.fromMHz = fromMHz;
    request.toMHz = toMHz;
    return request;
}

}  // namespace

std::optional<std::vector<NecBasicValues>> NecSweepGroups(const Design& design, const Options& options,
                                                          const NecEngine& engine, float fromMHz, float toMHz,
                                                          std::size_t frequencyCount) {
    const NecDeckRequest request = SweepDeckRequest(options, fromMHz, toMHz);
    if (const RunResult deck = WriteEngineDeck(engine.workDir, design, options, request); !deck) {
        engine.ui.Message(deck.message);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(engine, results)) return std::nullopt;

    std::vector<NecBasicValues> groups;
    // Groups beyond frequencyCount are left unread; too few groups, or one that is not possible,
    // fails the whole sweep.
    for (std::size_t i = 0; i < frequencyCount; ++i) {
        const auto group = ReadBasicValues(results);
        if (!group) {
            engine.ui.Message(kNecProblemMessage);
            return std::nullopt;
        }
        groups.push_back(*group);
    }
    return groups;
}

NecSweepBatchRun NecSweepGroupsOn(DeckBatchSolver& solver, const BatchWait& wait, const Design& design,
                                  const Options& options, float fromMHz, float toMHz, std::size_t frequencyCount) {
    const NecDeckText deck = NecDeckCards(design, options, SweepDeckRequest(options, fromMHz, toMHz));
    if (!deck.status) return {deck.status, {}};
    // The deck asks every frequency of the 50 steps; the groups past the
    // progression's last point are not read, as from the results file.
    const std::vector<DeckOutcome> solved = solver.Solve({deck.text}, kSweepSteps + 1, wait);
    // An empty answer from the solver is treated like a stop.
    if (solved.empty() || solved.front().kind == DeckOutcome::Kind::Stopped)
        return {RunResult::Fail(kNecStoppedMessage), {}};
    const DeckOutcome& o = solved.front();
    if (o.kind == DeckOutcome::Kind::Failed) return {RunResult::Fail(o.message), {}};
    // Fewer groups than frequencyCount fail; more are cut to the first frequencyCount.
    if (o.groups.size() < frequencyCount) return {RunResult::Fail(kNecProblemMessage), {}};
    return {RunResult::Ok(), std::vector<NecBasicValues>(o.groups.begin(), o.groups.begin() + frequencyCount)};
}

std::optional<NecOverallPoints> NecOverallFromGroups(const std::vector<NecBasicValues>& groups,
                                                     const std::vector<float>& frequencies, const MatchState& match,
                                                     const Options& options) {
    NecOverallPoints out;
    // The loop stops at the shorter of the two vectors, so unequal sizes give shorter output
    // rather than an error.
    for (std::size_t i = 0; i < groups.size() && i < frequencies.size(); ++i) {
        const NecBasicValues& g = groups[i];
        const FeedLineResponse line = MatchedResponse(frequencies[i], g.r, g.x, match);
        // The negated test also refuses a NaN efficiency, which a plain efficiency <= 0 test would
        // let through.
        if (!line || !(g.efficiency > 0.0f)) return std::nullopt;
        // Gain after the mismatch loss and the conductor loss the engine
        // reports as efficiency.
        const float gain = StoredGain(g.forwardDbi, options);
        // For example, 7.15 dBi shown in dBd is 5.0; with a MismatchTerm of -0.5 and 90 %
        // efficiency (10·log10 0.9 ≈ -0.46), the total is about 4.04.
        const float total = (gain + line.MismatchTerm) + 10.0f * Log10(g.efficiency / 100.0f);
        if (!std::isfinite(total) || !std::isfinite(line.VSWR)) return std::nullopt;
        out.gain.push_back(total);
        out.vswr.push_back(line.VSWR);
    }
    return out;
}

}  // namespace elemira
