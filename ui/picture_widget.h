#pragma once
// A picture on screen: an image canvas shown in a widget of its size, which
// reports clicks in the picture's user units.

#include <QWidget>

#include "render/image_canvas.h"

namespace elemira {

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(QSize pixelSize = QSize(600, 400), QWidget* parent = nullptr);

    ImageCanvas& canvas() { return canvas_; }
    const ImageCanvas& canvas() const { return canvas_; }
    QSize sizeHint() const override { return canvas_.PixelSize(); }

signals:
    // The point pressed, in user units of the picture.
    void clicked(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ImageCanvas canvas_;
};

}  // namespace elemira
