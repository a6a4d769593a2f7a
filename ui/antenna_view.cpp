#include "ui/antenna_view.h"

#include "plots/antenna_drawing.h"

namespace elemira {

AntennaView::AntennaView(int widthPx, QWidget* parent)
    : PictureWidget(QSize(widthPx, kAntennaPictureHeightPx), parent) {
    setObjectName("antennapicture");
    setToolTip("The antenna to scale, seen from above: reflector on the left, driven element in red");
}

void AntennaView::Show(const Design& design, int focusedElement) {
    focused_ = focusedElement;
    const QSize size = canvas().PixelSize();
    DrawAntenna(canvas(), design, focusedElement, size.width(), size.height());
    update();
}

}  // namespace elemira
