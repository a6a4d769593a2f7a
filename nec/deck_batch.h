#pragma once
// A batch of NEC-2 decks solved together and read back: the one seam
// through which many-variable optimisation hands its candidates to NEC-2.
// Today the batch goes to engines on this machine (nec/local_engine_batch.h);
// a solver that sends the decks to other machines and reads the listings
// they return fits the same place, and the caller never knows which solved
// its decks.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "nec/nec_results.h"

namespace elemira {

// What became of one deck.
struct DeckOutcome {
    enum class Kind { Solved, Failed, Stopped };
    Kind kind = Kind::Stopped;
    // One group per frequency of the deck, in rising frequency: R, X,
    // efficiency, forward and backward gain of a two-direction deck.
    std::vector<NecBasicValues> groups;
    std::string message;  // why it failed, as the user reads it
    // The failure is the engine's, not this deck's (the engine or its
    // solver cannot be started, its folder cannot be written): no deck of
    // the batch can be solved either.
    bool engineFault = false;
};

// What the caller does while it waits: keep its windows alive, and say
// whether the user wants the work stopped.
struct BatchWait {
    std::function<void()> processEvents;
    std::function<bool()> stopRequested;
};

class DeckBatchSolver {
public:
    virtual ~DeckBatchSolver() = default;

    // Solves every deck (each a whole deck text with `frequencies`
    // frequencies and two directions, forward then backward) and returns one
    // outcome per deck, in the batch's order. Once a stop is asked the work
    // in hand is ended and every deck not yet solved comes back Stopped.
    virtual std::vector<DeckOutcome> Solve(const std::vector<std::string>& decks, std::size_t frequencies,
                                           const BatchWait& wait) = 0;

    // How many decks it solves at once.
    virtual int Parallel() const = 0;
};

}  // namespace elemira
