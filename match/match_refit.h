#pragma once
// A matching network designed for a beam that has since been scaled to
// another frequency: its arm or stub length and its capacitors belong to
// the old beam, and every matched VSWR worked out from them would describe
// a network nobody would build. The network is designed again, of the same
// type and from the same (already scaled) arm diameter, spacing and line,
// for the impedance the scaled beam has now; where that network does not
// exist the match is cleared and the user is told why.

#include <string>

#include "core/design.h"

namespace elemira {

struct MatchRefit {
    // True when a network of the same type was designed for the new beam.
    bool refitted = false;
    // What the user must be told: "" after a refit, else why the match was
    // cleared.
    std::string message;
};

// Designs design's MatchType again for its present frequency and results
// (the caller has recalculated it). oldFrequencyMHz: the frequency the
// network was designed for, named in the message. A design without a match
// is left as it is.
MatchRefit RefitMatchAfterScaling(Design& design, float oldFrequencyMHz);

}  // namespace elemira
