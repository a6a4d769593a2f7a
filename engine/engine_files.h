#pragma once
// The engine program's file work with plain POSIX calls: the engine is
// started once per NEC-2 run, so it stays clear of the C++ streams (their
// locale set-up and growing buffers cost more page faults than its whole
// own work on a short run).

#include <cstddef>
#include <functional>
#include <string_view>

namespace elemira::engine {

// A whole file mapped read-only, for reading the deck in place.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False (errno set) when the file cannot be opened or mapped, is not a
    // regular file (EINVAL: a FIFO would block the reader for ever) or is
    // larger than maxBytes (EFBIG). An empty file maps to an empty text.
    bool Open(const char* path, std::size_t maxBytes);
    std::string_view Text() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

// The longest line ReadLines hands over whole; nec2c's lines are well
// under 200 characters.
inline constexpr std::size_t kMaxLineBytes = 4096;

// Reads the regular file at path from start to end through a fixed buffer,
// handing each line (without its LF) to `line` until it returns false; a
// line longer than kMaxLineBytes is handed cut there, the rest of it
// skipped. The memory used does not grow with the file. False (errno set)
// when the file cannot be opened or read, or is not a regular file.
bool ReadLines(const char* path, const std::function<bool(std::string_view line)>& line);

// True when path can be opened for reading (errno set when not).
bool Readable(const char* path);

// Creates or replaces path with text through a temporary file in the same
// folder renamed over it, so a reader never finds half a file; on failure
// nothing is left behind and an old file stays as it was.
bool WriteFileReplacing(const char* path, std::string_view text);

}  // namespace elemira::engine
