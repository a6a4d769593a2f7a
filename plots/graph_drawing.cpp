#include "plots/graph_drawing.h"

#include "core/number_text.h"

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
