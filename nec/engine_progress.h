#pragma once
// The engine program's progress file "sxProgress.txt" in the work folder:
// one line "done total", the frequencies of a sweep finished so far and all
// of them. The engine writes it through a rename while a run of several
// frequencies goes on; the runner reads it between its wait slices.

#include <optional>
#include <string>
#include <string_view>

namespace elemira {

struct EngineProgressValue {
    int done = 0;
    int total = 0;
    bool operator==(const EngineProgressValue&) const = default;
};

// The progress in the file's text; nothing when it is not one line of two
// whole numbers with 0 <= done <= total and total >= 1.
std::optional<EngineProgressValue> ParseEngineProgress(std::string_view text);

// The progress file of workDir (ending in "/", or "" for the current
// folder); nothing when there is none or it cannot be read.
std::optional<EngineProgressValue> ReadEngineProgress(const std::string& workDir);

}  // namespace elemira
