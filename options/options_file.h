#pragma once
// The options file "elemira.opt" in the work folder: 18 lines, one value a
// line, CR LF, first line "NEW OPTIONS". Written only when the options
// dialog is confirmed; read at start-up.

#include <optional>
#include <string>

#include "core/options.h"

namespace elemira {

struct AppContext;

inline constexpr const char* kOptionsFileName = "elemira.opt";
inline constexpr const char* kOptionsMarker = "NEW OPTIONS";

// ctx.WorkDir + "elemira.opt".
std::string OptionsFilePath(const AppContext& ctx);

// Deletes an options file whose first line is not "NEW OPTIONS" (a file of
// an older layout).
void RemoveOldOptionsFile(const AppContext& ctx);

// ctx.options := the options of the file, or the defaults when there is no
// file. A file that ends early, holds a non-number where a number belongs or
// holds a code outside its range gives the defaults as a whole: a record
// read in part would mix two configurations.
void LoadOptions(AppContext& ctx);

// Creates or replaces the file from ctx.options; false when it could not be
// written (the old file then stays as it was).
bool WriteOptionsFile(const AppContext& ctx);

// The file's exact bytes for a set of options.
std::string OptionsFileText(const Options& options);

// The options a file's text holds; nullopt when it is not a complete,
// current-layout file with every code in range.
std::optional<Options> ParseOptionsText(const std::string& text);

// True when every code is one the program knows.
bool OptionsInRange(const Options& options);

}  // namespace elemira
