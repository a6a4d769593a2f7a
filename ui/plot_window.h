#pragma once
// The modal plot window: one picture of 640 x 400 user units showing the
// polar or linear pattern, the swept or the overall frequency response, with
// File (Export to CSV, Save Picture, Print, Done), Edit (Copy) and Compare
// (Hold, Release Hold) menus. The status bar under the picture reads the
// point under the pointer, or the point clicked, in the plot's own units.
// The window can be resized and maximised; the plot is drawn again at the
// size it gets, its shape and the size of its texts kept.
//
// Hold keeps the plot's curves, with the design's title, in the main
// window's companions; the next plot of the same series draws them dimmed
// under its own, until Release Hold.

#include <QDialog>
#include <QImage>
#include <optional>
#include <string>

#include "app/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "app/plot_commands.h"
#include "plots/plot_reference.h"
#include "ui/picture_widget.h"
#include "ui/plot_companions.h"

class QAction;
class QMenu;
class QMenuBar;
class QPrinter;
class QStatusBar;

namespace elemira {

class PlotWindow : public QDialog {
    Q_OBJECT
public:
    // references: drawn under the plot's own curves; companions: where Hold
    // keeps the curves (none: the Compare menu is not offered).
    PlotWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr,
               std::vector<PlotReference> references = {}, PlotCompanions* companions = nullptr);

    // Caption, tag and a fresh drawing of the plot from the series and options.
    void Draw(PlotKind kind);
    // Draw, then show modally; returns when the user is done.
    void ShowPlot(PlotKind kind);

    // "POLAR", "LINEAR", "SWEEP", "OVERALL"; empty before a plot is drawn.
    const std::string& Tag() const { return tag_; }

    // Prints the plot picture alone (no menu bar), as large as the page
    // allows with its aspect kept, centred. False when the printer could not
    // be opened.
    bool PrintPicture(QPrinter& printer);

    // Menu handlers, also reachable through the menus.
    void exp2csvmenu_Click();
    // File, Save Picture: the plot as PNG or SVG at its size on the screen.
    void plotsavepicture_Click();
    void plotprint_Click();
    void plotexit_Click();
    void plotcopymenu_Click();
    // A click or the pointer at (x, y) in picture units: the readout of that
    // point in the status bar; nothing on a point of no graph.
    void Picture1_MouseDown(double x, double y);
    // Compare, Hold (checked: this plot is the one held) and Release Hold.
    void plothold_Click(bool hold);
    void plotrelease_Click();
    // What the status bar reads now.
    QString StatusText() const;
    // View, Smith Chart (the sweep only): the sweep's impedance on a Smith
    // chart in a window of its own, modal over this one.
    void smithmenu_Click();

    PictureWidget* Picture1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* plotfilemenu = nullptr;
    QMenu* ploteditmenu = nullptr;
    QAction* exp2csvmenu = nullptr;
    QAction* plotsavepicture = nullptr;
    QAction* plotprint = nullptr;
    QAction* plotexit = nullptr;
    QAction* plotcopymenu = nullptr;
    QMenu* plotviewmenu = nullptr;
    QAction* smithmenu = nullptr;
    QMenu* plotcomparemenu = nullptr;
    QAction* plothold = nullptr;
    QAction* plotrelease = nullptr;
    QStatusBar* statusBar = nullptr;

private:
    PlotSource Source() const;
    void UpdateCompareMenu();

    AppContext& ctx_;
    UserInterface& ui_;
    std::string tag_;
    std::optional<PlotKind> kind_;  // the plot drawn, for a sharper copy on paper
    std::vector<PlotReference> references_;
    PlotCompanions* companions_ = nullptr;
};

// Where the picture goes on a page: as large as fits, aspect kept, centred.
QRect PictureRectOnPage(QSize picture, const QRect& page);

// The desktop program's presenter: each plot in its own modal window.
// With companions, each plot is drawn over the held run of its series and
// the design compared with, and remembered as the last plot drawn.
class QtPlotPresenter : public PlotPresenter {
public:
    QtPlotPresenter(UserInterface& ui, QWidget* parent, PlotCompanions* companions = nullptr)
        : ui_(ui), parent_(parent), companions_(companions) {}
    void ShowPlot(PlotKind kind, AppContext& ctx) override;

private:
    UserInterface& ui_;
    QWidget* parent_;
    PlotCompanions* companions_;
};

}  // namespace elemira
