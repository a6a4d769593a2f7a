#include "files/file_dialogs.h"


#include <cstdlib>
#include <filesystem>
#include <system_error>


namespace elemira {

std::string DialogStartFolder(const std::string& path) {
    if (!path.empty() && path != "NONE") {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder.string();
    }
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] != '\0' ? std::string(home) : std::string("/");
}
namespace {

using Kind = FileDialogSpec::Kind;

FileDialogSpec SaveSpec(const std::string& folder, std::string title, std::string description, std::string pattern,
                        std::string extension) {
    FileDialogSpec spec;
    spec.kind = Kind::Save;
    spec.title = std::move(title);
    spec.filters = {{std::move(description), std::move(pattern)},
                    {"Text files (*.txt)", "*.txt"},
                    {"Any files (*.*)", "*.*"}};
    spec.defaultExtension = std::move(extension);
    spec.initialDirectory = folder;
    spec.overwritePrompt = true;
    return spec;
}

}  // namespace

std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension) {
    if (path.empty() || defaultExtension.empty()) return path;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + defaultExtension;
}

ChosenFile ShowFileDialogWithFilter(UserInterface& ui, FileDialogSpec spec) {
    if (spec.initialDirectory.empty()) {
        std::error_code ec;
        spec.initialDirectory = std::filesystem::current_path(ec).string();
    }
    ChosenFile chosen = ui.ChooseFileWithFilter(spec);
    std::string& path = chosen.path;
    const size_t nul = path.find('\0');
    if (nul != std::string::npos) path.resize(nul);
    if (chosen.filter < 0 || chosen.filter >= static_cast<int>(spec.filters.size())) chosen.filter = -1;
    if (spec.kind == Kind::Save) {
        const bool perFilter = chosen.filter >= 0 && chosen.filter < static_cast<int>(spec.filterExtensions.size());
        path = WithDefaultExtension(path, perFilter ? spec.filterExtensions[chosen.filter] : spec.defaultExtension);
    }
    // The desktop dialog refuses a missing file itself; a scripted answer
    // naming one counts as a dialog error.
    std::error_code ec;
    if (spec.mustExist && !path.empty() && !std::filesystem::exists(path, ec)) return {};
    return chosen;
}

std::string ShowFileDialog(UserInterface& ui, FileDialogSpec spec) {
    return ShowFileDialogWithFilter(ui, std::move(spec)).path;
}

FileDialogSpec SaveCsvDialogSpec(const std::string& folder) {
    return SaveSpec(folder, "Choose a File to export to ...", "CSV files (*.csv)", "*.csv", ".csv");
}

FileDialogSpec SaveDesignDialogSpec(const std::string& folder) {
    return SaveSpec(folder, "Choose a File to save as ...", "Yagi files (*.yag)", "*.yag", ".yag");
}

FileDialogSpec SaveNecDialogSpec(const std::string& folder) {
    return SaveSpec(folder, "Choose a File to export to ...", "Nec files (*.nec)", "*.nec", ".nec");
}

FileDialogSpec SavePictureDialogSpec(const std::string& folder) {
    FileDialogSpec spec = SaveSpec(folder, "Choose a File to save the picture as ...", "PNG pictures (*.png)", "*.png",
                                   ".png");
    spec.filters = {{"PNG pictures (*.png)", "*.png"}, {"SVG drawings (*.svg)", "*.svg"}, {"Any files (*.*)", "*.*"}};
    return spec;
}

FileDialogSpec OpenDesignDialogSpec(const std::string& folder) {
    FileDialogSpec spec;
    spec.kind = Kind::Open;
    spec.title = "Open a Yagi file ...";
    spec.filters = {{"Yagi files (*.yag)", "*.yag"}, {"Text files (*.txt)", "*.txt"}, {"Any files (*.*)", "*.*"}};
    spec.initialDirectory = folder;
    spec.mustExist = true;
    return spec;
}

FileDialogSpec ImportDesignDialogSpec(const std::string& folder) {
    FileDialogSpec spec;
    spec.kind = Kind::Open;
    spec.title = "Import a design ...";
    spec.filters = {{"MMANA-GAL files (*.maa)", "*.maa"},
                    {"NEC-2 decks (*.nec)", "*.nec"},
                    {"yagiuda input files (*)", "*"},
                    {"Any files (*.*)", "*.*"}};
    spec.initialDirectory = folder;
    spec.mustExist = true;
    return spec;
}

FileDialogSpec ExportDesignDialogSpec(const std::string& folder) {
    FileDialogSpec spec = SaveSpec(folder, "Export the design as ...", "MMANA-GAL files (*.maa)", "*.maa", ".maa");
    spec.filters = {{"MMANA-GAL files (*.maa)", "*.maa"},
                    {"NEC-2 decks (*.nec)", "*.nec"},
                    {"yagiuda input files (*)", "*"}};
    spec.filterExtensions = {".maa", ".nec", ""};
    // The extension comes with the filter; without one known, none is added.
    spec.defaultExtension = "";
    return spec;
}

std::string ImportDesignDialog(UserInterface& ui, const std::string& folder) {
    return ShowFileDialog(ui, ImportDesignDialogSpec(folder));
}
ChosenFile ExportDesignDialog(UserInterface& ui, const std::string& folder) {
    return ShowFileDialogWithFilter(ui, ExportDesignDialogSpec(folder));
}

std::string SaveCsvDialog(UserInterface& ui, const std::string& folder) { return ShowFileDialog(ui, SaveCsvDialogSpec(folder)); }
std::string SaveDesignDialog(UserInterface& ui, const std::string& folder) {
    return ShowFileDialog(ui, SaveDesignDialogSpec(folder));
}
std::string OpenDesignDialog(UserInterface& ui, const std::string& folder) {
    return ShowFileDialog(ui, OpenDesignDialogSpec(folder));
}
std::string SaveNecDialog(UserInterface& ui, const std::string& folder) { return ShowFileDialog(ui, SaveNecDialogSpec(folder)); }
std::string SavePictureDialog(UserInterface& ui, const std::string& folder) {
    return ShowFileDialog(ui, SavePictureDialogSpec(folder));
}

}  // namespace elemira
