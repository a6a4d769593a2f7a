#pragma once
// Recognising a Yagi in a model made of straight wires, as MMANA-GAL, NEC-2
// decks and yagiuda describe antennas: every wire parallel to the others,
// the element centres on one line square to them (the boom), one element
// fed. Wires that continue one another on one line (an element split into
// halves at its feed point, or into tube sections) are joined into one
// element. The elements are ordered along the boom from the reflector, the
// one element behind the fed one, so element 1 is the reflector and element
// 2 the driven element as the program holds every design.

#include <cstddef>
#include <string>
#include <vector>

#include "files/import_text.h"

namespace elemira {

struct Point3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// One straight wire of the file, metres.
struct ImportWire {
    Point3 a, b;
    double radius = 0.0;
    int line = 0;  // where the file gives it, for messages
};

// A source on a wire: `where` runs from 0 at end a to 1 at end b.
struct ImportFeed {
    std::size_t wire = 0;  // index into WireAntenna::wires
    double where = 0.5;
    int line = 0;
};

struct WireAntenna {
    std::vector<ImportWire> wires;
    std::vector<ImportFeed> feeds;
    double frequencyMHz = 0.0;
    int frequencyLine = 0;
    std::string title;
    std::string comments;
    std::vector<std::string> notes;  // what the reader left out, carried into the result
};

// More wires than a beam of 24 elements is made of, even of tapered tubes
// of several sections a half.
inline constexpr std::size_t kMaxImportWires = 24 * 20;

// The design of the antenna, or the refusal naming the line of the wire,
// source or frequency at fault: elements not parallel or not square to one
// boom line, more than 24 (or fewer than 2) elements, no fed element or
// more than one, zero or negative lengths or radii, a frequency that is not
// above 0, dimensions beyond single precision.
ImportResult YagiFromWires(const WireAntenna& antenna);

}  // namespace elemira
