/*
 * Draws the references' legend as lines stacked downward, each right-aligned to place.right, with
 * a short swatch in the reference's colour left of its label. Size 7 is set for the legend, and
 * size 8 and black text are restored afterwards.
 */
#include "plots/plot_reference.h"

namespace elemira {

void DrawReferenceLegend(Canvas& canvas, PlotReferences references, const LegendPlace& place) {
    if (references.empty()) return;
    canvas.SetFontSize(7);
    const double lineHeight = canvas.TextHeight("H");
    const double swatch = 3.0 * canvas.TextWidth("H");
    const double right = place.right;
    const double maxWidth = place.maxWidth;
    // With fromBottom the start is raised by the whole legend's height, so the last line ends at
    // place.y.
    double y = place.fromBottom ? place.y - lineHeight * static_cast<double>(references.size()) : place.y;
    for (const PlotReference& reference : references) {
        std::string label = reference.label;
        while (!label.empty() && canvas.TextWidth(label) + swatch * 1.5 > maxWidth) label.pop_back();
        const double width = canvas.TextWidth(label);
        const double textX = right - width;
        const double lineY = y + lineHeight / 2.0;
        // The swatch runs from 1.3 to 0.3 swatch widths left of the text, at the middle of its
        // line.
        canvas.Line(textX - swatch * 1.3, lineY, textX - swatch * 0.3, lineY, reference.colour);
        canvas.SetTextColour(reference.colour == PaletteColour::LightGrey ? PaletteColour::Grey : reference.colour);
        canvas.SetPrintPosition(textX, y);
        canvas.Print(label);
        y += lineHeight;
    }
    canvas.SetTextColour(PaletteColour::Black);
    canvas.SetFontSize(8);
}

}  // namespace elemira
