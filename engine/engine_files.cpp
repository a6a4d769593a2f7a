/*
 * Reads and writes the engine's files with plain POSIX calls. OpenRegular is shared by
 * MappedFile::Open and ReadLines, so both refuse anything that is not a regular file without ever
 * blocking on the open. A deck is mapped whole, while a listing is streamed through one fixed
 * buffer with each line capped at kMaxLineBytes. WriteFileReplacing writes a temporary file and
 * renames it over the target. On each failure path errno is saved before cleanup calls and
 * restored afterwards, so a caller can still report the first error.
 */
#include "engine/engine_files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text_file_writer.h"

namespace elemira::engine {

MappedFile::~MappedFile() {
    // An empty or failed file is never mapped, so only a real mapping is unmapped.
    if (mapped_) munmap(const_cast<char*>(data_), size_);
}

namespace {

// Opens path for reading without waiting on it (a FIFO with no writer would
// block the open for ever), and keeps it only when it is a regular file.
int OpenRegular(const char* path, struct stat& info) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    // The error is kept aside because close may overwrite errno.
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    if (error == 0) return fd;
    close(fd);
    errno = error;
    return -1;
}

}  // namespace

bool MappedFile::Open(const char* path, std::size_t maxBytes) {
    struct stat info {};
    const int fd = OpenRegular(path, info);
    if (fd < 0) return false;
    // The size is compared as 64 bits, so a file beyond size_t's range still fails with EFBIG
    // instead of being cut short.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        errno = EFBIG;
        return false;
    }
    size_ = static_cast<std::size_t>(info.st_size);
    // A zero-length mmap fails with EINVAL, so an empty file succeeds without a mapping and Text()
    // is an empty view.
    if (size_ == 0) {
        close(fd);
        return true;
    }
    void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    // errno is read before close can change it; the mapping stays valid after the descriptor is
    // closed.
    const int error = errno;
    close(fd);
    if (at == MAP_FAILED) {
        // The size is cleared so a failed Open still leaves Text() empty.
        size_ = 0;
        errno = error;
        return false;
    }
    data_ = static_cast<const char*>(at);
    mapped_ = true;
    return true;
}

bool ReadLines(const char* path, const std::function<bool(std::string_view line)>& line) {
    struct stat info {};
    const int fd = OpenRegular(path, info);
    if (fd < 0) return false;
    std::string pending;  // the line read so far, at most kMaxLineBytes
    bool skipping = false;  // the rest of a line too long to keep
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        std::string_view rest(buffer, static_cast<std::size_t>(n));
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view piece = rest.substr(0, end);
            if (!skipping) {
                // pending never grows past kMaxLineBytes, so the subtraction cannot wrap. For
                // example, 4090 bytes kept plus a 20-byte piece with no LF appends only 6 bytes,
                // which reaches the cap and turns skipping on until the next LF.
                pending.append(piece.substr(0, kMaxLineBytes - pending.size()));
                if (pending.size() == kMaxLineBytes && end == std::string_view::npos) skipping = true;
            }
            if (end == std::string_view::npos) break;
            // The LF is consumed, which ends any line being skipped.
            rest.remove_prefix(end + 1);
            skipping = false;
            // A callback returning false stops early, and that still counts as success.
            if (!line(pending)) {
                close(fd);
                return true;
            }
            pending.clear();
        }
    }
    close(fd);
    // A last line without an LF is still handed over. A file ending in LF hands over nothing
    // extra.
    if (!pending.empty()) (void)line(pending);
    return true;
}

// Unlike OpenRegular, this is a plain open with no regular-file check.
bool Readable(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool WriteFileReplacing(const char* path, std::string_view text) {
    const std::string temporary = TemporaryPathFor(path);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    // Short writes are continued from where they stopped. A write of 0 counts as failure so the
    // loop cannot spin.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            written = false;
        }
    }
    // close can report a delayed write error, so its failure spoils the file too.
    if (close(fd) != 0) written = false;
    if (written && std::rename(temporary.c_str(), path) == 0) return true;
    // errno is saved first, since unlink may change it.
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}

}  // namespace elemira::engine
