#pragma once
// The engines of a whole-beam optimisation: each computes a batch of
// candidate designs at every band frequency. The Classic model runs here,
// one frequency after the other; NEC-2 gets one deck per candidate with all
// the band's frequencies on its frequency card, and the decks go to a
// DeckBatchSolver (nec/deck_batch.h) that solves them side by side.

#include <string>
#include <vector>

#include "app/whole_beam_score.h"
#include "classic/classic_state.h"
#include "core/design.h"
#include "core/options.h"
#include "nec/deck_batch.h"

namespace elemira {

// One candidate's band as an engine gave it: every point's frequency,
// gain (as gains are shown), F/B, R and X; or why not.
struct BandRun {
    enum class Kind { Computed, Failed, Stopped };
    Kind kind = Kind::Stopped;
    std::vector<BandPoint> points;
    std::string message;
    bool engineFault = false;  // the engine cannot compute anything: not this candidate's fault
};

class BandEvaluator {
public:
    virtual ~BandEvaluator() = default;
    virtual std::vector<BandRun> Run(const std::vector<Design>& designs, const std::vector<float>& frequenciesMHz) = 0;
};

class ClassicBandEvaluator : public BandEvaluator {
public:
    explicit ClassicBandEvaluator(const Options& options) : options_(options) {}
    std::vector<BandRun> Run(const std::vector<Design>& designs, const std::vector<float>& frequenciesMHz) override;

private:
    Options options_;
    ClassicState state_;
};

class NecBandEvaluator : public BandEvaluator {
public:
    NecBandEvaluator(const Options& options, DeckBatchSolver& solver, BatchWait wait)
        : options_(options), solver_(solver), wait_(std::move(wait)) {}
    std::vector<BandRun> Run(const std::vector<Design>& designs, const std::vector<float>& frequenciesMHz) override;

private:
    Options options_;
    DeckBatchSolver& solver_;
    BatchWait wait_;
};

// The deck of one candidate: the basic deck of the design with its
// frequency card asking every band frequency (equal steps from the first).
// Refused, with the message, for a design that cannot be a deck.
struct BandDeck {
    RunResult status;
    std::string text;
};
BandDeck BandDeckOf(const Design& design, const Options& options, const std::vector<float>& frequenciesMHz);

}  // namespace elemira
