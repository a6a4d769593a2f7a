#include "files/file_dialogs.h"

#include <QDir>

#include <filesystem>
#include <system_error>

#include "core/context.h"

namespace elemira {
namespace {

using Kind = FileDialogSpec::Kind;

// The folder of the design held, where the user keeps his designs, else his
// home folder; never the program folder, which is read-only once installed.
std::string StartFolder(const AppContext& ctx) {
    const std::string& path = ctx.design.FilePath;
    if (!path.empty() && path != "NONE") {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder.string();
    }
    return QDir::homePath().toStdString();
}

FileDialogSpec SaveSpec(const AppContext& ctx, std::string title, std::string description, std::string pattern,
                        std::string extension) {
    FileDialogSpec spec;
    spec.kind = Kind::Save;
    spec.title = std::move(title);
    spec.filters = {{std::move(description), std::move(pattern)},
                    {"Text files (*.txt)", "*.txt"},
                    {"Any files (*.*)", "*.*"}};
    spec.defaultExtension = std::move(extension);
    spec.initialDirectory = StartFolder(ctx);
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

std::string ShowFileDialog(UserInterface& ui, FileDialogSpec spec) {
    if (spec.initialDirectory.empty()) {
        std::error_code ec;
        spec.initialDirectory = std::filesystem::current_path(ec).string();
    }
    std::string path = ui.ChooseFile(spec);
    const size_t nul = path.find('\0');
    if (nul != std::string::npos) path.resize(nul);
    if (spec.kind == Kind::Save) path = WithDefaultExtension(path, spec.defaultExtension);
    // The desktop dialog refuses a missing file itself; a scripted answer
    // naming one counts as a dialog error.
    std::error_code ec;
    if (spec.mustExist && !path.empty() && !std::filesystem::exists(path, ec)) return {};
    return path;
}

FileDialogSpec SaveCsvDialogSpec(const AppContext& ctx) {
    return SaveSpec(ctx, "Choose a File to export to ...", "CSV files (*.csv)", "*.csv", ".csv");
}

FileDialogSpec SaveDesignDialogSpec(const AppContext& ctx) {
    return SaveSpec(ctx, "Choose a File to save as ...", "Yagi files (*.yag)", "*.yag", ".yag");
}

FileDialogSpec SaveNecDialogSpec(const AppContext& ctx) {
    return SaveSpec(ctx, "Choose a File to export to ...", "Nec files (*.nec)", "*.nec", ".nec");
}

FileDialogSpec OpenDesignDialogSpec(const AppContext& ctx) {
    FileDialogSpec spec;
    spec.kind = Kind::Open;
    spec.title = "Open a Yagi file ...";
    spec.filters = {{"Yagi files (*.yag)", "*.yag"}, {"Text files (*.txt)", "*.txt"}, {"Any files (*.*)", "*.*"}};
    spec.initialDirectory = StartFolder(ctx);
    spec.mustExist = true;
    return spec;
}

std::string SaveCsvDialog(AppContext& ctx, UserInterface& ui) { return ShowFileDialog(ui, SaveCsvDialogSpec(ctx)); }
std::string SaveDesignDialog(AppContext& ctx, UserInterface& ui) {
    return ShowFileDialog(ui, SaveDesignDialogSpec(ctx));
}
std::string OpenDesignDialog(AppContext& ctx, UserInterface& ui) {
    return ShowFileDialog(ui, OpenDesignDialogSpec(ctx));
}
std::string SaveNecDialog(AppContext& ctx, UserInterface& ui) { return ShowFileDialog(ui, SaveNecDialogSpec(ctx)); }

}  // namespace elemira
