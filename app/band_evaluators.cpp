/*
 * Computes candidate designs at every band frequency with one of two engines. The Classic
 * evaluator solves each design one frequency at a time, and every call shares one working state.
 * The NEC-2 evaluator builds one band deck per design through BandDeckOf. It hands the decks that
 * could be built to the batch solver in a single call, then maps each outcome back to its design
 * by position. Designs whose deck was refused fail at once and are never solved.
 */
#include "app/band_evaluators.h"

#include "classic/classic_calculate.h"
#include "core/number_text.h"
#include "nec/nec_deck.h"

namespace elemira {

namespace {

// Only the kind and the message are set; engineFault stays false unless the caller sets it.
BandRun Failed(std::string message) {
    BandRun run;
    run.kind = BandRun::Kind::Failed;
    run.message = std::move(message);
    return run;
}

}  // namespace

std::vector<BandRun> ClassicBandEvaluator::Run(const std::vector<Design>& designs,
                                               const std::vector<float>& frequenciesMHz) {
    std::vector<BandRun> runs;
    runs.reserve(designs.size());
    for (const Design& design : designs) {
        BandRun run;
        run.kind = BandRun::Kind::Computed;
        // A copy, so that only its frequency changes between runs while the caller's design stays
        // as given.
        Design at = design;
        for (const float f : frequenciesMHz) {
            at.FrequencyMHz = f;
            ClassicResults r;
            const RunResult status = ClassicCalculate(at, options_, state_, r);
            if (!status) {
                // The first frequency that fails replaces the whole run, so points gathered at
                // lower frequencies are dropped.
                run = Failed(status.message);
                break;
            }
            run.points.push_back({f, r.Gain, r.FB, r.ZinR, r.ZinX, 0.0f});
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

BandDeck BandDeckOf(const Design& design, const Options& options, const std::vector<float>& frequenciesMHz) {
    if (frequenciesMHz.empty()) return {RunResult::Fail("The band has no frequency."), {}};
    // The design is checked against the top of the band: the shortest
    // wavelength decides whether its wires can be solved.
    Design top = design;
    top.FrequencyMHz = frequenciesMHz.back();
    NecDeckRequest request = BasicDeckRequest(options);
    request.plane = "E";
    NecDeckText deck = NecDeckCards(top, options, request);
    if (!deck.status) return {deck.status, {}};

    // The single-frequency card becomes the band's: the count, the first
    // frequency and the step, linear stepping (NEC-2 FR card, IFRQ 0).
    const float step = frequenciesMHz.size() > 1 ? frequenciesMHz[1] - frequenciesMHz[0] : 0.0f;
    const std::string card = "FR 0 " + NumberText(static_cast<int>(frequenciesMHz.size())) + " 0 0  " +
                             FormatMask(frequenciesMHz.front(), "####.###") + "  " + NumberText(step);
    // Searching with the line break in front finds the card only at the start of a line; the
    // replacement begins after that break, so it is kept.
    const std::size_t at = deck.text.find("\r\nFR ");
    if (at == std::string::npos) return {RunResult::Fail("The deck has no frequency card."), {}};
    // If no break follows, end is npos and the huge count is clamped by replace, so the card runs
    // to the end of the text.
    const std::size_t end = deck.text.find("\r\n", at + 2);
    deck.text.replace(at + 2, end - (at + 2), card);
    return {RunResult::Ok(), std::move(deck.text)};
}

std::vector<BandRun> NecBandEvaluator::Run(const std::vector<Design>& designs,
                                           const std::vector<float>& frequenciesMHz) {
    // Every run starts as Stopped, so a design that is never solved, or whose outcome is missing,
    // stays Stopped.
    std::vector<BandRun> runs(designs.size());
    std::vector<std::string> decks;
    // The design index of each deck, because refused designs leave gaps between deck and design
    // positions.
    std::vector<std::size_t> which;
    for (std::size_t k = 0; k < designs.size(); ++k) {
        BandDeck deck = BandDeckOf(designs[k], options_, frequenciesMHz);
        if (!deck.status) {
            runs[k] = Failed(deck.status.message);
            continue;
        }
        decks.push_back(std::move(deck.text));
        which.push_back(k);
    }
    const std::vector<DeckOutcome> solved = solver_.Solve(decks, frequenciesMHz.size(), wait_);
    // Bounded by both sizes: if the solver returns fewer outcomes than decks, the remaining
    // designs stay Stopped.
    for (std::size_t j = 0; j < which.size() && j < solved.size(); ++j) {
        const DeckOutcome& o = solved[j];
        BandRun& run = runs[which[j]];
        if (o.kind == DeckOutcome::Kind::Stopped) continue;
        if (o.kind == DeckOutcome::Kind::Failed) {
            run = Failed(o.message);
            // Kept so the caller can tell an engine that computes nothing apart from a candidate
            // that failed.
            run.engineFault = o.engineFault;
            continue;
        }
        run.kind = BandRun::Kind::Computed;
        // Groups pair with frequencies by order; groups beyond the band's frequencies are ignored.
        for (std::size_t i = 0; i < o.groups.size() && i < frequenciesMHz.size(); ++i) {
            const NecBasicValues& g = o.groups[i];
            run.points.push_back({frequenciesMHz[i], StoredGain(g.forwardDbi, options_), g.forwardDbi - g.backwardDbi,
                                  g.r, g.x, 0.0f});
        }
    }
    return runs;
}

}  // namespace elemira
