#pragma once
// The standard open and save dialogs of the program: one general routine and
// four entry points with the title, filters and default extension of each
// use. Every one returns the chosen full path, or "" after Cancel, closing
// the dialog or any dialog error.

#include <string>

#include "core/user_interface.h"

namespace elemira {

// Shows the dialog `spec` describes. An empty initial directory means the
// current directory. The answer is cut at a NUL character, and a save
// dialog's default extension is added to a name typed without one. With
// mustExist, a name of a file that does not exist gives "".
std::string ShowFileDialog(UserInterface& ui, FileDialogSpec spec);

// `path` with `defaultExtension` (".yag") appended when its file name has no
// extension of its own; "" stays "".
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension);

// The folder a dialog opens in: the folder of the design's file, or the
// user's home folder when the design has none (or its folder is gone); never
// the program folder, which is read-only once installed.
std::string DialogStartFolder(const std::string& designFilePath);

// The descriptions the entry points show; each opens in folder.
FileDialogSpec SaveCsvDialogSpec(const std::string& folder);
FileDialogSpec SaveDesignDialogSpec(const std::string& folder);
FileDialogSpec OpenDesignDialogSpec(const std::string& folder);
FileDialogSpec SaveNecDialogSpec(const std::string& folder);
// A picture of a plot or of the match diagram: PNG or SVG by the extension
// chosen, PNG when the name has none.
FileDialogSpec SavePictureDialogSpec(const std::string& folder);

// File, Import: MMANA-GAL files, NEC-2 decks, yagiuda input files (which
// have no extension of their own), any file; the file must exist.
FileDialogSpec ImportDesignDialogSpec(const std::string& folder);
// File, Export As: one filter a format, in the order of DesignFormat (MMANA-GAL,
// NEC-2, yagiuda), each adding its own extension (".maa", ".nec", none).
FileDialogSpec ExportDesignDialogSpec(const std::string& folder);

// ShowFileDialog that also tells which filter was chosen; a save dialog adds
// the chosen filter's extension to a name typed without one.
ChosenFile ShowFileDialogWithFilter(UserInterface& ui, FileDialogSpec spec);

// CSV export of plot data and of the convergence test.
std::string SaveCsvDialog(UserInterface& ui, const std::string& folder);
// File, Save As.
std::string SaveDesignDialog(UserInterface& ui, const std::string& folder);
// File, Open: the file must exist.
std::string OpenDesignDialog(UserInterface& ui, const std::string& folder);
// File, Export of the NEC-2 deck.
std::string SaveNecDialog(UserInterface& ui, const std::string& folder);
// File, Import.
std::string ImportDesignDialog(UserInterface& ui, const std::string& folder);
// File, Export As: the path and the filter chosen.
ChosenFile ExportDesignDialog(UserInterface& ui, const std::string& folder);
// File, Save Picture of the plot and matcher windows.
std::string SavePictureDialog(UserInterface& ui, const std::string& folder);

}  // namespace elemira
