#include "plots/graph_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "plots/axis_range.h"

namespace elemira {

void StartPlotPicture(Canvas& canvas) {
    canvas.Clear();
    canvas.SetScale(kPlotWidthUnits, kPlotHeightUnits);
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetTextColour(PaletteColour::Black);
    canvas.SetFontSize(8);
}

void GraphLine(Canvas& canvas, double x1, double y1, double x2, double y2, PaletteColour colour) {
    canvas.Line(x1, kGraphToPictureY * y1, x2, kGraphToPictureY * y2, colour);
}

void PrintInsideAt(Canvas& canvas, double row, double column, std::string_view text) {
    LocateText(canvas, row, column);
    const double width = canvas.TextWidth(text);
    if (canvas.CurrentX() + width > kPlotWidthUnits)
        canvas.SetPrintPosition(kPlotWidthUnits - width, canvas.CurrentY());
    canvas.Print(text);
}

void AddComputedValues(std::vector<double>& values, const std::array<float, kMaxSweepPoints>& column,
                       const std::array<SweepPointStatus, kMaxSweepPoints>* status, size_t points) {
    for (size_t k = 0; k < points && k < column.size(); ++k)
        if (PointStatus(status, k) == SweepPointStatus::Computed) values.push_back(column[k]);
}

std::optional<double> FrequencyX(float f, float fromMHz, float toMHz, double x0, double width) {
    const double span = static_cast<double>(toMHz) - fromMHz;
    if (!(span > 0.0)) return std::nullopt;
    const double t = (static_cast<double>(f) - fromMHz) / span;
    if (t < -1e-6 || t > 1.0 + 1e-6) return std::nullopt;
    return x0 + width * std::clamp(t, 0.0, 1.0);
}

void PrintWidenedLabels(Canvas& canvas, const GraphAxis& axis, double axisX) {
    canvas.SetFontSize(7);
    const double h = canvas.TextHeight("H");
    const double middle = (axis.top + axis.bottom) / 2.0;
    for (const double y : {axis.top, middle, axis.bottom}) {
        const std::string text = AxisLabel(axis.ValueAt(y));
        const double x = std::max(0.0, axisX - 1.0 - canvas.TextWidth(text));
        const double pictureY = std::clamp(kGraphToPictureY * y - h / 2.0, 0.0, kPlotHeightUnits - h);
        canvas.SetPrintPosition(x, pictureY);
        canvas.Print(text);
    }
    canvas.SetFontSize(8);
}

std::string NecSweepLegend(const Options& options) {
    return " Nec 2 (" + NumberText(static_cast<int>(options.SegmentsPerElement)) + ")";
}

void BandCurve::Add(double x, double y, bool inside, bool unreliable) {
    const double s = kGraphToPictureY;
    const bool dotted = unreliable || (penDown_ && previousUnreliable_);
    if (dotted) canvas_.SetLineStyle(LineStyle::Dotted);
    if (inside) {
        if (penDown_) {
            canvas_.Line(xp_, s * yp_, x, s * y, colour_);
        } else {
            canvas_.Point(x, s * y, colour_);
            penDown_ = true;
        }
        xp_ = x;
        yp_ = y;
        previousUnreliable_ = unreliable;
    } else if (penDown_) {
        const double edge = y >= top_ ? bottom_ : top_;
        // A last inside point on the edge itself (a vanishing gain just above
        // 0) meets the edge there.
        const double xc = yp_ == y ? x : xp_ - (xp_ - x) * (yp_ - edge) / (yp_ - y);
        canvas_.Line(xp_, s * yp_, xc, s * edge, colour_);
        penDown_ = false;
    }
    if (dotted) canvas_.SetLineStyle(LineStyle::Solid);
}

}  // namespace elemira
