#pragma once
// The NEC-2 card deck written from the design: one straight wire per element
// along X, the boom along +Y from the reflector, a 1 V source at the centre
// of element 2, free space. The same deck serves the engine runs and File,
// Export, so a user can rerun it in any NEC-2 program.

#include <cstdint>
#include <string>

#include "core/design.h"
#include "core/options.h"
#include "core/run_result.h"

namespace elemira {

// What the caller asks of one deck.
struct NecDeckRequest {
    int16_t segments = 21;     // per element; odd so the source sits on the centre segment
    int points = 2;            // 2: forward and backward only; 241: a cut in 0.75 degree steps
    std::string plane = "E";   // "E" (plane of the elements) or "H" (through the boom, across them)
    int steps = 1;             // 1: the design frequency; else frequency intervals of a sweep
    float fromMHz = 0.0f;      // sweep range, read only when steps != 1
    float toMHz = 0.0f;
};

// The source segment (segments + 1) / 2, rounded to the nearest integer with
// ties to even: the centre segment for the odd counts the program uses.
int SourceSegment(int segments);

// The RP card of a request's points (2 or 241) and plane ("E" or "H").
std::string RadiationPatternCard(int points, const std::string& plane);

// The deck of the basic NEC-2 run and of File, Export: the options' segment
// count, the two directions, the plane "H" only when the pattern plane is the
// H plane alone, one frequency.
NecDeckRequest BasicDeckRequest(const Options& options);

// Whether the extended thin-wire kernel is needed: true at the first element
// whose segment (length / segmentsPerElement) is no longer than 4 diameters,
// where the ordinary kernel's thin-wire approximation breaks down (NEC-2
// user's guide, EK card). Elements are taken in order; an element of zero
// diameter met on the way makes the ratio undefined and fails the check.
struct KernelCheck {
    RunResult status;
    bool extended = false;
};
KernelCheck NeedsExtendedKernel(const Design& design, int segmentsPerElement);

// The deck as text, every card ended by CR LF; refused, with the message
// naming the elements, for a design nec2c cannot be handed
// (nec/nec_design_checks.h).
struct NecDeckText {
    RunResult status;
    std::string text;
};
NecDeckText NecDeckCards(const Design& design, const Options& options, const NecDeckRequest& request);

// Creates or replaces the file at path with text, byte for byte; on failure
// an old file of that name stays as it was.
RunResult WriteDeckFile(const std::string& path, const std::string& text);

// Writes the deck to path, replacing any file of that name. An empty path
// writes nothing and succeeds. The design is not checked for an element
// count: callers refuse designs of fewer than 2 elements first.
RunResult WriteNecDeck(const std::string& path, const Design& design, const Options& options,
                       const NecDeckRequest& request);

}  // namespace elemira
