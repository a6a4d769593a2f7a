#pragma once
// The modal plot window: one picture of 640 x 400 user units showing the
// polar or linear pattern, the swept or the overall frequency response, with
// File (Export to CSV, Save Picture, Print, Done) and Edit (Copy) menus.
// Clicking into the picture tells the coordinates of the point clicked. The
// window can be resized and maximised; the plot is drawn again at the size
// it gets, its shape and the size of its texts kept.

#include <QDialog>
#include <QImage>
#include <optional>
#include <string>

#include "app/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "app/plot_commands.h"
#include "ui/picture_widget.h"

class QAction;
class QMenu;
class QMenuBar;
class QPrinter;

namespace elemira {

class PlotWindow : public QDialog {
    Q_OBJECT
public:
    PlotWindow(AppContext& ctx, UserInterface& ui, QWidget* parent = nullptr);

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
    void Picture1_MouseDown(double x, double y);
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

private:
    AppContext& ctx_;
    UserInterface& ui_;
    std::string tag_;
    std::optional<PlotKind> kind_;  // the plot drawn, for a sharper copy on paper
};

// Where the picture goes on a page: as large as fits, aspect kept, centred.
QRect PictureRectOnPage(QSize picture, const QRect& page);

// The desktop program's presenter: each plot in its own modal window.
class QtPlotPresenter : public PlotPresenter {
public:
    QtPlotPresenter(UserInterface& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
    void ShowPlot(PlotKind kind, AppContext& ctx) override;

private:
    UserInterface& ui_;
    QWidget* parent_;
};

}  // namespace elemira
