#pragma once
// Which command each menu item of the main window runs. One table, so the
// commands of later work are wired in one place; an item without a command
// is shown disabled.

#include <functional>
#include <string_view>

#include "core/context.h"
#include "core/user_interface.h"

namespace elemira {

class MainWindow;

using MenuCommand = std::function<void(MainWindow&, AppContext&, UserInterface&)>;

// The command of the menu item with this control name ("Openmenu"), or an
// empty function when the command is not available.
MenuCommand CommandForMenu(std::string_view menuName);

}  // namespace elemira
