#pragma once
// The modal plot window: one picture of 640 x 400 user units showing the
// polar or linear pattern, the swept or the overall frequency response, with
// File (Export to CSV, Print, Done) and Edit (Copy) menus. Clicking into the
// picture tells the coordinates of the point clicked.

#include <QDialog>
#include <QImage>
#include <optional>
#include <string>

#include "core/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "plots/plot_commands.h"
#include "ui/image_canvas.h"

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
    void plotprint_Click();
    void plotexit_Click();
    void plotcopymenu_Click();
    void Picture1_MouseDown(double x, double y);

    PictureWidget* Picture1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* plotfilemenu = nullptr;
    QMenu* ploteditmenu = nullptr;
    QAction* exp2csvmenu = nullptr;
    QAction* plotprint = nullptr;
    QAction* plotexit = nullptr;
    QAction* plotcopymenu = nullptr;

private:
    AppContext& ctx_;
    UserInterface& ui_;
    std::string tag_;
    std::optional<PlotKind> kind_;  // the plot drawn, for a sharper copy on paper
};

// Where the picture goes on a page: as large as fits, aspect kept, centred.
QRect PictureRectOnPage(QSize picture, const QRect& page);

// Draws a plot on a canvas of the plot picture's size and scale.
void DrawPlot(Canvas& canvas, PlotKind kind, const AppContext& ctx);

// The plot as a picture, without a window: 600 x 400 pixels for 640 x 400
// units (the command-line tool's --png), or that many device-independent
// pixels times devicePixelRatio (printing).
QImage RenderPlotImage(PlotKind kind, const AppContext& ctx, double devicePixelRatio = 1.0);

// Saves the plot as a PNG picture of 600 x 400 pixels. Drawing text needs a
// QGuiApplication; without one, or when the file cannot be written, fails
// with the message to show.
RunResult SavePlotPng(PlotKind kind, const AppContext& ctx, const std::string& path);

// A presenter without windows (the command-line tool): remembers which plot
// the command asked for and, when pngPath is set, saves it there.
class ImagePlotPresenter : public PlotPresenter {
public:
    std::string pngPath;
    bool shown = false;
    PlotKind kind = PlotKind::Polar;
    RunResult saved;
    void ShowPlot(PlotKind plot, AppContext& ctx) override;
};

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
