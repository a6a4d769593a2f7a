#pragma once
// The main window's picture of the antenna drawn to scale, under the element
// table. It keeps no design of its own: Show draws the design it is handed.

#include "core/design.h"
#include "core/length_units.h"
#include "ui/picture_widget.h"

namespace elemira {

class AntennaView : public PictureWidget {
    Q_OBJECT
public:
    // widthPx: the table's width, so the picture lines up under it.
    explicit AntennaView(int widthPx, QWidget* parent = nullptr);

    // Draws design with focusedElement (1-based, 0 for none) highlighted,
    // its figures in unit.
    void Show(const Design& design, int focusedElement, LengthUnit unit = LengthUnit::Metres);
    int FocusedElement() const { return focused_; }

private:
    int focused_ = 0;
};

}  // namespace elemira
