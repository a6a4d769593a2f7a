#pragma once
// Help, Help: the help text "EL50HLP.txt" kept beside the programs.

#include <optional>
#include <string>

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

inline constexpr const char* kHelpFileName = "EL50HLP.txt";

// The help file's lines in order, each followed by one "\n" (a last line
// without a line end gets one too; a CR before a line end is dropped, so a
// file written on Windows reads the same). The bytes are the file's own
// single-byte characters. A file that is missing or cannot be read gets a
// message naming it, and nothing is returned, so no window opens.
std::optional<std::string> LoadHelpText(const AppContext& ctx, UserInterface& ui);

}  // namespace elemira
