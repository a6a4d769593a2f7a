// The one place where the main window's menu items meet their commands.
// Items not listed here are shown disabled.
#include "ui/main_window_commands.h"

#include <map>
#include <random>
#include <string>

#include "app/startup.h"
#include "core/design_state.h"
#include "files/file_dialogs.h"
#include "app/design_commands.h"
#include "app/convergence.h"
#include "app/cut_list_commands.h"
#include "app/design_steps.h"
#include "app/export_command.h"
#include "app/export_as_command.h"
#include "app/import_command.h"
#include "app/basic_calculation.h"
#include "app/boom_command.h"
#include "app/effective_diameter_commands.h"
#include "app/scale_command.h"
#include "app/match_commands.h"
#include "app/plot_commands.h"
#include "app/optimisers.h"
#include "app/report_commands.h"
#include "app/resonate.h"
#include "app/sensitivity_command.h"
#include "app/tolerance_command.h"
#include "ui/auto_form.h"
#include "ui/unit_settings.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/matcher_window.h"
#include "ui/options_window.h"
#include "ui/plot_window.h"
#include "ui/report_printer.h"
#include "ui/sensitivity_window.h"
#include "ui/stacking_window.h"
#include "ui/tolerance_window.h"
#include "ui/whole_beam_window.h"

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
        QtPlotPresenter plots(ui, &window, &window.Companions());
        Command(ctx, ui, plots);
    };
}

// Gain, Front to Back and Pattern ask in the AutoForm over the main window.
template <OptimiseOutcome (*Command)(AppContext&, UserInterface&, AutoFormPresenter&)>
MenuCommand WithAutoForm() {
    return [](MainWindow& window, AppContext& ctx, UserInterface& ui) {
        QtAutoFormPresenter form(ui, &window);
        Command(ctx, ui, form);
    };
}

// The Toolbox, Match items: each opens the matcher on its own network. The
// design's match is cleared first, whatever is done in the window.
template <MatchKind Kind>
MenuCommand Matcher() {
    return [](MainWindow& window, AppContext& ctx, UserInterface& ui) {
        // Whatever the matcher does, up to its OK or Cancel, is one step.
        ChangeStep step(ctx, MatchStepName(Kind));
        if (!PrepareMatcher(ctx, ui)) return;
        MatcherWindow matcher(ctx, ui, &window);
        matcher.Open(Kind);
        // The type may have been changed in the window: the step is named
        // after the network designed.
        if (const auto kind = MatchKindOfStoredType(ctx.design.MatchType)) step.Rename(MatchStepName(*kind));
    };
}

// The cut list commands, each followed by keeping the overhang and gap
// answered, so the next start proposes them.
void PrintCutListHere(MainWindow& w, AppContext& ctx, UserInterface& ui) { PrintCutList(ctx, ui, &w); }
void ExportCutListHere(MainWindow&, AppContext& ctx, UserInterface& ui) { ExportCutListCsv(ctx, ui); }
void CopyCutListHere(MainWindow&, AppContext& ctx, UserInterface& ui) { CopyCutList(ctx, ui); }
template <void (*Command)(MainWindow&, AppContext&, UserInterface&)>
MenuCommand WithCutListKept() {
    return [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
        Command(w, ctx, ui);
        SaveUnitSettings(ctx);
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
        {"importmenu", Plain<ImportDesign>()},
        {"exportasmenu", [](MainWindow&, AppContext& ctx, UserInterface& ui) { ExportDesignAs(ctx, ui); }},
        {"Printmenu", [](MainWindow& w, AppContext& ctx, UserInterface& ui) { PrintReport(ctx, ui, &w); }},
        {"printcutmenu", WithCutListKept<PrintCutListHere>()},
        {"exportcutmenu", WithCutListKept<ExportCutListHere>()},
        {"Exitmenu", [](MainWindow& w, AppContext&, UserInterface&) { w.Exitmenu_Click(); }},
        {"comparemenu", [](MainWindow& w, AppContext&, UserInterface&) { w.CompareWith_Click(); }},
        {"stopcomparemenu", [](MainWindow& w, AppContext&, UserInterface&) { w.StopComparing_Click(); }},
        // Edit
        {"undomenu", [](MainWindow& w, AppContext&, UserInterface&) { w.Undo(); }},
        {"redomenu", [](MainWindow& w, AppContext&, UserInterface&) { w.Redo(); }},
        {"addelem", [](MainWindow& w, AppContext&, UserInterface&) { w.addelem_Click(); }},
        {"delelem", [](MainWindow& w, AppContext&, UserInterface&) { w.delelem_Click(); }},
        {"editit", [](MainWindow& w, AppContext&, UserInterface&) { w.editit_Click(); }},
        {"copytextmenu", Plain<CopyTextReport>()},
        {"copycutmenu", WithCutListKept<CopyCutListHere>()},
        // Calculate
        {"basicmenu", Plain<BasicCalculation>()},
        {"patternmenu", WithPlot<CalculatePattern>()},
        {"Sweepmenu", WithPlot<CalculateSweep>()},
        {"overallmenu", WithPlot<CalculateOverall>()},
        // Calculate, Auto Optimise
        {"gainmenu", WithAutoForm<OptimiseGain>()},
        {"fbmenu", WithAutoForm<OptimiseFB>()},
        {"slmenu", WithAutoForm<OptimisePattern>()},
        {"resmenu", Plain<ResonateCommand>()},
        {"wholebeammenu",
         [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
             if (ctx.design.ElementCount < 2) {
                 ui.Message(kInsufficientData);
                 return;
             }
             WholeBeamWindow window(ctx, ui, &w);
             window.exec();
         }},
        // Calculate, builder's tools
        {"sensmenu",
         [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
             QtSensitivityPresenter table(ui, DialogStartFolder(ctx.design.FilePath), &w);
             CalculateSensitivity(ctx, ui, table);
         }},
        {"tolmenu",
         [](MainWindow& w, AppContext& ctx, UserInterface& ui) {
             QtTolerancePresenter histograms(&w);
             std::random_device fresh;  // a new seed is proposed each time; the window shows it
             CalculateTolerance(ctx, ui, histograms, (static_cast<uint64_t>(fresh()) << 32) ^ fresh());
         }},
        {"stackmenu", [](MainWindow& w, AppContext& ctx, UserInterface& ui) { ShowStackingWindow(ctx, ui, &w); }},
        // Toolbox
        {"scalemenu", [](MainWindow&, AppContext& ctx, UserInterface& ui) { ScaleDesign(ctx, ui); }},
        {"rectangularmenu", Plain<RectangleEquivalent>()},
        {"lshapedmenu", Plain<LShapeEquivalent>()},
        {"foldedeffmenu", Plain<FoldedEquivalent>()},
        {"boommenu", Plain<SetBoomCorrection>()},
        {"CMatchmenu", Matcher<MatchKind::Capacitor>()},
        {"lmatchmenu", Matcher<MatchKind::Inductor>()},
        {"hairmenu", Matcher<MatchKind::Hairpin>()},
        {"foldedmatchmenu", Matcher<MatchKind::Folded>()},
        {"Teewcmenu", Matcher<MatchKind::Tee>()},
        {"GAMMAWCmenu", Matcher<MatchKind::Gamma>()},
        {"omegamenu", Matcher<MatchKind::Omega>()},
        {"Nomatchmenu", Matcher<MatchKind::Direct>()},
        {"teenocmenu", Matcher<MatchKind::TeeNoC>()},
        {"gammanocmenu", Matcher<MatchKind::GammaNoC>()},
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
    static constexpr std::string_view kAllowed[] = {"savemenu",      "saveasmenu",   "exportit",    "exportasmenu",
                                                    "Printmenu",     "printcutmenu", "exportcutmenu", "Exitmenu",
                                                    "copytextmenu",  "copycutmenu",  "helpdmenu",   "aboutmenu"};
    for (std::string_view name : kAllowed)
        if (name == menuName) return true;
    return false;
}

}  // namespace elemira
