#pragma once
// The main window Elemira5: design header, results, the 24-line element
// table, boom and match lines, the menus that reach every command and a
// status bar. It holds no design state: Refresh rebuilds every text from
// the records. It keeps what makes a desktop program of it: the undo stack
// of the design's steps, the title with the file's name and the unsaved
// mark, the recent files and its own place on the screen, and the curves
// the plots are compared with (ui/main_window_desktop.cpp).

#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/context.h"
#include "app/edit_commands.h"
#include "app/main_window_texts.h"
#include "core/user_interface.h"
#include "plots/plot_kind.h"
#include "ui/plot_companions.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QUndoStack;

namespace elemira {

class AntennaView;
class ElementTable;
class TableHeader;
class UndoStackHistory;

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
    // Edit, Undo and Redo: one step of the design back or forward; the
    // unsaved mark follows the stack's saved state.
    void Undo();
    void Redo();
    QUndoStack& UndoStack() { return *undoStack_; }
    // A file of File, Recent Files: opened as File, Open opens one; a file
    // no longer there is said to be gone and taken off the list.
    void OpenRecentFile(const QString& path);
    // File, Compare With...: another design file to draw beside this one in
    // every Pattern, Sweep and Overall plot; the plot last drawn (a sweep
    // when none was) is drawn at once for both.
    void CompareWith_Click();
    // File, Stop Comparing.
    void StopComparing_Click();
    // What the plots draw beside the design's own curves.
    PlotCompanions& Companions() { return companions_; }

    // Runs a command of the window: refused while a NEC-2 run is in
    // progress unless allowedDuringRun; then the window is redrawn, and when
    // the command calculated, the status bar tells when and how long.
    void RunCommand(const std::function<void()>& command, bool allowedDuringRun = false);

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
    // ui/main_window_desktop.cpp
    void BuildDesktopParts();
    void AddShortcuts();
    void BuildRecentFilesMenu(QMenu* fileMenu);
    void FillRecentFilesMenu();
    void ShowTitleAndMark();
    void KeepSavedStateAndRecentFile();
    void ShowEngineInStatusBar();
    void RestorePlace();
    void KeepPlace();
    void AfterUndoOrRedo();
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
    ElementTable* table_ = nullptr;
    TableHeader* tableHeader_ = nullptr;
    std::array<QLineEdit*, kMaxElements> Elementlabel_{};
    QLabel* boombox_ = nullptr;
    QLabel* matchbox_ = nullptr;
    AntennaView* antennaView_ = nullptr;
    int focusedElement_ = 0;  // 1-based element whose line has the focus; 0 none

    QUndoStack* undoStack_ = nullptr;
    std::unique_ptr<UndoStackHistory> history_;
    QMenu* recentMenu_ = nullptr;
    QLabel* engineStatus_ = nullptr;
    QLabel* calculationStatus_ = nullptr;
    QString recentKept_;  // the file last put on the recent list
    bool walkedSteps_ = false;  // the command was Undo or Redo: results put back, not calculated
    PlotCompanions companions_;
};

}  // namespace elemira
