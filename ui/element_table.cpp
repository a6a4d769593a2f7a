/*
 * Lays out the element table's lines in columns of twelve under one header inside a sunken frame,
 * and enlarges their font to use the room the frame is given. The constructor makes the lines and
 * the header once. resizeEvent searches for the largest font that fits and hands it to Place,
 * which sets every line's geometry. NeededSize gives the room a font needs, both for that search
 * and for the minimum size. The base fonts never change and mark the smallest size, while
 * lineFont_ records the size last placed.
 */
#include "ui/element_table.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>

#include "ui/main_window_table_header.h"

namespace elemira {

namespace {

constexpr int kRows = 12;
constexpr int kLineCharacters = 40;
constexpr double kBasePointSize = 9.0;
// The font search in resizeEvent starts at this size and steps down from it.
constexpr double kLargestPointSize = 20.0;
// Inside the frame: margins left and right, above the header and below the
// last row.
constexpr int kSideMargin = 6;
constexpr int kTopMargin = 2;
constexpr int kBottomMargin = 6;
constexpr int kHeaderGap = 2;

// The fixed-pitch font of the element table; the lines are built for one.
QFont TableFont(double pointSize) {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

// A line as wide as its 40 characters and the box's own margins.
int LineWidth(const QFontMetrics& fm) { return fm.horizontalAdvance(QString(kLineCharacters, QChar('0'))) + 8; }
int LineHeight(const QFontMetrics& fm) { return fm.height() + 4; }
// Two characters between the columns.
int ColumnGap(const QFontMetrics& fm) { return fm.horizontalAdvance('0') * 2; }
int HeaderHeight(const QFont& font) { return QFontMetrics(font).height() + 4; }

}  // namespace

ElementTable::ElementTable(QWidget* parent) : QFrame(parent) {
    setObjectName("tableframe");
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    baseLineFont_ = TableFont(kBasePointSize);
    baseHeaderFont_ = font();
    lineFont_ = baseLineFont_;
    for (int k = 0; k < kMaxElements; ++k) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString("Elementlabel(%1)").arg(k));
        line->setReadOnly(true);
        line->setFrame(false);
        line->setFont(baseLineFont_);
        line->setText("Text1");
        line->setToolTip("Element Details - Double Click to Edit");
        lines_[static_cast<size_t>(k)] = line;
    }
    // The header is given the first line and the line at index 12, the first of the right column,
    // so it has a line from each column to set its captions against.
    header_ = new TableHeader(lines_[0], lines_[12], this);
    header_->setToolTip("Spacing from the reflector, length (with any boom correction) and diameter, in metres");
    Place(baseLineFont_, baseHeaderFont_);
}

QSize ElementTable::NeededSize(const QFont& lineFont, const QFont& headerFont) const {
    const QFontMetrics fm(lineFont);
    const int width = 2 * LineWidth(fm) + ColumnGap(fm) + 2 * kSideMargin + 2 * frameWidth();
    const int height = kTopMargin + HeaderHeight(headerFont) + kHeaderGap + kRows * LineHeight(fm) + kBottomMargin +
                       2 * frameWidth();
    return {width, height};
}

QSize ElementTable::minimumSizeHint() const { return NeededSize(baseLineFont_, baseHeaderFont_); }

void ElementTable::Place(const QFont& lineFont, const QFont& headerFont) {
    lineFont_ = lineFont;
    const QFontMetrics fm(lineFont);
    const int lineWidth = LineWidth(fm);
    const int lineHeight = LineHeight(fm);
    const QSize needed = NeededSize(lineFont, headerFont);
    // What room is left over goes around the table, so it stays centred.
    const int left = frameWidth() + kSideMargin + std::max(0, (width() - needed.width()) / 2);
    const int top = frameWidth() + kTopMargin + std::max(0, (height() - needed.height()) / 2);
    header_->setFont(headerFont);
    header_->setFixedHeight(HeaderHeight(headerFont));
    // The header spans the full inner width, however the lines are centred.
    header_->setGeometry(frameWidth() + kSideMargin, top, std::max(0, width() - 2 * (frameWidth() + kSideMargin)),
                         HeaderHeight(headerFont));
    const int rowsTop = top + HeaderHeight(headerFont) + kHeaderGap;
    for (int k = 0; k < kMaxElements; ++k) {
        QLineEdit* line = lines_[static_cast<size_t>(k)];
        line->setFont(lineFont);
        // Line k goes to column k / 12 and row k % 12, so index 13 is the second row of the right
        // column.
        const int column = k / kRows;
        line->setGeometry(left + column * (lineWidth + ColumnGap(fm)), rowsTop + (k % kRows) * lineHeight, lineWidth,
                          lineHeight);
    }
    header_->update();
}

void ElementTable::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The largest size, in half points, at which the table fits both ways.
    const QSize room = size();
    double points = kBasePointSize;
    // Sizes are tried from 20 points down in half-point steps, and the first that fits is kept. If
    // none above 9 fits, the base size stays, so the lines never shrink below it.
    for (double trial = kLargestPointSize; trial > kBasePointSize; trial -= 0.5) {
        QFont headerFont = baseHeaderFont_;
        // The header font grows in the same ratio: with a base header font of 10 points, a line
        // size of 13.5 gives a header of 15.
        headerFont.setPointSizeF(baseHeaderFont_.pointSizeF() * trial / kBasePointSize);
        const QSize needed = NeededSize(TableFont(trial), headerFont);
        if (needed.width() <= room.width() && needed.height() <= room.height()) {
            points = trial;
            break;
        }
    }
    QFont headerFont = baseHeaderFont_;
    headerFont.setPointSizeF(baseHeaderFont_.pointSizeF() * points / kBasePointSize);
    Place(TableFont(points), headerFont);
}

}  // namespace elemira
