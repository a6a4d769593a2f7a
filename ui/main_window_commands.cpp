// The one place where the main window's menu items meet their commands.
// Items not listed here are shown disabled.
#include "ui/main_window_commands.h"

#include <map>
#include <string>

#include "app/startup.h"
#include "core/design_state.h"
#include "app/design_commands.h"
#include "app/convergence.h"
#include "app/export_command.h"
#include "app/basic_calculation.h"
#include "app/plot_commands.h"
#include "app/report_commands.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/plot_window.h"
#include "ui/report_printer.h"

namespace elemira {

namespace {

// A command that needs only the records and the user interface.
template <void (*Command)(AppContext&, UserInterface&)>
MenuCommand Plain() {
    return [](MainWindow&, AppContext& ctx, UserInterface& ui) { Command(ctx, ui); };
}

// Pattern, Sweep and Overall show their plot in the modal plot window over
// the main window.
template <bool (*Command)(AppContext&, UserInterface&, PlotPresenter&)>
MenuCommand WithPlot() {
    return [](MainWindow& window, AppContext& ctx, UserInterface& ui) {
        QtPlotPresenter plots(ui, &window);
        Command(ctx, ui, plots);
    };
}

}  // namespace

MenuCommand CommandForMenu(std::string_view menuName) {
    static const std::map<std::string, MenuCommand, std::less<>> table = {
        // File
        {"Openmenu", Plain<OpenDesign>()},
        {"Newmenu", Plain<NewDesign>()},
        {"savemenu", Plain<SaveDesign>()},
        {"saveasmenu", Plain<SaveDesignAs>()},
        {"exportit", [](MainWindow&, AppContext& ctx, UserInterface& ui) { ExportNecDeck(ctx, ui); }},
        {"Printmenu", [](MainWindow& w, AppContext& ctx, UserInterface& ui) { PrintReport(ctx, ui, &w); }},
        {"Exitmenu", [](MainWindow& w, AppContext&, UserInterface&) { w.Exitmenu_Click(); }},
        // Edit
        {"addelem", [](MainWindow& w, AppContext&, UserInterface&) { w.addelem_Click(); }},
        {"delelem", [](MainWindow& w, AppContext&, UserInterface&) { w.delelem_Click(); }},
        {"editit", [](MainWindow& w, AppContext&, UserInterface&) { w.editit_Click(); }},
        {"copytextmenu", Plain<CopyTextReport>()},
        // Calculate
        {"basicmenu", Plain<BasicCalculation>()},
        {"patternmenu", WithPlot<CalculatePattern>()},
        {"Sweepmenu", WithPlot<CalculateSweep>()},
        {"overallmenu", WithPlot<CalculateOverall>()},
        // Toolbox
        {"convmenu", Plain<ConvergenceTest>()},
        {"optionmenu",
         [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
             ShowOptionsDialog(ctx, ui, &w, OptionsWindow::GeneralPage);
         }},
        // Help
        {"helpdmenu", [](MainWindow& w, AppContext& ctx, UserInterface& ui) { ShowHelp(ctx, ui, &w); }},
        {"aboutmenu",
         [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
             ShowOptionsDialog(ctx, ui, &w, OptionsWindow::AboutPage);
         }},
    };
    const auto it = table.find(menuName);
    return it == table.end() ? MenuCommand() : it->second;
}

bool MenuAllowedDuringEngineRun(std::string_view menuName) {
    static constexpr std::string_view kAllowed[] = {"savemenu",     "saveasmenu", "exportit",  "Printmenu",
                                                    "Exitmenu",     "copytextmenu", "helpdmenu", "aboutmenu"};
    for (std::string_view name : kAllowed)
        if (name == menuName) return true;
    return false;
}

}  // namespace elemira
