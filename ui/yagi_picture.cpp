#include "ui/yagi_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace elemira {
namespace {

// A 6-element beam in the proportions of a real one: spacing along the boom
// and length, both in wavelengths.
struct Element {
    double spacing;
    double length;
};
constexpr std::array<Element, 6> kBeam = {{{0.0, 0.50}, {0.20, 0.47}, {0.29, 0.44},
                                           {0.54, 0.43}, {0.84, 0.42}, {1.18, 0.41}}};

const QColor kDarkBlue(0, 0, 128);
const QColor kDarkRed(128, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kLightBlue(0, 0, 255);

}  // namespace

YagiPicture::YagiPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("aboutpicture");
    setFixedSize(sizeHint());
}

void YagiPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(kGrey, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // An oblique view: the boom runs to the right and a little up, the
    // elements cross it level, foreshortened into slanted strokes.
    const QPointF boomStart(34, 118);
    const QPointF alongBoom(128, -30);  // one wavelength of boom on screen
    const QPointF acrossBoom(44, 34);   // half a wavelength of element
    auto onBoom = [&](double s) { return boomStart + alongBoom * s; };

    // The forward lobe, dotted, ahead of the last director.
    const QPointF nose = onBoom(kBeam.back().spacing + 0.05);
    QPainterPath lobe;
    for (int k = 0; k <= 72; ++k) {
        const double a = k * 2.0 * M_PI / 72.0;
        // A cardioid raised to a power: a main lobe forward and a small one back.
        const double r = std::pow(0.5 * (1.0 + std::cos(a)), 2.0) * 0.5 + 0.03;
        const QPointF pt = nose + alongBoom * (r * std::cos(a)) + acrossBoom * (0.9 * r * std::sin(a));
        if (k == 0)
            lobe.moveTo(pt);
        else
            lobe.lineTo(pt);
    }
    p.setPen(QPen(kLightBlue, 1.2, Qt::DotLine));
    p.drawPath(lobe);

    // Mast under the boom's middle, and the boom.
    const QPointF middle = onBoom(kBeam.back().spacing / 2);
    p.setPen(QPen(kGrey, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(middle, QPointF(middle.x(), height() - 8));
    p.setPen(QPen(kGrey, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(onBoom(-0.04), onBoom(kBeam.back().spacing + 0.04));

    // Elements; the driven element is split at its centre, where the feed
    // line leaves for the mast.
    for (std::size_t i = 0; i < kBeam.size(); ++i) {
        const QPointF c = onBoom(kBeam[i].spacing);
        const QPointF half = acrossBoom * kBeam[i].length;
        p.setPen(QPen(kDarkBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
        if (i == 1) {
            const QPointF gap = acrossBoom * 0.03;
            p.drawLine(c - half, c - gap);
            p.drawLine(c + gap, c + half);
            p.setPen(QPen(kDarkRed, 1.6));
            QPainterPath feed(c);
            feed.quadTo(QPointF(c.x() + 4, c.y() + 30), QPointF(middle.x() - 3, middle.y() + 36));
            feed.lineTo(QPointF(middle.x() - 3, height() - 8));
            p.drawPath(feed);
        } else {
            p.drawLine(c - half, c + half);
        }
    }
}

}  // namespace elemira
