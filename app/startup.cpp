/*
 * Sets up the context at start (folders, options, the empty design) and resets the design on File
 * New.
 */
#include "app/startup.h"

#include "app/context.h"
#include "app/design_steps.h"
#include "core/design_state.h"
#include "core/program_dir.h"
#include "core/user_interface.h"
#include "options/options_file.h"

namespace elemira {

void StartUp(AppContext& ctx, UserInterface& ui, const std::string& programDir, const std::string& userDataDir) {
    const ProgramDirs dirs = SetUpProgramDirs(programDir, userDataDir);
    ctx.ProgramDir = dirs.ProgramDir;
    ctx.WorkDir = dirs.WorkDir;
    // The old file is removed first, from the same WorkDir that LoadOptions reads.
    RemoveOldOptionsFile(ctx.WorkDir);
    ctx.options = LoadOptions(ctx.WorkDir);
    ctx.design = StartUpDesign();
    ui.RefreshMainWindow();
}

// The two folders come from the executable's location and the user data folder.
void StartUp(AppContext& ctx, UserInterface& ui) { StartUp(ctx, ui, ExecutableDir(), UserDataDir()); }

void NewDesign(AppContext& ctx, UserInterface& ui) {
    // When the user declines to replace the design, nothing changes and nothing is redrawn.
    if (!MayReplaceDesign(ctx.design, ui)) return;
    Design& d = ctx.design;
    SetEmptyDesignFields(d);
    ClearBoomCorrection(d);
    d.Unsaved = true;
    // The match type is cleared here even though the other match parameters are kept.
    d.MatchType = "";
    // The recorded steps belonged to the replaced design, so the history drops them.
    ForgetSteps(ctx);
    ui.RefreshMainWindow();
}

}  // namespace elemira
