// What makes the main window a desktop program: the undo stack of the
// design's steps, the standard keys, the title with the file's name and
// the unsaved mark, the recent files, the status bar, the window's place
// kept between runs, and the design compared with in the plots.
#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QUndoStack>

#include "app/basic_calculation.h"
#include "app/compare_design.h"
#include "app/design_commands.h"
#include "app/plot_commands.h"
#include "core/design_state.h"
#include "core/number_text.h"
#include "files/file_dialogs.h"
#include "nec/engine_runner.h"
#include "ui/desktop_settings.h"
#include "ui/main_window.h"
#include "ui/plot_window.h"

namespace elemira {

namespace {

// The standard keys of the menu items, and F5 for Calculate, Basic. They
// are the window's shortcuts, so they act whichever box has the focus.
struct ItemKey {
    const char* item;
    QKeySequence key;
};

std::vector<ItemKey> ItemKeys() {
    return {{"Openmenu", QKeySequence::Open},   {"savemenu", QKeySequence::Save},
            {"saveasmenu", QKeySequence::SaveAs}, {"Newmenu", QKeySequence::New},
            {"Printmenu", QKeySequence::Print}, {"undomenu", QKeySequence::Undo},
            {"redomenu", QKeySequence::Redo},   {"Exitmenu", QKeySequence::Quit},
            {"helpdmenu", QKeySequence::HelpContents}, {"basicmenu", QKeySequence(Qt::Key_F5)}};
}

// What a calculation leaves: the results of the design and the series.
struct CalculationMark {
    float gain, fb, r, x;
    std::string model, segments;
    ResultSeries series;
    bool operator==(const CalculationMark&) const = default;
};

CalculationMark MarkOf(const AppContext& ctx) {
    const Design& d = ctx.design;
    return {d.ResultGain, d.ResultFB, d.ResultZinR, d.ResultZinX, d.ResultModel, d.ResultSegments, ctx.series};
}

bool IsFilePath(const std::string& path) { return !path.empty() && path != "NONE"; }

}  // namespace

void MainWindow::BuildDesktopParts() {
    AddShortcuts();
    QMenu* fileMenu = findChild<QMenu*>("Filemenu");
    if (fileMenu) BuildRecentFilesMenu(fileMenu);

    // Undo and Redo name the step they take back or make again.
    QAction* undo = findChild<QAction*>("undomenu");
    QAction* redo = findChild<QAction*>("redomenu");
    auto showSteps = [this, undo, redo] {
        undo->setEnabled(undoStack_->canUndo());
        redo->setEnabled(undoStack_->canRedo());
        undo->setText(undoStack_->canUndo() ? "&Undo " + undoStack_->undoText() : QString("&Undo"));
        redo->setText(undoStack_->canRedo() ? "&Redo " + undoStack_->redoText() : QString("&Redo"));
    };
    connect(undoStack_, &QUndoStack::indexChanged, this, showSteps);
    connect(undoStack_, &QUndoStack::cleanChanged, this, showSteps);
    showSteps();
    if (QAction* stop = findChild<QAction*>("stopcomparemenu")) stop->setEnabled(false);

    engineStatus_ = new QLabel(this);
    engineStatus_->setObjectName("enginestatus");
    engineStatus_->setToolTip("The engine of Calculate, Basic (Toolbox, Options)");
    calculationStatus_ = new QLabel(this);
    calculationStatus_->setObjectName("calculationstatus");
    calculationStatus_->setToolTip("When the last calculation was made, and how long it took");
    statusBar()->addPermanentWidget(calculationStatus_);
    statusBar()->addPermanentWidget(engineStatus_);
}

void MainWindow::AddShortcuts() {
    for (const ItemKey& entry : ItemKeys()) {
        QAction* action = findChild<QAction*>(entry.item);
        if (!action) continue;
        action->setShortcut(entry.key);
        // Not taken by a box that has the focus (QLineEdit knows Ctrl+Z).
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

void MainWindow::BuildRecentFilesMenu(QMenu* fileMenu) {
    recentMenu_ = new QMenu("Recent &Files", fileMenu);
    recentMenu_->setObjectName("recentmenu");
    recentMenu_->menuAction()->setObjectName("recentmenu");
    recentMenu_->setToolTipsVisible(true);
    QAction* open = findChild<QAction*>("Openmenu");
    const QList<QAction*> items = fileMenu->actions();
    const int at = open ? static_cast<int>(items.indexOf(open)) : -1;
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    fileMenu->insertMenu(before, recentMenu_);
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(); });
    FillRecentFilesMenu();
}

void MainWindow::FillRecentFilesMenu() {
    recentMenu_->clear();
    const QStringList files = RecentFiles();
    int number = 0;
    for (const QString& path : files) {
        ++number;
        QAction* item = recentMenu_->addAction(QString("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    if (files.isEmpty()) recentMenu_->addAction("(none yet)")->setEnabled(false);
}

void MainWindow::OpenRecentFile(const QString& path) {
    RunCommand([&] {
        if (!QFileInfo::exists(path)) {
            ui_.Message("The file " + path.toStdString() + " is no longer there; it is taken off the recent files.");
            RemoveRecentFile(path);
            return;
        }
        if (!MayReplaceDesign(ctx_.design, ui_)) return;
        ctx_.design.MatchType = "";  // as File, Open drops the match
        OpenDesignFile(ctx_, ui_, path.toStdString());
    });
}

void MainWindow::RunCommand(const std::function<void()>& command, bool allowedDuringRun) {
    if (!allowedDuringRun && EngineBusy(ctx_.engine, ui_)) return;
    const CalculationMark before = MarkOf(ctx_);
    walkedSteps_ = false;
    QElapsedTimer clock;
    clock.start();
    command();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    const CalculationMark after = MarkOf(ctx_);
    // A command that left new results calculated; one that cleared them did not.
    // Undo and Redo put results back; they calculate nothing.
    if (!walkedSteps_ && !(after == before) && (ctx_.design.ResultModel != "NONE" || !(after.series == before.series)) &&
        calculationStatus_)
        calculationStatus_->setText(QString("Last calculation %1, %2 s")
                                        .arg(QTime::currentTime().toString("HH:mm:ss"))
                                        .arg(QString::fromStdString(TrimmedNumberText(static_cast<float>(seconds)))));
    Refresh();
}

void MainWindow::Undo() {
    if (!undoStack_->canUndo()) return;
    walkedSteps_ = true;
    undoStack_->undo();
    AfterUndoOrRedo();
}

void MainWindow::Redo() {
    if (!undoStack_->canRedo()) return;
    walkedSteps_ = true;
    undoStack_->redo();
    AfterUndoOrRedo();
}

// Back at the state last saved the design is saved again; anywhere else it
// is not.
void MainWindow::AfterUndoOrRedo() {
    ctx_.design.Unsaved = !undoStack_->isClean();
    Refresh();
}

void MainWindow::KeepSavedStateAndRecentFile() {
    // Saved (or just opened): the state the stack is in now is the file's.
    if (!ctx_.design.Unsaved && !undoStack_->isClean()) undoStack_->setClean();
    const QString path = QString::fromStdString(ctx_.design.FilePath);
    if (IsFilePath(ctx_.design.FilePath) && path != recentKept_) {
        recentKept_ = path;
        AddRecentFile(path);
    }
}

void MainWindow::ShowTitleAndMark() {
    const std::string& path = ctx_.design.FilePath;
    const QString name = IsFilePath(path) ? QFileInfo(QString::fromStdString(path)).fileName() : QString("Untitled");
    setWindowTitle(name + QString::fromUtf8("[*] \u2014 Elemira"));
    setWindowModified(ctx_.design.Unsaved);
}

void MainWindow::ShowEngineInStatusBar() {
    if (!engineStatus_) return;
    const Options& o = ctx_.options;
    engineStatus_->setText(o.BasicEngine == 1
                               ? QString("Engine: NEC-2, %1 segments").arg(o.SegmentsPerElement)
                               : QString("Engine: Classic model"));
}

void MainWindow::RestorePlace() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    // The frame the window manager adds (title bar, borders) is not known
    // before the window is shown: room is left for it.
    const QSize room = available.size() - QSize(16, 48);
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    const QByteArray place = MainWindowPlace();
    if (!place.isEmpty() && restoreGeometry(place)) {
        // A place on a screen no longer there, or larger than this one, is
        // brought back onto it.
        QRect frame = geometry();
        frame.setSize(frame.size().boundedTo(room).expandedTo(minimumSizeHint()));
        if (!available.intersects(frame)) frame.moveCenter(available.center());
        setGeometry(frame);
        return;
    }
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

void MainWindow::KeepPlace() { KeepMainWindowPlace(saveGeometry()); }

void MainWindow::CompareWith_Click() {
    FileDialogSpec spec = OpenDesignDialogSpec(DialogStartFolder(ctx_.design.FilePath));
    spec.title = "Compare with a Yagi file ...";
    const std::string path = ShowFileDialog(ui_, spec);
    if (path.empty()) return;
    ComparedDesignFile file = ReadComparedDesign(path);
    if (!file.design) {
        ui_.Message(file.message);
        return;
    }
    companions_.compared = std::move(*file.design);
    if (QAction* stop = findChild<QAction*>("stopcomparemenu")) stop->setEnabled(true);
    statusBar()->showMessage(QString("Comparing with %1 in every plot")
                                 .arg(QString::fromStdString(ComparedDesignLabel(*companions_.compared))));
    // Both designs at once, in the plot drawn last (a sweep when none was).
    QtPlotPresenter plots(ui_, this, &companions_);
    switch (companions_.lastKind.value_or(PlotKind::Sweep)) {
    case PlotKind::Polar:
    case PlotKind::Linear: CalculatePattern(ctx_, ui_, plots); break;
    case PlotKind::Sweep:
    case PlotKind::Smith: CalculateSweep(ctx_, ui_, plots); break;
    case PlotKind::Overall: CalculateOverall(ctx_, ui_, plots); break;
    }
}

void MainWindow::StopComparing_Click() {
    companions_.compared.reset();
    if (QAction* stop = findChild<QAction*>("stopcomparemenu")) stop->setEnabled(false);
    statusBar()->showMessage("No longer comparing", 5000);
}

}  // namespace elemira
