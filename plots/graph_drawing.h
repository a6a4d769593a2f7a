#pragma once
// Drawing pieces shared by the plots: the fresh picture every plot starts
// from, lines in the graph units of the rectangular graphs, the engine
// legends of the frequency responses, and a curve cut at the edges of its
// graph band.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas.h"
#include "core/options.h"
#include "core/result_series.h"
#include "plots/axis_range.h"

namespace elemira {

// Picture y of a graph y: the rectangular graphs are laid out in units
// 1200/640 of a picture unit high.
inline constexpr double kGraphToPictureY = 1200.0 / 640.0;

// A clean plot picture: white, 640 x 400 units, solid lines, black text of
// size 8, the print position at the top left corner.
void StartPlotPicture(Canvas& canvas);

// A line between two points given in graph units.
void GraphLine(Canvas& canvas, double x1, double y1, double x2, double y2, PaletteColour colour);

// PrintAt, except that a text which would run past the right edge of the
// picture is moved left to end at that edge: the frequency labels of the
// responses end near column 86, and a long label (a wide range, or plain
// digits in the gaps between the label masks) must still be read whole.
void PrintInsideAt(Canvas& canvas, double row, double column, std::string_view text);

// The engines of a frequency response, Classic first: each chosen engine's
// legend is printed in its colour under the graphs (" Classic" in blue at
// column 4, " Nec 2 (segments)" in green at column 60), then draw(colour,
// nec) adds that engine's curves. SweepEngine 0 is Classic, 1 NEC-2, 2 both.
template <class DrawCurves>
void ForEachSweepEngine(Canvas& canvas, const Options& options, DrawCurves draw);

// The NEC-2 legend of the frequency responses, with the segment count.
std::string NecSweepLegend(const Options& options);

// One curve of a graph band top..bottom (graph units). A point inside is
// joined to the previous one, or set as a single dot when the pen is up.
// The segment towards a point outside ends at the band edge it crosses (the
// bottom edge for a point at or below the band's top, else the top edge)
// and the pen lifts; the previous point stays the last one inside, so the
// curve resumes with a dot. A point with no value breaks the curve the same
// way; a segment to or from an unreliable point is drawn dotted.
class BandCurve {
public:
    BandCurve(Canvas& canvas, PaletteColour colour, double top, double bottom)
        : canvas_(canvas), colour_(colour), top_(top), bottom_(bottom) {}

    // A point whose graph y lies inside the band.
    void Add(double x, double y) { Add(x, y, InBand(y)); }
    bool InBand(double y) const { return y >= top_ && y <= bottom_; }
    // A point that the caller found inside or outside by its value.
    void Add(double x, double y, bool inside, bool unreliable = false);
    // A point of the sweep that has no value: the pen lifts.
    void Break() { penDown_ = false; }

private:
    Canvas& canvas_;
    PaletteColour colour_;
    double top_, bottom_;
    bool penDown_ = false;
    bool previousUnreliable_ = false;
    double xp_ = 0.0, yp_ = 0.0;
};

// Whether SweepEngine draws the Classic curves and the NEC-2 curves.
inline bool DrawsClassicSweep(const Options& options) { return options.SweepEngine == 0 || options.SweepEngine == 2; }
inline bool DrawsNecSweep(const Options& options) { return options.SweepEngine == 1 || options.SweepEngine == 2; }

// Adds to values the entries of column whose point was computed in full
// (a point left out has no value, an unreliable one no trustworthy value),
// for the first `points` points.
void AddComputedValues(std::vector<double>& values, const std::array<float, kMaxSweepPoints>& column,
                       const std::array<SweepPointStatus, kMaxSweepPoints>* status, size_t points);

// Where a reference's point of frequency f lies on a frequency axis from x0
// (fromMHz) to x0 + width (toMHz); nothing beyond its ends, so another
// range draws only where the two overlap.
std::optional<double> FrequencyX(float f, float fromMHz, float toMHz, double x0, double width);

// Labels of a graph whose range widened: the top, middle and bottom values
// in size 7, each ending just left of the axis at axisX, its middle at the
// picture y of the graph y it names.
void PrintWidenedLabels(Canvas& canvas, const GraphAxis& axis, double axisX);

// The status of sweep point k of an engine's curves: the Classic points are
// marked by their run, the NEC-2 engine's are all computed.
inline SweepPointStatus PointStatus(const std::array<SweepPointStatus, kMaxSweepPoints>* status, size_t k) {
    return status != nullptr && k < status->size() ? (*status)[k] : SweepPointStatus::Computed;
}

template <class DrawCurves>
void ForEachSweepEngine(Canvas& canvas, const Options& options, DrawCurves draw) {
    const int16_t engine = options.SweepEngine;
    if (engine == 0 || engine == 2) {
        canvas.SetTextColour(PaletteColour::Blue);
        PrintAt(canvas, 26, 4, " Classic");
        canvas.SetTextColour(PaletteColour::Black);
        draw(PaletteColour::Blue, false);
    }
    if (engine == 1 || engine == 2) {
        canvas.SetTextColour(PaletteColour::Green);
        PrintAt(canvas, 26, 60, NecSweepLegend(options));
        canvas.SetTextColour(PaletteColour::Black);
        draw(PaletteColour::Green, true);
    }
}

}  // namespace elemira
