#pragma once
// The element table of the main window: 24 locked fixed-pitch lines of 40
// characters, 12 to a column (element 13 heads the right column), under a
// header whose captions stand over their columns. The lines keep their
// places whether shown or not, so the columns never move.
//
// The table takes the room the window gives it: when the window grows, the
// lines are drawn in a larger font, as large as fits both ways, so more
// room shows the numbers larger rather than as blank space. It never gets
// smaller than at its first font.

#include <QFrame>
#include <QFont>
#include <array>

#include "core/design.h"

class QLineEdit;

namespace elemira {

class TableHeader;

class ElementTable : public QFrame {
    Q_OBJECT
public:
    explicit ElementTable(QWidget* parent = nullptr);

    QLineEdit* Line(int k) const { return lines_[static_cast<size_t>(k)]; }
    TableHeader* Header() const { return header_; }
    // The point size the lines are drawn at now.
    double LinePointSize() const { return lineFont_.pointSizeF(); }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The room the table needs with its lines in this font.
    QSize NeededSize(const QFont& lineFont, const QFont& headerFont) const;
    void Place(const QFont& lineFont, const QFont& headerFont);

    std::array<QLineEdit*, kMaxElements> lines_{};
    TableHeader* header_ = nullptr;
    QFont baseLineFont_;
    QFont baseHeaderFont_;
    QFont lineFont_;
};

}  // namespace elemira
