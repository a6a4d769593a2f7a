#pragma once
// The listing that the NEC-2 solver nec2c prints for a deck, reduced to what
// the engine program hands back to Elemira, and the engine's results file
// "sxOutfil.txt" written from it.
//
// Per frequency of the FR card, in the listing's order (rising frequency):
//   - the input impedance at the source ("ANTENNA INPUT PARAMETERS"),
//   - the radiation efficiency ("POWER BUDGET"),
//   - the total power gain of every direction of the RP card(s), in order.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_result.h"

namespace elemira {

struct NecFrequencyResult {
    double frequencyMHz = 0.0;
    double resistanceOhm = 0.0;      // input resistance at the first source
    double reactanceOhm = 0.0;       // input reactance at the first source
    double efficiencyPercent = 0.0;  // radiated / input power, 100 = lossless
    std::vector<double> gainsDbi;    // total gain, directions in RP card order
};

struct Nec2cOutput {
    RunResult status;  // fails with the reason when the listing holds no usable results
    std::vector<NecFrequencyResult> frequencies;
};

// What a deck asks of the listing: the frequencies of its FR card and the
// directions of its RP card(s) at each.
struct NecListingShape {
    std::size_t frequencies = 0;
    std::size_t gainsPerFrequency = 0;
};

// The shape a deck's FR and RP cards ask for, and the frequencies of its FR
// card (the first and the last of the card's progression, in MHz, the lower
// one first); fails when the deck has neither card or their counts cannot
// be read.
struct NecDeckShape {
    RunResult status;
    NecListingShape shape;
    double lowestMHz = 0.0;
    double highestMHz = 0.0;
};
NecDeckShape DeckListingShape(std::string_view deck);

// Reads nec2c's listing line by line, so a listing of any size is read in
// the memory of one line. Every frequency must have its impedance and its
// efficiency, every frequency the same number of gains, and every value must
// be a finite number; otherwise the status carries what is missing. With an
// expected shape the listing must hold exactly that many frequencies and
// gains; reading stops at the first row beyond it, so a listing of any
// length costs no more than the deck's own rows.
class Nec2cListingReader {
public:
    explicit Nec2cListingReader(const std::optional<NecListingShape>& expected = std::nullopt);
    ~Nec2cListingReader();
    Nec2cListingReader(const Nec2cListingReader&) = delete;
    Nec2cListingReader& operator=(const Nec2cListingReader&) = delete;

    // One line, without its LF (a CR before it may stay). False once the
    // listing is refused: the rest of it need not be read.
    bool Line(std::string_view line);
    // The results of the lines read, or why there are none.
    Nec2cOutput Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole listing at once, through Nec2cListingReader.
Nec2cOutput ParseNec2cOutput(std::string_view listing, const std::optional<NecListingShape>& expected = std::nullopt);

// The engine's results file: for each frequency R, X, efficiency, then the
// gains, one number per line (LF), in plain decimal form with no exponent,
// each the shortest text that reads back as the value nec2c printed.
std::string EngineResultsText(const std::vector<NecFrequencyResult>& frequencies);

// Writes EngineResultsText to path through a temporary file in the same
// folder that is renamed over it, so a reader never finds half a file.
RunResult WriteEngineResults(const std::string& path, const std::vector<NecFrequencyResult>& frequencies);

}  // namespace elemira
