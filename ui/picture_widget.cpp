#include "ui/picture_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace elemira {

PictureWidget::PictureWidget(QSize pixelSize, QWidget* parent)
    : QWidget(parent),
      canvas_(pixelSize, parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio()) {
    setFixedSize(pixelSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(canvas_.PixelSize())), canvas_.Image());
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit clicked(p.x() * canvas_.ScaleWidth() / canvas_.PixelSize().width(),
                 p.y() * canvas_.ScaleHeight() / canvas_.PixelSize().height());
}

}  // namespace elemira
