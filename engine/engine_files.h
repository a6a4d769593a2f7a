#pragma once
// The engine program's file work with plain POSIX calls: the engine is
// started once per NEC-2 run, so it stays clear of the C++ streams (their
// locale set-up and growing buffers cost more page faults than its whole
// own work on a short run).

#include <cstddef>
#include <string_view>

namespace elemira::engine {

// A whole file mapped read-only, for reading nec2c's listing in place.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False (errno set) when the file cannot be opened or mapped. An empty
    // file maps to an empty text.
    bool Open(const char* path);
    std::string_view Text() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

// True when path can be opened for reading (errno set when not).
bool Readable(const char* path);

// Creates or replaces path with text through a temporary file in the same
// folder renamed over it, so a reader never finds half a file; on failure
// nothing is left behind and an old file stays as it was.
bool WriteFileReplacing(const char* path, std::string_view text);

}  // namespace elemira::engine
