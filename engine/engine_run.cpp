#include "engine/engine_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_files.h"
#include "engine/frequency_card.h"
#include "engine/listing_progress.h"
#include "engine/solver_process.h"
#include "nec/engine_exit_codes.h"
#include "nec/engine_runner.h"
#include "nec/nec2c_output.h"
#include "nec/nec_design_checks.h"
#include "core/result_series.h"

namespace elemira::engine {

namespace {

constexpr const char* kSolver = "nec2c";
// How often a running sweep's progress is looked at; a solver's end wakes
// the engine at once.
constexpr int kProgressTickMs = 250;

int Fail(int code, const std::string& detail) {
    std::fprintf(stderr, "trxnec2: %s", EngineExitCodeText(code));
    if (!detail.empty()) std::fprintf(stderr, ": %s", detail.c_str());
    std::fputc('\n', stderr);
    return code;
}

// nec2c ends its listing with the reason when it refuses a card
// ("GEOMETRY DATA CARD ERROR", followed by the card); that line helps the
// user more than a number, and more than the echo of the card after it.
// Without one, the last line of the listing. Read line by line: a listing
// of any size costs one line of memory.
std::string SolverComplaint(const std::string& listingPath) {
    std::string last;
    std::string error;
    (void)ReadLines(listingPath.c_str(), [&](std::string_view line) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        const auto first = line.find_first_not_of(' ');
        if (first == std::string_view::npos) return true;
        line.remove_prefix(first);
        if (line.find("ERROR") != std::string_view::npos) {
            error = line;
            return false;
        }
        last = line;
        return true;
    });
    return error.empty() ? last : error;
}

// The largest deck the program writes: 241 directions of a pattern cut at
// one frequency, or the two directions at each of a sweep's 51. A deck
// asking for more (a hand-made RP card of a million directions) would keep
// nec2c computing and writing for hours.
constexpr std::size_t kMostDirections = kPatternPoints;
constexpr std::size_t kMostFrequencies = kMaxSweepPoints;
// The program's decks are a few kilobytes.
constexpr std::size_t kMostDeckBytes = 1 << 20;

// Why the engine does not hand the deck to nec2c, or "" when it does.
std::string DeckRefusal(const NecDeckShape& asked) {
    if (asked.shape.gainsPerFrequency > kMostDirections)
        return "the deck asks for " + std::to_string(asked.shape.gainsPerFrequency) +
               " directions at each frequency, more than the " + std::to_string(kMostDirections) +
               " the engine runs";
    if (asked.shape.frequencies > kMostFrequencies)
        return "the deck asks for " + std::to_string(asked.shape.frequencies) + " frequencies, more than the " +
               std::to_string(kMostFrequencies) + " the engine runs";
    // nec2c spins without end on a negative frequency.
    for (double mhz : {asked.lowestMHz, asked.highestMHz})
        if (auto problem = NecFrequencyProblem(mhz)) return "the deck's FR card: " + *problem;
    return "";
}

// One nec2c process: its deck and listing (relative to the folder) and the
// frequencies it solves.
struct Part {
    std::string deck;
    std::string listing;
    int frequencies = 0;
    SolverStart start;
    SolverRun run;
    bool ended = false;
    bool killedByEngine = false;  // stopped because another part failed
    int doneFd = -1;              // pidfd: readable once the solver has ended
    std::unique_ptr<ListingProgress> progress;
};

bool Failed(const SolverRun& run) { return !run.started || !run.exited || run.exitStatus != 0; }

// Removes what a run leaves in the folder besides the deck and the results,
// however it ends: before the run all of it, after the run all but the
// listings when they are to be kept.
class WorkingFiles {
public:
    WorkingFiles(const std::string& folder, bool keepListings) : folder_(folder), keepListings_(keepListings) {
        Remove();
    }
    ~WorkingFiles() {
        if (keepListings_)
            std::remove((folder_ + kEngineProgress).c_str());
        else
            Remove();
    }
    WorkingFiles(const WorkingFiles&) = delete;
    WorkingFiles& operator=(const WorkingFiles&) = delete;

    void Remove() const {
        std::remove((folder_ + kEngineListing).c_str());
        std::remove((folder_ + kEngineProgress).c_str());
        // The slices' folder holds only files the engine named itself.
        const std::string slices = folder_ + kEngineSliceFolder;
        for (int k = 1;; ++k) {
            const std::string stem = slices + "/" + std::to_string(k);
            const bool deck = std::remove((stem + ".nec").c_str()) == 0;
            const bool listing = std::remove((stem + ".out").c_str()) == 0;
            if (!deck && !listing) break;
        }
        rmdir(slices.c_str());
    }

private:
    std::string folder_;
    bool keepListings_;
};

void WriteProgress(const std::string& path, int done, int total) {
    const std::string line = std::to_string(done) + " " + std::to_string(total) + "\n";
    // Progress is a courtesy: a folder that refuses it fails the results
    // file later, with the right message.
    (void)WriteFileReplacing(path.c_str(), line);
}

// Starts every part at once; stops at the first that cannot start.
bool StartAll(const std::string& folder, std::vector<Part>& parts) {
    for (Part& part : parts) {
        std::remove((folder + part.listing).c_str());
        part.start = StartSolver(kSolver, {"-i", part.deck, "-o", part.listing}, folder);
        if (part.start.pid == 0) {
            part.run.startError = part.start.startError;
            part.ended = true;
            return false;
        }
        part.doneFd = static_cast<int>(syscall(SYS_pidfd_open, part.start.pid, 0));
        part.progress = std::make_unique<ListingProgress>(folder + part.listing);
    }
    return true;
}

void KillRunning(std::vector<Part>& parts) {
    for (Part& part : parts) {
        if (part.start.pid == 0 || part.ended) continue;
        kill(part.start.pid, SIGKILL);
        part.killedByEngine = true;
    }
}

// Reaps every part that has ended; true when one has failed.
bool ReapEnded(std::vector<Part>& parts) {
    bool failed = false;
    for (Part& part : parts) {
        if (part.start.pid == 0 || part.ended) continue;
        int status = 0;
        pid_t got = 0;
        do {
            got = waitpid(part.start.pid, &status, WNOHANG);
        } while (got < 0 && errno == EINTR);
        if (got == 0) continue;
        part.ended = true;
        part.run = got > 0 ? EndedRun(status) : SolverRun{true, 0, false, 0};
        if (part.doneFd >= 0) close(part.doneFd);
        part.doneFd = -1;
        if (Failed(part.run)) failed = true;
    }
    return failed;
}

// Waits for every part, writing the progress of a run of several
// frequencies as it goes. A part that fails ends the others: its error is
// the run's, and the rest of the sweep is of no use.
void WaitAll(std::vector<Part>& parts, const std::string& progressPath, int total) {
    int shown = -1;
    for (;;) {
        if (ReapEnded(parts)) KillRunning(parts);
        bool running = false;
        std::vector<pollfd> fds;
        int done = 0;
        for (Part& part : parts) {
            if (part.start.pid == 0) continue;
            if (part.ended) {
                done += Failed(part.run) ? 0 : part.frequencies;
                continue;
            }
            running = true;
            done += std::min(part.progress->FinishedFrequencies(), part.frequencies);
            if (part.doneFd >= 0) fds.push_back({part.doneFd, POLLIN, 0});
        }
        if (total > 1 && done != shown) {
            WriteProgress(progressPath, done, total);
            shown = done;
        }
        if (!running) return;
        // Without pidfds (an old kernel), look again after a short while.
        if (fds.size() == 0 || poll(fds.data(), fds.size(), kProgressTickMs) < 0) usleep(20000);
    }
}

// The run's failure, from the first part in frequency order that failed on
// its own; kEngineOk when none did.
int PartFailure(const Part& part, const std::string& listingPath, bool haveListing) {
    const SolverRun& run = part.run;
    if (!run.started) {
        const int code = (run.startError == ENOENT || run.startError == EACCES || run.startError == ENOTDIR)
                             ? kEngineSolverMissing
                             : kEngineSolverFailed;
        return Fail(code, std::strerror(run.startError));
    }
    if (!run.exited) return Fail(kEngineSolverFailed, "nec2c was killed");
    if (run.exitStatus != 0)
        return Fail(kEngineSolverFailed, "exit status " + std::to_string(run.exitStatus) +
                                             (haveListing ? ", " + SolverComplaint(listingPath) : std::string()));
    if (!haveListing) return Fail(kEngineOutputUnknown, "nec2c wrote no listing");
    return kEngineOk;
}

}  // namespace

bool KeepListingsAsked() { return std::getenv("ELEMIRA_ENGINE_KEEP_LISTINGS") != nullptr; }

int RunEngine(const std::string& folder, int solvers, bool keepListings) {
    const std::string resultsPath = folder + kEngineResults;
    // A failed run must never leave results behind that look like its own.
    std::remove(resultsPath.c_str());
    const WorkingFiles workingFiles(folder, keepListings);

    MappedFile deckFile;
    if (!deckFile.Open((folder + kEngineDeck).c_str(), kMostDeckBytes)) {
        const char* why = errno == EINVAL  ? "not a regular file"
                          : errno == EFBIG ? "larger than any deck the program writes"
                                           : std::strerror(errno);
        return Fail(kEngineNoDeck, why);
    }
    // The listing must answer exactly what the deck asks: no more
    // frequencies or directions are read than the deck's cards name.
    const NecDeckShape asked = DeckListingShape(deckFile.Text());
    if (!asked.status) return Fail(kEngineSolverFailed, asked.status.message);
    if (const std::string refusal = DeckRefusal(asked); !refusal.empty()) return Fail(kEngineDeckRefused, refusal);
    const std::optional<FrequencyCard> card = SplittableFrequencyCard(deckFile.Text());
    const int total = card ? card->count : 1;

    std::vector<Part> parts;
    const std::vector<FrequencySlice> slices = SliceFrequencies(total, card ? solvers : 1);
    if (slices.size() <= 1) {
        // One solver on the deck as it is.
        parts.resize(1);
        parts[0].deck = kEngineDeck;
        parts[0].listing = kEngineListing;
        parts[0].frequencies = total;
    } else {
        const std::string sliceFolder = folder + kEngineSliceFolder;
        if (mkdir(sliceFolder.c_str(), 0755) != 0 && errno != EEXIST)
            return Fail(kEngineCannotWrite, sliceFolder + ": " + std::strerror(errno));
        parts.resize(slices.size());
        for (std::size_t k = 0; k < slices.size(); ++k) {
            const std::string stem = std::string(kEngineSliceFolder) + "/" + std::to_string(k + 1);
            parts[k].deck = stem + ".nec";
            parts[k].listing = stem + ".out";
            parts[k].frequencies = slices[k].count;
            if (!WriteFileReplacing((folder + parts[k].deck).c_str(), SliceDeck(deckFile.Text(), *card, slices[k])))
                return Fail(kEngineCannotWrite, parts[k].deck + ": " + std::strerror(errno));
        }
    }

    const std::string progressPath = folder + kEngineProgress;
    if (total > 1) WriteProgress(progressPath, 0, total);
    if (!StartAll(folder, parts)) KillRunning(parts);
    WaitAll(parts, progressPath, total);

    // Each listing is read line by line, then its name goes (unless the
    // listings are to be kept).
    std::vector<NecFrequencyResult> frequencies;
    for (Part& part : parts) {
        const std::string listingPath = folder + part.listing;
        const struct ListingGoes {
            const std::string& path;
            bool keep;
            ~ListingGoes() {
                if (!keep) std::remove(path.c_str());
            }
        } listingGoes{listingPath, keepListings};
        if (part.killedByEngine) continue;  // another part's failure is the run's
        const bool haveListing = part.start.pid != 0 && Readable(listingPath.c_str());
        const int failure = PartFailure(part, listingPath, haveListing);
        if (failure != kEngineOk) return failure;
        if (part.start.pid == 0) continue;  // never started: an earlier part failed

        NecListingShape sliceShape = asked.shape;
        if (parts.size() > 1) sliceShape.frequencies = static_cast<std::size_t>(part.frequencies);
        Nec2cListingReader reader(sliceShape);
        if (!ReadLines(listingPath.c_str(), [&reader](std::string_view line) { return reader.Line(line); }))
            return Fail(kEngineOutputUnknown, part.listing + ": " + std::strerror(errno));
        Nec2cOutput output = reader.Finish();
        if (!output.status) return Fail(kEngineOutputUnknown, output.status.message);
        if (parts.size() > 1 && output.frequencies.size() != static_cast<std::size_t>(part.frequencies))
            return Fail(kEngineOutputUnknown, "nec2c solved " + std::to_string(output.frequencies.size()) + " of " +
                                                  std::to_string(part.frequencies) + " frequencies");
        for (NecFrequencyResult& f : output.frequencies) frequencies.push_back(std::move(f));
    }
    if (!frequencies.empty() && frequencies.front().gainsDbi.size() != frequencies.back().gainsDbi.size())
        return Fail(kEngineOutputUnknown, "the slices gave different numbers of gains");

    if (!WriteFileReplacing(resultsPath.c_str(), EngineResultsText(frequencies)))
        return Fail(kEngineCannotWrite, std::string(kEngineResults) + ": " + std::strerror(errno));
    return kEngineOk;
}

}  // namespace elemira::engine
