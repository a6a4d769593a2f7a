#pragma once

namespace elemira {

inline constexpr const char* kProgramName = "Elemira";
inline constexpr const char* kProgramVersion = "5.0";
// Window caption of the main window.
inline constexpr const char* kMainCaption = "Elemira version 5.0";

// The "NEW OPTIONS"-style markers and other fixed texts live beside their files.
const char* ProgramTitle();

}  // namespace elemira
