#include "nec/stack_runs.h"

namespace elemira {

namespace {

// Writes the stack's deck to the work folder and runs the engine; false
// after telling the user.
bool RunStackDeck(const Design& design, const Options& options, const NecEngine& engine,
                  const std::vector<StackCopy>& copies, int points, const std::string& plane, NecResultsFile& results) {
    const NecDeckText deck = StackDeckCards(design, options, copies, points, plane);
    if (!deck.status) {
        engine.ui.Message(deck.status.message);
        return false;
    }
    if (engine.workDir.empty() || !WriteDeckFile(EngineFile(engine.workDir, kEngineDeck), deck.text)) {
        engine.ui.Message(kNecProblemMessage);
        return false;
    }
    return NecEngineStep(engine, results);
}

}  // namespace

std::optional<NecBasicValues> StackForwardBackRun(const Design& design, const Options& options, const NecEngine& engine,
                                                  const std::vector<StackCopy>& copies) {
    NecResultsFile results;
    if (!RunStackDeck(design, options, engine, copies, 2, "E", results)) return std::nullopt;
    const auto values = ReadBasicValues(results);
    if (!values) engine.ui.Message(kNecProblemMessage);
    return values;
}

std::optional<NecPatternCutResult> StackPatternCutRun(const Design& design, const Options& options,
                                                      const NecEngine& engine, const std::vector<StackCopy>& copies,
                                                      const std::string& plane) {
    NecResultsFile results;
    if (!RunStackDeck(design, options, engine, copies, kPatternPoints, plane, results)) return std::nullopt;
    auto cut = ReadPatternCut(results);
    if (!cut) engine.ui.Message(kNecProblemMessage);
    return cut;
}

}  // namespace elemira
