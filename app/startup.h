#pragma once
// Start of a run and File New.

#include <string>

namespace elemira {

struct AppContext;
class UserInterface;

// Fixes ProgramDir and WorkDir (and makes WorkDir the current directory),
// removes an options file of an older layout, loads the options, resets the
// design to the empty one and redraws. The second form takes the two folders
// from the caller instead of the executable's location (tests, elemira-cli).
void StartUp(AppContext& ctx, UserInterface& ui);
void StartUp(AppContext& ctx, UserInterface& ui, const std::string& programDir, const std::string& userDataDir);

// File, New: clears the elements, texts, results and the boom correction;
// keeps the match parameters, ScaleDiameter and the efficiency. Asks first when the
// design holds unsaved changes (MayReplaceDesign); the new design counts as
// unsaved.
void NewDesign(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
