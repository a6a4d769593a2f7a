// The menu tree of the main window: control names and captions with their
// accelerators. What each item runs is looked up in main_window_commands.cpp.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>
#include <vector>

#include "ui/main_window.h"
#include "ui/main_window_commands.h"

namespace elemira {

namespace {

struct MenuEntry {
    MenuEntry() = default;
    MenuEntry(const char* n, const char* c, std::vector<MenuEntry> sub = {})
        : name(n), caption(c), items(std::move(sub)) {}
    const char* name = nullptr;  // nullptr: a separator
    const char* caption = nullptr;
    std::vector<MenuEntry> items;  // a submenu when not empty
};

const MenuEntry kSeparator{};

const std::vector<MenuEntry>& MenuTree() {
    static const std::vector<MenuEntry> tree = {
        {"Filemenu",
         "&File",
         {{"Openmenu", "&Open"},
          {"Newmenu", "&New"},
          {"savemenu", "&Save"},
          {"saveasmenu", "Save &As"},
          {"importmenu", "&Import…"},
          {"exportit", "&Export"},
          {"exportasmenu", "Expor&t As…"},
          {"comparemenu", "Compare &With…"},
          {"stopcomparemenu", "Stop Co&mparing"},
          {"Printmenu", "&Print"},
          {"printcutmenu", "Print C&ut List"},
          {"exportcutmenu", "Export Cut &List (CSV)"},
          kSeparator,
          {"Exitmenu", "E&xit"}}},
        {"Editmenu",
         "&Edit",
         {{"undomenu", "&Undo"},
          {"redomenu", "&Redo"},
          kSeparator,
          {"addelem", "&Add Element"},
          {"delelem", "&Delete Element"},
          {"editit", "&Edit Selected"},
          kSeparator,
          {"copytextmenu", "&CopyText"},
          {"copycutmenu", "Copy C&ut List"}}},
        {"Calclulatemenu",
         "&Calculate",
         {{"basicmenu", "&Basic"},
          {"patternmenu", "&Pattern"},
          {"Sweepmenu", "&Sweep"},
          {"overallmenu", "&Overall"},
          {"sensmenu", "Se&nsitivity"},
          {"tolmenu", "&Tolerance"},
          {"stackmenu", "Stac&king…"},
          {"automenu",
           "&Auto Optimise",
           {{"gainmenu", "&Gain"},
            {"fbmenu", "&Front to Back"},
            {"slmenu", "&Pattern"},
            {"resmenu", "&Resonate"},
            {"wholebeammenu", "&Whole Beam\u2026"}}}}},
        {"Toolboxmenu",
         "&Toolbox",
         {{"matchmenu",
           "&Match",
           {{"gammamenu", "&Gamma", {{"gammanocmenu", "Gamma &No C"}, {"GAMMAWCmenu", "&Gamma With C"}}},
            {"teemenu", "&Tee", {{"teenocmenu", "Tee &No C"}, {"Teewcmenu", "&Tee With C"}}},
            {"foldedmatchmenu", "&Folded"},
            {"hairmenu", "&Hairpin"},
            {"omegamenu", "&Omega"},
            {"lmatchmenu", "Discrete &L"},
            {"CMatchmenu", "Discrete &C"},
            kSeparator,
            {"Nomatchmenu", "&Direct Connection"}}},
          {"scalemenu", "&Scale"},
          {"effectivemenu",
           "&Effective",
           {{"rectangularmenu", "&Rectangular"}, {"lshapedmenu", "&Lshaped"}, {"foldedeffmenu", "&Folded"}}},
          {"boommenu", "&Boom"},
          {"convmenu", "&Convergence Test"},
          kSeparator,
          {"optionmenu", "&Options"}}},
        {"helpmenu", "&Help", {{"helpdmenu", "&Help"}, kSeparator, {"aboutmenu", "&About"}}},
    };
    return tree;
}

void AddItems(MainWindow& window, QMenu* menu, const std::vector<MenuEntry>& items) {
    for (const MenuEntry& entry : items) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        if (!entry.items.empty()) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(entry.caption));
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            AddItems(window, sub, entry.items);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(entry.name);
        MenuCommand command = CommandForMenu(entry.name);
        action->setEnabled(static_cast<bool>(command));
        const bool duringRun = MenuAllowedDuringEngineRun(entry.name);
        if (command)
            QObject::connect(action, &QAction::triggered, &window, [&window, command, duringRun] {
                window.RunCommand([&] { command(window, window.Context(), window.Ui()); }, duringRun);
            });
    }
}

}  // namespace

void MainWindow::BuildMenus() {
    for (const MenuEntry& top : MenuTree()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(top.name);
        AddItems(*this, menu, top.items);
    }
}

}  // namespace elemira
