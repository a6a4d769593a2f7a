#pragma once
// The help window helpform: the help text in a read-only scrolling box with
// one "Done" button.

#include <QDialog>
#include <string>

#include "app/context.h"
#include "core/user_interface.h"

class QPlainTextEdit;
class QPushButton;

namespace elemira {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // text: the help file's lines, each ended by "\n", in its single-byte
    // character set.
    explicit HelpWindow(const std::string& text, QWidget* parent = nullptr);

    void Command1_Click() { accept(); }

    QPlainTextEdit* helpText1 = nullptr;
    QPushButton* Command1 = nullptr;
};

// helpdmenu_Click: the help file in the help window, modal over parent.
// A missing or unreadable file is told by name and no window opens.
void ShowHelp(AppContext& ctx, UserInterface& ui, QWidget* parent);

}  // namespace elemira
