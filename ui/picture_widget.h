#pragma once
// A picture on screen: an image canvas shown in a widget, which reports
// clicks in the picture's user units.
//
// The widget may be resized: the picture then takes the largest size of its
// own shape that fits (centred, the rest white) and is drawn again for that
// size from its drawing, so lines stay one pixel wide and texts keep their
// size (render/painter_canvas.h) instead of a bitmap being stretched.

#include <QWidget>
#include <optional>

#include "render/image_canvas.h"
#include "render/picture_file.h"

namespace elemira {

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    // layoutSize: the picture's first and smallest size, the one its texts
    // are laid out for.
    explicit PictureWidget(QSize layoutSize = QSize(600, 400), QWidget* parent = nullptr);

    // What the picture shows; drawn now and again at every new size.
    void SetDrawing(PictureDrawing drawing);
    const PictureDrawing& Drawing() const { return drawing_; }

    // The picture as drawn last. Drawing into it directly lasts until the
    // next resize.
    ImageCanvas& canvas() { return canvas_; }
    const ImageCanvas& canvas() const { return canvas_; }
    // The picture's place in the widget.
    QRect PictureRect() const;
    // The size and layout the picture is drawn at now, for a picture file.
    PictureGeometry Geometry() const;

    QSize sizeHint() const override { return layoutSize_; }
    QSize minimumSizeHint() const override { return layoutSize_; }

signals:
    // The point pressed, in user units of the picture.
    void clicked(double x, double y);
    // The point under the pointer as it moves (with mouse tracking on), and
    // the pointer leaving the picture.
    void hovered(double x, double y);
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    // The picture point under a widget point, or nothing off the picture.
    std::optional<QPointF> PicturePoint(QPointF at) const;

    QSize layoutSize_;
    ImageCanvas canvas_;
    PictureDrawing drawing_;
};

}  // namespace elemira
