#include "app/import_command.h"

#include <filesystem>

#include "app/context.h"
#include "app/design_steps.h"
#include "core/design_state.h"
#include "core/user_interface.h"
#include "files/file_dialogs.h"

namespace elemira {
namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Reads and adopts one file; a refusal is said. True when imported.
bool ImportOne(AppContext& ctx, UserInterface& ui, const std::string& path) {
    const ImportedFile imported = ImportDesignFile(path);
    if (!imported.result.Ok()) {
        ui.Message(ImportRefusalText(path, *imported.result.refusal), MessageButtons::Ok, kDefaultTitle);
        return false;
    }
    AdoptImportedDesign(ctx, imported, path);
    ui.RefreshMainWindow();
    if (!imported.result.notes.empty()) {
        std::string text = "Imported from the " + std::string(FormatName(imported.format)) + " " + FileName(path) +
                           ". Not kept:";
        for (const std::string& note : imported.result.notes) text += "\n- " + note;
        ui.Message(text, MessageButtons::Ok, kDefaultTitle);
    }
    return true;
}

}  // namespace

void AdoptImportedDesign(AppContext& ctx, const ImportedFile& imported, const std::string& path) {
    ChangeStep step(ctx, "Import " + FileName(path));
    Design& d = ctx.design;
    const Design& read = imported.result.design;
    SetEmptyDesignFields(d);
    d.ElementCount = read.ElementCount;
    for (int i = 1; i <= read.ElementCount && i <= kMaxElements; ++i) {
        d.ElementLength[i] = read.ElementLength[i];
        d.ElementSpacing[i] = read.ElementSpacing[i];
        d.ElementDiameter[i] = read.ElementDiameter[i];
    }
    d.FrequencyMHz = read.FrequencyMHz;
    d.Title = read.Title;
    d.Comments = read.Comments;
    d.Source = std::string(FormatName(imported.format)) + " " + FileName(path);
    d.MatchType = "";
    d.BoomDiameter = 0.0f;
    d.ScaleDiameter = d.ElementDiameter[2];
    d.Unsaved = true;
}

std::string ImportRefusalText(const std::string& path, const ImportRefusal& refusal) {
    return "Cannot import " + FileName(path) + ": " + refusal.Text();
}

void ImportDesign(AppContext& ctx, UserInterface& ui) {
    if (!MayReplaceDesign(ctx.design, ui)) return;
    for (;;) {
        const std::string path = ImportDesignDialog(ui, DialogStartFolder(ctx.design.FilePath));
        if (path.empty() || ImportOne(ctx, ui, path)) return;
    }
}

bool ImportDroppedFile(AppContext& ctx, UserInterface& ui, const std::string& path) {
    if (!MayReplaceDesign(ctx.design, ui)) return false;
    return ImportOne(ctx, ui, path);
}

}  // namespace elemira
