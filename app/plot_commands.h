#pragma once
// The Calculate menu's Pattern, Sweep and Overall commands: run the Classic
// model, the NEC-2 engine or both as the engine options say, leave the
// results in the series, and have the front end show the plot.
//
// The core opens no windows: a command hands the finished series to a
// PlotPresenter, which the desktop program implements with its modal plot
// window (the command returns when the user has closed it), the command-line
// tool with an offscreen picture, and the tests with a recorder.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "plots/picture_format.h"
#include "plots/plot_kind.h"

namespace elemira {

class PlotPresenter {
public:
    virtual ~PlotPresenter() = default;
    // Draws the plot from the series and options in ctx and shows it; returns
    // when the user is done with it.
    virtual void ShowPlot(PlotKind kind, AppContext& ctx) = 0;
};

// A presenter without windows (the command-line tool): remembers which plot
// the command asked for and has save write it to each file of pictures, in
// its format; the first failure stops the saving and stays in saved. With
// referencesFor, the references it gives when the plot is shown (another
// design computed for it) are drawn beside the plot's own curves; when it
// gives none at all, no picture is drawn and saved says so.
class ImagePlotPresenter : public PlotPresenter {
public:
    using Saver = std::function<RunResult(PlotKind, const PlotSource&, PictureFormat, const std::string& path)>;
    using ReferenceMaker = std::function<std::optional<std::vector<PlotReference>>(PlotKind, AppContext&)>;
    struct Picture {
        PictureFormat format = PictureFormat::Png;
        std::string path;
    };
    explicit ImagePlotPresenter(Saver saver = {}) : save(std::move(saver)) {}

    std::vector<Picture> pictures;
    bool shown = false;
    PlotKind kind = PlotKind::Polar;
    RunResult saved;
    Saver save;
    ReferenceMaker referencesFor;
    std::vector<PlotReference> references;  // those drawn
    void ShowPlot(PlotKind plot, AppContext& ctx) override;
};

// Calculate, Pattern: ClassicPattern, NecPatternRun or both by
// Options::PatternEngine; then the linear plot when GraphType is 2, else the
// polar plot. True when the plot was shown.
bool CalculatePattern(AppContext& ctx, UserInterface& ui, PlotPresenter& plots);

// Calculate, Sweep: ClassicSweep, NecSweepRun or both by Options::SweepEngine
// (with both, the range is asked once and the engine runs only after the
// Classic sweep succeeded); then the swept response plot.
bool CalculateSweep(AppContext& ctx, UserInterface& ui, PlotPresenter& plots);

// Calculate, Overall: ClassicOverall, NecOverallRun or both, as the sweep;
// then the overall response plot. With no match designed and no feed line
// impedance yet, it first asks for the line ("Feed line impedance (Ohms) : ",
// 50 proposed) and stores it in LineImpedance; Cancel or an answer not above
// 0 ends the command with nothing changed. Otherwise, whatever happened, the
// design is recalculated at its own frequency afterwards and the main window
// refreshed.
bool CalculateOverall(AppContext& ctx, UserInterface& ui, PlotPresenter& plots);

}  // namespace elemira
