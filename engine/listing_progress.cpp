#include "engine/listing_progress.h"

#include <fcntl.h>

#include <algorithm>
#include <utility>
#include <unistd.h>

namespace elemira::engine {

void MarkerCounter::Feed(std::string_view piece) {
    if (marker_.empty()) return;
    std::string text = carry_;
    text.append(piece);
    for (std::size_t at = text.find(marker_); at != std::string::npos; at = text.find(marker_, at + marker_.size()))
        ++count_;
    // Keep just enough of the end to find a marker that the next piece
    // completes; never a whole marker, which was counted already.
    const std::size_t keep = std::min(text.size(), marker_.size() - 1);
    carry_ = text.substr(text.size() - keep);
}

ListingProgress::~ListingProgress() {
    if (fd_ >= 0) close(fd_);
}

int ListingProgress::FinishedFrequencies() {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = pread(fd_, buffer, sizeof buffer, offset_);
            if (n <= 0) break;
            offset_ += n;
            headings_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
    }
    return headings_.Count() > 0 ? headings_.Count() - 1 : 0;
}

}  // namespace elemira::engine
