#pragma once
// The standard open and save dialogs of the program: one general routine and
// four entry points with the title, filters and default extension of each
// use. Every one returns the chosen full path, or "" after Cancel, closing
// the dialog or any dialog error.

#include <string>

#include "core/user_interface.h"

namespace elemira {

struct AppContext;

// Shows the dialog `spec` describes. An empty initial directory means the
// current directory. The answer is cut at a NUL character, and a save
// dialog's default extension is added to a name typed without one. With
// mustExist, a name of a file that does not exist gives "".
std::string ShowFileDialog(UserInterface& ui, FileDialogSpec spec);

// `path` with `defaultExtension` (".yag") appended when its file name has no
// extension of its own; "" stays "".
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension);

// The descriptions the entry points show; all open in the folder of the
// design's file, or in the user's home folder when the design has none (or
// its folder is gone).
FileDialogSpec SaveCsvDialogSpec(const AppContext& ctx);
FileDialogSpec SaveDesignDialogSpec(const AppContext& ctx);
FileDialogSpec OpenDesignDialogSpec(const AppContext& ctx);
FileDialogSpec SaveNecDialogSpec(const AppContext& ctx);

// CSV export of plot data and of the convergence test.
std::string SaveCsvDialog(AppContext& ctx, UserInterface& ui);
// File, Save As.
std::string SaveDesignDialog(AppContext& ctx, UserInterface& ui);
// File, Open: the file must exist.
std::string OpenDesignDialog(AppContext& ctx, UserInterface& ui);
// File, Export of the NEC-2 deck.
std::string SaveNecDialog(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
