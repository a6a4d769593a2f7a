/*
 * Shows an ImageCanvas in a widget and keeps it matched to the widget's size. Each resize asks
 * Redraw for the largest size of the layout's shape that fits, builds a fresh canvas at that size
 * and runs the stored drawing on it again. paintEvent paints white around the centred picture.
 * Mouse events go through PicturePoint into the canvas's user units before they are emitted.
 */
#include "ui/picture_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace elemira {

PictureWidget::PictureWidget(QSize layoutSize, QWidget* parent)
    : QWidget(parent),
      layoutSize_(layoutSize),
      canvas_(layoutSize, parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio(), layoutSize) {
    setMinimumSize(layoutSize);
    resize(layoutSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // paintEvent fills the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::SetDrawing(PictureDrawing drawing) {
    drawing_ = std::move(drawing);
    if (drawing_) drawing_(canvas_);
    update();
}

QRect PictureWidget::PictureRect() const {
    QRect rect(QPoint(0, 0), canvas_.PixelSize());
    rect.moveCenter(QRect(QPoint(0, 0), size().expandedTo(canvas_.PixelSize())).center());
    return rect;
}

PictureGeometry PictureWidget::Geometry() const {
    return {canvas_.PixelSize(), layoutSize_, devicePixelRatioF()};
}

void PictureWidget::Redraw() {
    const QSize pixels = FitPictureSize(layoutSize_, size().expandedTo(layoutSize_));
    // If the size and ratio are unchanged, the redraw is skipped: a 600 x 400 layout in a widget
    // grown to 700 x 400 still fits 600 x 400, so nothing is drawn again.
    if (pixels == canvas_.PixelSize() && devicePixelRatioF() == canvas_.Image().devicePixelRatio()) return;
    canvas_ = ImageCanvas(pixels, devicePixelRatioF(), layoutSize_);
    if (drawing_) drawing_(canvas_);
}

void PictureWidget::resizeEvent(QResizeEvent*) {
    Redraw();
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QRectF(PictureRect()), canvas_.Image());
}

std::optional<QPointF> PictureWidget::PicturePoint(QPointF at) const {
    const QRectF picture(PictureRect());
    const QPointF p = at - picture.topLeft();
    if (p.x() < 0 || p.y() < 0 || p.x() > picture.width() || p.y() > picture.height()) return std::nullopt;
    // Scales the offset into user units: a picture 600 pixels wide with a scale width of 640 maps
    // pixel 300 to 320.
    return QPointF(p.x() * canvas_.ScaleWidth() / picture.width(), p.y() * canvas_.ScaleHeight() / picture.height());
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (const auto p = PicturePoint(event->position())) emit clicked(p->x(), p->y());
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
    if (const auto p = PicturePoint(event->position()))
        emit hovered(p->x(), p->y());
    else
        emit left();
}

void PictureWidget::leaveEvent(QEvent*) { emit left(); }

}  // namespace elemira
