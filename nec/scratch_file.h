#pragma once
// Files that only the engine and its runner read, in a folder of this
// process's own: the deck of a run is written plainly, neither flushed to
// the disk nor renamed into place. Nobody reads it while it is written (the
// engine starts after it), and after a crash the next run writes it anew;
// flushing it cost a NEC-2 run more than the engine program's own start.

#include <string>
#include <string_view>

namespace elemira {

// Creates or truncates path and writes text; false (errno set) when it
// cannot be written whole.
bool WriteScratchFile(const std::string& path, std::string_view text);

// The whole of a scratch file a solver or its runner wrote; "" when there
// is none (a solver that never started writes nothing).
std::string ReadScratchFile(const std::string& path);

}  // namespace elemira
