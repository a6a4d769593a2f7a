#include "engine/engine_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text_file_writer.h"

namespace elemira::engine {

MappedFile::~MappedFile() {
    if (mapped_) munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::Open(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ == 0) {
        close(fd);
        return true;
    }
    // Populated at once: one call maps every page of the listing instead
    // of one fault per page as the parser walks it.
    void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    const int error = errno;
    close(fd);
    if (at == MAP_FAILED) {
        size_ = 0;
        errno = error;
        return false;
    }
    data_ = static_cast<const char*>(at);
    mapped_ = true;
    return true;
}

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
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            written = false;
        }
    }
    if (close(fd) != 0) written = false;
    if (written && std::rename(temporary.c_str(), path) == 0) return true;
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}

}  // namespace elemira::engine
