#pragma once
// The deck's frequency card and the decks of its slices. A sweep of N
// frequencies solved as one nec2c run costs N matrix fills and
// factorisations one after the other; each frequency is independent of the
// others, so the engine cuts the card into consecutive slices, one deck
// each, and solves them side by side.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace elemira::engine {

// The one FR card of a deck that may be cut: its place in the deck and its
// fields as nec2c reads them.
struct FrequencyCard {
    std::size_t begin = 0;            // first character of the card in the deck
    std::size_t end = 0;              // one past its last field, before the line end
    int stepping = 0;                 // IFRQ: 0 adds the step, 1 multiplies by it
    int count = 1;                    // NFRQ, at least 1
    double startMHz = 0.0;            // FMHZ
    double stepMHz = 0.0;             // DELFRQ (a factor when stepping is 1)
    std::vector<std::string> fields;  // every field after "FR", as written
};

// The deck's frequency card when the deck can be cut by frequency: exactly
// one FR card, after every geometry card and before exactly one of the
// cards that start a solution (RP, XQ), which itself is followed only by
// comments and EN. Anything else (a card nec2c runs more than once, cards
// that change between solutions) runs as one deck.
std::optional<FrequencyCard> SplittableFrequencyCard(std::string_view deck);

// A run of consecutive frequencies of the card, counted from 0.
struct FrequencySlice {
    int first = 0;
    int count = 0;
};

// count frequencies cut into at most `slices` consecutive runs, in order;
// the first ones take one frequency more when the count does not divide.
std::vector<FrequencySlice> SliceFrequencies(int count, int slices);

// The frequency nec2c solves as number `index` of the card: it walks the
// card by adding the step (or multiplying by it) once per frequency, in
// double precision, and a slice must start on exactly that value or its
// last digits drift from the single run's.
double NthFrequencyMHz(const FrequencyCard& card, int index);

// The deck with its FR card replaced by one for the slice alone. The start
// frequency is written with 17 significant digits, which read back as the
// same double.
std::string SliceDeck(std::string_view deck, const FrequencyCard& card, FrequencySlice slice);

}  // namespace elemira::engine
