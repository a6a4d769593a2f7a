#pragma once
// How far a running nec2c has got: it prints a "FREQUENCY :" heading as it
// starts each frequency of the FR card, so the headings in its listing so
// far, less the one it is working on, are the frequencies it has finished.
// The listing grows while the solver writes; only the new part is read.

#include <cstdint>
#include <string>
#include <string_view>

namespace elemira::engine {

// Counts a marker in text fed in pieces, including a marker cut in two
// between pieces.
class MarkerCounter {
public:
    explicit MarkerCounter(std::string_view marker) : marker_(marker) {}
    void Feed(std::string_view piece);
    int Count() const { return count_; }

private:
    std::string marker_;
    std::string carry_;  // the end of the last piece, shorter than the marker
    int count_ = 0;
};

class ListingProgress {
public:
    explicit ListingProgress(std::string path) : path_(std::move(path)) {}
    ~ListingProgress();
    ListingProgress(const ListingProgress&) = delete;
    ListingProgress& operator=(const ListingProgress&) = delete;

    // Frequencies finished so far, reading what the solver has added since
    // the last call. A listing not yet created counts as none.
    int FinishedFrequencies();

private:
    std::string path_;
    int fd_ = -1;
    std::int64_t offset_ = 0;
    MarkerCounter headings_{"FREQUENCY :"};
};

}  // namespace elemira::engine
