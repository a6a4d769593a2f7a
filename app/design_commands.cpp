#include "app/design_commands.h"

#include <string>

#include "app/context.h"
#include "app/design_steps.h"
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

bool SaveDesignTo(AppContext& ctx, UserInterface& ui, const std::string& path) {
    if (TooFewElements(ctx, ui)) return false;
    const bool written = !path.empty() && WriteWithTodaysDate(ctx, ui, path);
    ui.RefreshMainWindow();
    return written;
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

namespace {

constexpr const char* kNotDesignFileMessage = "Not a ELEMIRA file try again. ";

std::string CannotReadText(const std::string& path, const std::string& problem) {
    return "Cannot read the design file " + path + ": " + problem;
}

// Reads the file at path into a fresh record and adopts it only when every
// field was read. A file refused says why, with the line and the fault when
// there is one, before the user is asked for another.
DesignReadResult ReadAndAdopt(AppContext& ctx, UserInterface& ui, const std::string& path) {
    Design& held = ctx.design;
    Design fresh = held;
    const DesignReadResult result = ReadDesignFile(path, fresh);
    if (result.status == DesignReadStatus::NotDesignFile) {
        std::string text = kNotDesignFileMessage;
        // A file that begins as a design but goes on past its end.
        if (result.problem != kNotDesignFileProblem) text += "\n" + CannotReadText(path, result.problem);
        ui.Message(text, MessageButtons::Ok, kDefaultTitle);
    } else if (result.status == DesignReadStatus::Damaged) {
        ui.Message(CannotReadText(path, result.problem), MessageButtons::Ok, kDefaultTitle);
    }
    if (!result.Ok()) return result;
    fresh.FilePath = path;
    fresh.Unsaved = false;
    fresh.ScaleDiameter = fresh.ElementDiameter[2];
    // The boom correction was worked out for the design held before.
    ClearBoomCorrection(fresh);
    held = std::move(fresh);
    ForgetSteps(ctx);
    ui.RefreshMainWindow();
    return result;
}

}  // namespace

void OpenDesign(AppContext& ctx, UserInterface& ui) {
    Design& held = ctx.design;
    if (!MayReplaceDesign(held, ui)) return;
    held.MatchType = "";

    for (;;) {
        const std::string path = OpenDesignDialog(ui, DialogStartFolder(ctx.design.FilePath));
        if (path.empty()) break;
        // A file refused, damaged or not a design, is said to be so and
        // brings the dialog back; the held design stays whole.
        if (ReadAndAdopt(ctx, ui, path).Ok()) return;
    }
    held.ScaleDiameter = held.ElementDiameter[2];
}

bool OpenDesignFile(AppContext& ctx, UserInterface& ui, const std::string& path) {
    return ReadAndAdopt(ctx, ui, path).Ok();
}

}  // namespace elemira
