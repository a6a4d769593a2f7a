#pragma once
// The value range of a graph of the frequency responses. Each graph has its
// fixed range (gain 0 to 20 dB, resistance 0 to 80 ohms, ...), kept
// whenever the values fit, so pictures of ordinary designs stay as they
// always were. A value outside would be cut off at the edge and lost to
// the reader: then the range widens, each end on its own, to the next round
// value that holds every value (a gain of -5.3 dB takes the bottom to -6).
// A reactance graph stays centred on zero.
//
// Only values computed in full count: a frequency left out has none, and an
// unreliable stretch (a collapsed Classic result, whose gain runs away) is
// drawn dotted and cut at the edge as before rather than squeezing the
// rest of the graph.

#include <optional>
#include <string>
#include <vector>

namespace elemira {

struct AxisRange {
    double low = 0.0;
    double high = 1.0;
    bool operator==(const AxisRange&) const = default;
};

// The smallest round value at or above v (v > 0): 1, 1.5, 2, 2.5, 3, 4,
// 5, 6 or 8 times a power of ten.
double NextRoundValue(double v);

// The fixed range, or the fixed range widened to hold every value. Values
// that are not finite are left out.
AxisRange WidenedRange(AxisRange fixed, const std::vector<double>& values);

// -half..+half, or the round value that holds the largest magnitude.
AxisRange WidenedSymmetricRange(double half, const std::vector<double>& values);

// A graph band top..bottom (graph units, y downwards) showing range: the
// graph y of a value, and the value at a graph y.
struct GraphAxis {
    double top = 0.0;
    double bottom = 0.0;
    AxisRange range;
    bool symmetric = false;  // y taken from the band's middle (the zero line)

    double Y(double value) const;
    double ValueAt(double y) const;
    bool Inside(double y) const { return y >= top && y <= bottom; }
};

// The text of an axis label: whole numbers as they are, others with one
// decimal ("2.5").
std::string AxisLabel(double value);

}  // namespace elemira
