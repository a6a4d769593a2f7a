// NEC-2 decks come from anywhere, 4nec2's symbol expressions included: any
// bytes are read as a design or refused with a reason, and a design read is
// written as the program's own deck, which reads back to the same elements
// and, to the FR card's kilohertz, the same frequency.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/options.h"
#include "files/nec_deck_reader.h"
#include "import_fuzz_support.h"
#include "nec/nec_deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const elemira::ImportResult read = elemira::ReadNecDeck(text);
    elemira::fuzzing::CheckOutcome(read);
    if (!read.Ok()) return 0;
    const elemira::Options options;
    const elemira::NecDeckText deck = elemira::NecDeckCards(read.design, options, elemira::BasicDeckRequest(options));
    if (!deck.status) return 0;  // a design the solver cannot be handed
    const elemira::ImportResult again = elemira::ReadNecDeck(deck.text);
    elemira::fuzzing::CheckSameElements(read.design, again);
    const float f = read.design.FrequencyMHz;
    if (!(std::abs(again.design.FrequencyMHz - f) <= 0.0006f + 1e-6f * f)) std::abort();
    return 0;
}
