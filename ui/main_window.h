#pragma once
// The main window Elemira5: design header, results, the 24-line element
// table, boom and match lines, and the menus that reach every command. It
// holds no design state: Refresh rebuilds every text from the records.

#include <QMainWindow>
#include <array>

#include "app/context.h"
#include "app/edit_commands.h"
#include "app/main_window_texts.h"
#include "core/user_interface.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace elemira {

class AntennaView;
class TableHeader;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // ui is the desktop QtUserInterface in the program and a scripted one in
    // tests; a QtUserInterface gets this window as owner and refresh target.
    MainWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    // RefreshMainWindow: every text from the design and the options.
    void Refresh();

    AppContext& Context() { return ctx_; }
    UserInterface& Ui() { return ui_; }

    // Menu handlers the command table cannot express on its own.
    void Exitmenu_Click();
    void addelem_Click();
    void delelem_Click();
    void editit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window: a design file is opened, a MMANA-GAL
    // file, NEC-2 deck or yagiuda file imported (ui/main_window_drop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    QLineEdit* HeaderBox(const char* name);
    void Highlight(QLineEdit* box, bool on);
    int ElementLineIndex(QObject* watched) const;
    void OpenElementBrowser(int lineIndex, OpenedBy how);
    // Runs an editing command, then redraws: the window must show the
    // records even when the user interface in use does not redraw it (tests).
    // Refused while a NEC-2 engine run is in progress.
    template <typename F>
    void Run(F&& command);

    AppContext& ctx_;
    UserInterface& ui_;
    MainWindowTexts texts_;

    QLineEdit* titletext_ = nullptr;
    QLineEdit* sourcetext_ = nullptr;
    QLineEdit* commenttext_ = nullptr;
    QLineEdit* freqtext_ = nullptr;
    QLabel* filebox_ = nullptr;
    QLabel* lastsavedbox_ = nullptr;
    QLabel* mhzlab_ = nullptr;
    QLabel* Gainbox_ = nullptr;
    QLabel* fbbox_ = nullptr;
    QLabel* zinbox_ = nullptr;
    QLabel* CalcType_ = nullptr;
    QLabel* effval_ = nullptr;
    QLabel* reliabilitybox_ = nullptr;  // a collapsed Classic result, in red
    QFrame* tableFrame_ = nullptr;
    TableHeader* tableHeader_ = nullptr;
    std::array<QLineEdit*, kMaxElements> Elementlabel_{};
    QLabel* boombox_ = nullptr;
    QLabel* matchbox_ = nullptr;
    AntennaView* antennaView_ = nullptr;
    int focusedElement_ = 0;  // 1-based element whose line has the focus; 0 none
};

}  // namespace elemira
