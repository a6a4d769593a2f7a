#pragma once
// The element browser EBrowser: spacing, length and diameter of one element,
// edited in a modal window over the main window.

#include <QDialog>
#include <string>

#include "app/context.h"
#include "app/edit_commands.h"
#include "core/user_interface.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace elemira {

// The browser's notes (Label2), naming the unit its boxes hold.
std::string BrowserNotes(LengthUnit unit);

class ElementBrowser : public QDialog {
    Q_OBJECT
public:
    ElementBrowser(AppContext& ctx, UserInterface& ui, const ElementBrowserFields& fields, QWidget* parent = nullptr);

    // The element being edited, read back from the tag.
    int Element() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command1_Click();  // OK
    void Spacetext_LostFocus();

    AppContext& ctx_;
    UserInterface& ui_;
    QLabel* ElemNumber_ = nullptr;
    QLineEdit* Spacetext_ = nullptr;
    QLineEdit* LengthText_ = nullptr;
    QLineEdit* DiamText_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    bool checkingSpacing_ = false;
};

}  // namespace elemira
