#pragma once
// Writing a whole text file so that a failure never destroys the old one:
// the bytes go to a temporary file beside the target, which then replaces
// the target in one rename.

#include <string>

namespace elemira {

// Name of the temporary file used while `path` is written.
std::string TemporaryPathFor(const std::string& path);

// Writes `bytes` to `path`, replacing any file there. On failure the old
// file is untouched, the temporary file is removed and false is returned.
bool WriteTextFile(const std::string& path, const std::string& bytes);

}  // namespace elemira
