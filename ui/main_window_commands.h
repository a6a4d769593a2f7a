#pragma once
// Which command each menu item of the main window runs. One table, so the
// commands of later work are wired in one place; an item without a command
// is shown disabled.

#include <functional>
#include <string_view>

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

class MainWindow;

using MenuCommand = std::function<void(MainWindow&, AppContext&, UserInterface&)>;

// The command of the menu item with this control name ("Openmenu"), or an
// empty function when the command is not available.
MenuCommand CommandForMenu(std::string_view menuName);

// True for the items that may run while a NEC-2 engine run is in progress:
// they neither change the design nor start a calculation (saving, printing,
// copying, help, and File Exit, which keeps its own question). Every other
// item is refused then, so a run's results land in the design it started on.
bool MenuAllowedDuringEngineRun(std::string_view menuName);

}  // namespace elemira
