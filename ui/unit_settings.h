#pragma once
// The unit lengths are shown and typed in, and the boom overhang and feed
// gap the cut list was last made with: preferences of this desktop, kept
// with QSettings under the organisation and application names the program
// sets at start (beside its recent files), not in the design or the
// options file, whose format stays as it is. The command-line tool never
// reads them. Without an organisation name (a test run, a tool linking the
// windows) nothing is read or kept, so the user's own preferences are
// never touched by anything but the program itself.

#include "app/context.h"

namespace elemira {

inline constexpr const char* kUnitsSetting = "display/units";          // "m", "mm" or "in"
inline constexpr const char* kOverhangSetting = "cutlist/overhang_m";  // metres
inline constexpr const char* kFeedGapSetting = "cutlist/feedgap_m";    // metres

// Reads the preferences into the context; a missing or unreadable value
// leaves the context's own (metres, no overhang, no gap).
void LoadUnitSettings(AppContext& ctx);

// Keeps the context's unit, overhang and gap for the next start.
void SaveUnitSettings(const AppContext& ctx);

}  // namespace elemira
