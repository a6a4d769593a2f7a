#include "app/design_commands.h"

#include <string>

#include "app/context.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "core/user_interface.h"
#include "files/design_file.h"
#include "files/file_dialogs.h"

namespace elemira {
namespace {

constexpr const char* kNotSaved = " *** ERROR FILE NOT SAVED ";

bool TooFewElements(const AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount > 1) return false;
    ui.Message(kInsufficientData, MessageButtons::Ok, kDefaultTitle);
    return true;
}

// Writes the design to `path` with today's date. The design changes only
// when the file was written.
bool WriteWithTodaysDate(AppContext& ctx, UserInterface& ui, const std::string& path) {
    Design saved = ctx.design;
    saved.FilePath = path;
    saved.LastSaved = TodayText();
    if (!WriteDesignFile(path, saved)) {
        ui.Message(kNotSaved, MessageButtons::Ok, kDefaultTitle);
        return false;
    }
    saved.Unsaved = false;
    ctx.design = std::move(saved);
    return true;
}

}  // namespace

void SaveDesignAs(AppContext& ctx, UserInterface& ui) {
    if (TooFewElements(ctx, ui)) return;
    const std::string path = SaveDesignDialog(ui, DialogStartFolder(ctx.design.FilePath));
    if (!path.empty()) WriteWithTodaysDate(ctx, ui, path);
    ui.RefreshMainWindow();
}

void SaveDesign(AppContext& ctx, UserInterface& ui) {
    if (TooFewElements(ctx, ui)) return;
    if (ctx.design.FilePath == "NONE" || ctx.design.FilePath.empty()) {
        ui.Message("Use Save AS", MessageButtons::Ok, kDefaultTitle);
        return;
    }
    WriteWithTodaysDate(ctx, ui, ctx.design.FilePath);
    ui.RefreshMainWindow();
}

void OpenDesign(AppContext& ctx, UserInterface& ui) {
    Design& held = ctx.design;
    if (!MayReplaceDesign(held, ui)) return;
    held.MatchType = "";

    for (;;) {
        const std::string path = OpenDesignDialog(ui, DialogStartFolder(ctx.design.FilePath));
        if (path.empty()) break;
        Design fresh = held;
        const DesignReadResult result = ReadDesignFile(path, fresh);
        if (result.status == DesignReadStatus::NotDesignFile) {
            ui.Message("Not a ELEMIRA file try again. ", MessageButtons::Ok, kDefaultTitle);
            continue;
        }
        // A damaged file is refused like a cancelled choice: the dialog
        // comes back and the held design stays whole.
        if (!result.Ok()) continue;
        fresh.FilePath = path;
        fresh.Unsaved = false;
        fresh.ScaleDiameter = fresh.ElementDiameter[2];
        held = std::move(fresh);
        ui.RefreshMainWindow();
        return;
    }
    held.ScaleDiameter = held.ElementDiameter[2];
}

}  // namespace elemira
