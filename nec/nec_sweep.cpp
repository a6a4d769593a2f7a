#include "nec/nec_sweep.h"

#include <cmath>

#include "core/log10.h"
#include "core/sweep_points.h"
#include "nec/nec_deck.h"

namespace elemira {

std::optional<std::vector<NecBasicValues>> NecSweepGroups(const Design& design, const Options& options,
                                                          const NecEngine& engine, float fromMHz, float toMHz,
                                                          std::size_t frequencyCount) {
    NecDeckRequest request;
    request.segments = options.SegmentsPerElement;
    request.points = 2;
    request.plane = "E";
    request.steps = kSweepSteps;
    request.fromMHz = fromMHz;
    request.toMHz = toMHz;
    if (const RunResult deck = WriteEngineDeck(engine.workDir, design, options, request); !deck) {
        engine.ui.Message(deck.message);
        return std::nullopt;
    }
    NecResultsFile results;
    if (!NecEngineStep(engine, results)) return std::nullopt;

    std::vector<NecBasicValues> groups;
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

std::optional<NecOverallPoints> NecOverallFromGroups(const std::vector<NecBasicValues>& groups,
                                                     const std::vector<float>& frequencies, const MatchState& match,
                                                     const Options& options) {
    NecOverallPoints out;
    for (std::size_t i = 0; i < groups.size() && i < frequencies.size(); ++i) {
        const NecBasicValues& g = groups[i];
        const FeedLineResponse line = MatchedResponse(frequencies[i], g.r, g.x, match);
        if (!line || !(g.efficiency > 0.0f)) return std::nullopt;
        // Gain after the mismatch loss and the conductor loss the engine
        // reports as efficiency.
        const float gain = StoredGain(g.forwardDbi, options);
        const float total = (gain + line.MismatchTerm) + 10.0f * Log10(g.efficiency / 100.0f);
        if (!std::isfinite(total) || !std::isfinite(line.VSWR)) return std::nullopt;
        out.gain.push_back(total);
        out.vswr.push_back(line.VSWR);
    }
    return out;
}

}  // namespace elemira
