#include "ui/antenna_view.h"

#include "plots/antenna_drawing.h"

namespace elemira {

AntennaView::AntennaView(int widthPx, QWidget* parent)
    : PictureWidget(QSize(widthPx, kAntennaPictureHeightPx), parent) {
    setObjectName("antennapicture");
    setFixedSize(widthPx, kAntennaPictureHeightPx);
    setToolTip("The antenna to scale, seen from above: reflector on the left, driven element in red");
}

void AntennaView::Show(const Design& design, int focusedElement, LengthUnit unit) {
    focused_ = focusedElement;
    const QSize size = canvas().PixelSize();
    // A copy of the design: the picture is drawn again from it, not from
    // the record, whenever the widget needs it.
    SetDrawing([design, focusedElement, size, unit](Canvas& canvas) {
        DrawAntenna(canvas, design, focusedElement, size.width(), size.height(), unit);
    });
}

}  // namespace elemira
