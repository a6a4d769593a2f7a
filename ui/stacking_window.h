#pragma once
// Calculate, Stacking...: the number of beams, how they stand and, when the
// user wants one of their own, the distance between them (empty: DL6WU's);
// Calculate runs the stack through NEC-2 (app/stack_command.h) and shows
// the gain against distance, the stack's pattern and the figures in one
// picture, with Copy (the picture to the clipboard) and Done.

#include <QDialog>

#include "app/context.h"
#include "app/stack_command.h"
#include "core/user_interface.h"
#include "ui/picture_widget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace elemira {

class StackingWindow : public QDialog {
    Q_OBJECT
public:
    StackingWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);

    // The request the controls describe; a distance box that holds no
    // number above 0 asks for DL6WU's distance.
    StackRequest Request() const;
    // Calculate: runs the stack and shows it; false when it was refused or
    // failed (the reason told).
    bool Calculate();
    // The last stack computed, if any.
    const std::optional<StackResult>& Result() const { return result_; }

    QComboBox* countCombo = nullptr;
    QComboBox* layoutCombo = nullptr;
    QLineEdit* distanceText = nullptr;
    QPushButton* calculateButton = nullptr;
    PictureWidget* Picture1 = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* doneButton = nullptr;

private:
    AppContext& ctx_;
    UserInterface& ui_;
    std::optional<StackResult> result_;
};

// The menu command: "Insufficient Data" below two elements, otherwise the
// window, modal over parent.
void ShowStackingWindow(AppContext& ctx, UserInterface& ui, QWidget* parent);

}  // namespace elemira
