/*
 * Solves decks with nec2c side by side, at most jobs_ at once. Each slot's solver works in its own
 * folder under the private folder. Solve polls the solvers' end descriptors in 50 ms slices, reaps
 * each solver that has ended, and turns its listing into a DeckOutcome through SolverOutcome and
 * DeckOutcomeFromListing. It then gives that slot the next deck. If a folder, deck write or solver
 * start fails, or a solver runs past the time limit, no further deck starts and every unsolved
 * deck gets that reason.
 */
#include "nec/local_engine_batch.h"

#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "nec/child_process.h"
#include "nec/engine_exit_codes.h"
#include "nec/nec2c_output.h"
#include "nec/scratch_file.h"

namespace elemira {

namespace {

// How long one wait for an ending solver lasts before the caller's windows
// are looked after again.
constexpr int kWaitSliceMs = 50;
constexpr const char* kSlotPrefix = "batch-";
constexpr const char* kDeck = "deck.nec";
constexpr const char* kListing = "deck.out";
constexpr const char* kSolverErrors = "deck.err";

// engineFault is true when the fault lies with the solver or its folders rather than with one
// deck; SolverOutcome always passes false.
DeckOutcome Failure(std::string message, bool engineFault) {
    DeckOutcome o;
    o.kind = DeckOutcome::Kind::Failed;
    o.message = std::move(message);
    o.engineFault = engineFault;
    return o;
}

// What the solver said of its failure: the line of its listing or of its
// error output that names an error, else the last line it wrote.
std::string SolverComplaint(std::string_view listing, std::string_view errors) {
    // The listing is scanned before the error output, so an "ERROR" line in the listing wins. With
    // no such line, the last non-blank line of the error output is returned, or of the listing
    // when the error output is empty.
    std::string last;
    for (const std::string_view text : {listing, errors}) {
        std::istringstream in{std::string(text)};
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            const std::size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            if (line.find("ERROR") != std::string::npos) return line.substr(first);
            last = line.substr(first);
        }
    }
    return last;
}

}  // namespace

int LocalEngineJobs() {
    // The processors this process may use, not those of the machine.
    int cores = 1;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
    if (cores < 1) cores = 1;
    const char* cap = std::getenv("ELEMIRA_ENGINE_JOBS");
    if (cap != nullptr && *cap != '\0') {
        char* end = nullptr;
        errno = 0;
        const long jobs = std::strtol(cap, &end, 10);
        // The cap can only lower the count. With 8 usable processors, "3" gives 3, while "8",
        // "12", "0" and "3x" all give 8.
        if (*end == '\0' && errno == 0 && jobs >= 1 && jobs < cores) cores = static_cast<int>(jobs);
    }
    return cores;
}

std::string SolverTimeoutMessage(double timeoutSeconds) {
    std::ostringstream text;
    text << "nec2c did not finish a deck within " << timeoutSeconds << " s and was ended.";
    return text.str();
}

// A negative status reads as "killed". A positive one is shown as its number with the solver's own
// complaint, for example "nec2c failed on the deck (exit status 1): ...".
DeckOutcome SolverOutcome(int status, std::string_view listing, std::string_view errors, std::size_t frequencies) {
    if (status != 0) {
        const std::string complaint = SolverComplaint(listing, errors);
        return Failure(std::string("nec2c failed on the deck (") +
                           (status < 0 ? "killed" : "exit status " + std::to_string(status)) + ")" +
                           (complaint.empty() ? std::string() : ": " + complaint),
                       false);
    }
    return DeckOutcomeFromListing(listing, frequencies);
}

DeckOutcome DeckOutcomeFromListing(std::string_view listing, std::size_t frequencies) {
    // Each frequency's pattern holds exactly two directions, so gainsDbi[0] and gainsDbi[1] are
    // the forward and backward gains.
    const Nec2cOutput output = ParseNec2cOutput(listing, NecListingShape{frequencies, 2});
    if (!output.status) return Failure(std::string(kNecProblemMessage) + "\n" + output.status.message, false);
    DeckOutcome o;
    for (const NecFrequencyResult& f : output.frequencies) {
        NecBasicValues v;
        v.r = static_cast<float>(f.resistanceOhm);
        v.x = static_cast<float>(f.reactanceOhm);
        v.efficiency = static_cast<float>(f.efficiencyPercent);
        v.forwardDbi = static_cast<float>(f.gainsDbi[0]);
        v.backwardDbi = static_cast<float>(f.gainsDbi[1]);
        // Wires that touch, or arithmetic beyond nec2c's, give numbers no
        // antenna gives: a failed deck, not results.
        if (!PossibleAntennaValues(v.r, v.efficiency, v.forwardDbi)) return Failure(kNecProblemMessage, false);
        o.groups.push_back(v);
    }
    o.kind = DeckOutcome::Kind::Solved;
    return o;
}

LocalEngineBatch::LocalEngineBatch(std::string privateFolder, int jobs, std::string solver, double timeoutSeconds)
    : privateFolder_(std::move(privateFolder)),
      jobs_(jobs >= 1 ? jobs : LocalEngineJobs()),
      solver_(std::move(solver)),
      timeoutSeconds_(timeoutSeconds) {}

LocalEngineBatch::~LocalEngineBatch() {
    std::error_code ignored;
    for (const std::string& folder : madeFolders_) std::filesystem::remove_all(folder, ignored);
}

std::string LocalEngineBatch::SlotFolder(int k, std::string& problem) {
    if (privateFolder_.empty()) {
        problem = "The NEC-2 runs need a folder of their own and none could be made.";
        return {};
    }
    // Slot 0 is privateFolder_ + "batch-1/". A folder already present on disk is taken as it is,
    // and once remembered it is never made again.
    const std::string folder = privateFolder_ + kSlotPrefix + std::to_string(k + 1) + "/";
    if (std::find(madeFolders_.begin(), madeFolders_.end(), folder) != madeFolders_.end()) return folder;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = "Cannot make the folder " + folder + ": " + std::strerror(errno);
        return {};
    }
    madeFolders_.push_back(folder);
    return folder;
}

std::vector<DeckOutcome> LocalEngineBatch::Solve(const std::vector<std::string>& decks, std::size_t frequencies,
                                                 const BatchWait& wait) {
    std::vector<DeckOutcome> outcomes(decks.size());
    if (decks.empty()) return outcomes;
    // There are never more slots than decks: 3 decks with 8 jobs start only 3 solvers.
    const int slots = std::min<int>(jobs_, static_cast<int>(decks.size()));

    struct Running {
        std::size_t deck = 0;
        std::string folder;
        ChildProcess child;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<std::optional<Running>> running(slots);
    std::size_t next = 0;
    std::optional<DeckOutcome> fault;  // once the solver itself cannot run, no further deck is started

    // Takes decks in order from next. When a deck's folder, write or start fails, fault is set,
    // that deck is consumed without an outcome, and the slot stays empty. Once fault is set, no
    // slot starts another deck.
    auto startNext = [&](int k) {
        while (next < decks.size() && !fault) {
            const std::size_t d = next++;
            std::string problem;
            const std::string folder = SlotFolder(k, problem);
            if (folder.empty()) {
                fault = Failure(problem, true);
                break;
            }
            std::error_code ignored;
            // Removes the previous deck's listing, so a solver that fails before writing cannot
            // have the old results read as this deck's.
            std::filesystem::remove(folder + kListing, ignored);
            if (!WriteScratchFile(folder + kDeck, decks[d])) {
                fault = Failure(std::string(kNecProblemMessage) + "\n" + folder + kDeck + ": " + std::strerror(errno),
                                true);
                break;
            }
            ChildStart start;
            start.program = solver_;
            start.arguments = {"-i", kDeck, "-o", kListing};
            start.folder = folder;
            start.errorFile = kSolverErrors;
            ChildProcess child = StartChild(start);
            if (child.pid == 0) {
                // errno is copied at once. A missing, forbidden or non-folder path reads as the
                // solver being missing; any other error is named in the message.
                const int error = errno;
                const bool missing = error == ENOENT || error == EACCES || error == ENOTDIR;
                fault = Failure(missing ? std::string(EngineExitCodeMeaning(kEngineSolverMissing))
                                        : "The NEC-2 solver " + solver_ + " could not be started: " + std::strerror(error),
                                true);
                break;
            }
            running[k] = Running{d, folder, child, std::chrono::steady_clock::now()};
            return;
        }
    };

    for (int k = 0; k < slots; ++k) startNext(k);
    for (;;) {
        bool any = false;
        for (const auto& r : running) any = any || r.has_value();
        if (!any) break;
        // On a stop, the outcomes are returned before the fault pass, so decks not yet solved stay
        // Stopped even after a fault.
        if (wait.stopRequested && wait.stopRequested()) {
            for (auto& r : running)
                if (r) EndChild(r->child);
            // Every deck not solved stays Stopped.
            return outcomes;
        }
        std::vector<pollfd> fds;
        for (const auto& r : running)
            if (r && r->child.doneFd >= 0) fds.push_back({r->child.doneFd, POLLIN, 0});
        // When there is nothing to poll, or poll fails, a 5 ms sleep keeps the loop from spinning.
        if (fds.empty() || poll(fds.data(), fds.size(), kWaitSliceMs) < 0) usleep(5000);
        // A solver that has worked on one deck beyond the limit has hung:
        // the batch ends, and every deck it leaves unsolved says why.
        if (timeoutSeconds_ > 0.0) {
            const auto now = std::chrono::steady_clock::now();
            bool hung = false;
            // With a 30 s limit, one deck started 31 s ago and still running ends the whole batch,
            // including the solvers in other slots that are working normally.
            for (const auto& r : running)
                hung = hung || (r && !ChildEnded(r->child, 0) &&
                                std::chrono::duration<double>(now - r->started).count() > timeoutSeconds_);
            if (hung) {
                if (!fault) fault = Failure(SolverTimeoutMessage(timeoutSeconds_), true);
                for (auto& r : running)
                    if (r) EndChild(r->child);
                // The decks of the solvers just ended get no outcome of their own, so the fault
                // pass below marks them.
                break;
            }
        }
        for (int k = 0; k < slots; ++k) {
            if (!running[k] || !ChildEnded(running[k]->child, 0)) continue;
            Running done = std::move(*running[k]);
            running[k].reset();
            const int status = ReapChild(done.child);
            // Each outcome is stored at its deck's index, so results follow the order of the
            // decks, not the order in which solvers end.
            outcomes[done.deck] =
                SolverOutcome(status, ReadScratchFile(done.folder + kListing), ReadScratchFile(done.folder + kSolverErrors), frequencies);
            startNext(k);
        }
        if (wait.processEvents) wait.processEvents();
    }
    // The solver could not be used, or hung: every deck it never solved says why.
    if (fault)
        for (DeckOutcome& o : outcomes)
            if (o.kind == DeckOutcome::Kind::Stopped) o = *fault;
    return outcomes;
}

}  // namespace elemira
