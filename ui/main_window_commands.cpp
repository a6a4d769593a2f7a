// The one place where the main window's menu items meet their commands.
// Items not listed here are shown disabled.
#include "ui/main_window_commands.h"

#include <map>
#include <string>

#include "core/startup.h"
#include "files/design_commands.h"
#include "plots/basic_calculation.h"
#include "ui/main_window.h"

namespace elemira {

namespace {

// A command that needs only the records and the user interface.
template <void (*Command)(AppContext&, UserInterface&)>
MenuCommand Plain() {
    return [](MainWindow&, AppContext& ctx, UserInterface& ui) { Command(ctx, ui); };
}

}  // namespace

MenuCommand CommandForMenu(std::string_view menuName) {
    static const std::map<std::string, MenuCommand, std::less<>> table = {
        // File
        {"Openmenu", Plain<OpenDesign>()},
        {"Newmenu", Plain<NewDesign>()},
        {"savemenu", Plain<SaveDesign>()},
        {"saveasmenu", Plain<SaveDesignAs>()},
        {"Exitmenu", [](MainWindow& w, AppContext&, UserInterface&) { w.Exitmenu_Click(); }},
        // Edit
        {"addelem", [](MainWindow& w, AppContext&, UserInterface&) { w.addelem_Click(); }},
        {"delelem", [](MainWindow& w, AppContext&, UserInterface&) { w.delelem_Click(); }},
        {"editit", [](MainWindow& w, AppContext&, UserInterface&) { w.editit_Click(); }},
        // Calculate
        {"basicmenu", Plain<BasicCalculation>()},
    };
    const auto it = table.find(menuName);
    return it == table.end() ? MenuCommand() : it->second;
}

}  // namespace elemira
