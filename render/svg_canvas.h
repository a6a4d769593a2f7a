#pragma once
// A canvas that writes an SVG drawing through Qt SVG: the same lines, curves
// and texts as the image canvas, as vector strokes and real text, so that a
// picture put into a document stays sharp at any size. Drawing: see
// render/painter_canvas.h.

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include "render/painter_canvas.h"

namespace elemira {

class SvgCanvas : public PainterCanvas {
public:
    // pixelSize: the drawing in device-independent pixels (its viewBox);
    // layoutSize: the picture its text layout was made for (empty:
    // pixelSize). The drawing is declared zoom times as large as its viewBox,
    // the size it has on the screen.
    SvgCanvas(QSize pixelSize, QSize layoutSize, const QString& title, double zoom = 1.0);
    ~SvgCanvas() override;

    // Ends the drawing and gives its text; the canvas draws nothing after.
    QByteArray Finish();

protected:
    void Paint(const std::function<void(QPainter&)>& draw) override;

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
};

}  // namespace elemira
