#include "ui/main_window_table_header.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace elemira {

namespace {

// First character of label, spacing, length and diameter in a 40-character
// element line: 8 + 2, then 8 + 3 for each further field.
constexpr std::array<int, 4> kFieldColumn{0, 10, 21, 32};
// QLineEdit draws its text this many pixels inside a frameless box.
constexpr int kLineEditTextMargin = 2;

QStringList Captions(const QString& text) {
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    return text.trimmed().split(gap, Qt::SkipEmptyParts);
}

}  // namespace

TableHeader::TableHeader(QLineEdit* leftColumn, QLineEdit* rightColumn, QWidget* parent)
    : QWidget(parent), left_(leftColumn), right_(rightColumn) {
    setObjectName("tableheader");
    setFixedHeight(fontMetrics().height() + 4);
}

void TableHeader::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    update();
}

int TableHeader::CaptionX(int caption) const {
    const QLineEdit* line = caption < 4 ? left_ : right_;
    const qreal charWidth = QFontMetricsF(line->font()).horizontalAdvance(QLatin1Char('0'));
    const int lineX = line->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    return lineX + kLineEditTextMargin + qRound(kFieldColumn[caption % 4] * charWidth);
}

void TableHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList captions = Captions(text_);
    const int baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    for (int i = 0; i < captions.size() && i < 8; ++i) {
        // A caption wider than its column ("Spacing(mm)") is drawn in a
        // smaller font rather than run into the next one.
        const bool lastOfSide = i % 4 == 3 || i + 1 >= captions.size();
        const int room = lastOfSide ? width() : CaptionX(i + 1) - CaptionX(i) - fontMetrics().horizontalAdvance(' ');
        const int wide = fontMetrics().horizontalAdvance(captions[i]);
        QFont font = this->font();
        if (wide > room && room > 0) font.setPointSizeF(std::max(0.7, double(room) / wide) * font.pointSizeF());
        painter.setFont(font);
        painter.drawText(CaptionX(i), baseline, captions[i]);
    }
}

}  // namespace elemira
