// trxnec2: Elemira's NEC-2 engine program. Started with no arguments in the
// folder holding "sxinfil.nec", it solves the deck with nec2c (found on PATH)
// and writes "sxOutfil.txt": per frequency the input resistance and
// reactance at the source, the radiation efficiency in per cent and the
// total gain in dBi of every direction of the deck's RP card. The exit code
// (nec/engine_exit_codes.h) tells the program what went wrong, if anything.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/engine_files.h"
#include "engine/solver_process.h"
#include "nec/engine_exit_codes.h"
#include "nec/engine_runner.h"
#include "nec/nec2c_output.h"

namespace {

using namespace elemira;

constexpr const char* kSolver = "nec2c";

int Fail(int code, const std::string& detail) {
    std::fprintf(stderr, "trxnec2: %s", EngineExitCodeText(code));
    if (!detail.empty()) std::fprintf(stderr, ": %s", detail.c_str());
    std::fputc('\n', stderr);
    return code;
}

// nec2c ends its listing with the reason when it refuses a card
// ("GEOMETRY DATA CARD ERROR", followed by the card); that line helps the
// user more than a number. Without one, the last line of the listing.
std::string SolverComplaint(std::string_view listing) {
    std::string_view last;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        const auto first = line.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        if (line.find("ERROR") != std::string_view::npos) return std::string(line);
        last = line;
    }
    return std::string(last);
}

int RunEngine() {
    // A failed run must never leave results behind that look like its own.
    std::remove(kEngineResults);

    if (!engine::Readable(kEngineDeck)) return Fail(kEngineNoDeck, std::strerror(errno));
    // The listing must answer exactly what the deck asks: no more
    // frequencies or directions are read than the deck's cards name.
    NecListingShape shape;
    {
        engine::MappedFile deck;
        if (!deck.Open(kEngineDeck)) return Fail(kEngineNoDeck, std::strerror(errno));
        const NecDeckShape asked = DeckListingShape(deck.Text());
        if (!asked.status) return Fail(kEngineSolverFailed, asked.status.message);
        shape = asked.shape;
    }

    std::remove(kEngineListing);
    const engine::SolverRun run = engine::RunSolver(kSolver, {"-i", kEngineDeck, "-o", kEngineListing});
    if (!run.started) {
        const int code = (run.startError == ENOENT || run.startError == EACCES || run.startError == ENOTDIR)
                             ? kEngineSolverMissing
                             : kEngineSolverFailed;
        return Fail(code, std::strerror(run.startError));
    }

    // Read in place; the name can go at once, the mapping stays valid.
    engine::MappedFile listingFile;
    const bool haveListing = listingFile.Open(kEngineListing);
    std::remove(kEngineListing);
    const std::string_view listing = listingFile.Text();

    if (!run.exited) return Fail(kEngineSolverFailed, "nec2c was killed");
    if (run.exitStatus != 0)
        return Fail(kEngineSolverFailed, "exit status " + std::to_string(run.exitStatus) +
                                             (haveListing ? ", " + SolverComplaint(listing) : std::string()));
    if (!haveListing) return Fail(kEngineOutputUnknown, "nec2c wrote no listing");

    const Nec2cOutput output = ParseNec2cOutput(listing, shape);
    if (!output.status) return Fail(kEngineOutputUnknown, output.status.message);

    if (!engine::WriteFileReplacing(kEngineResults, EngineResultsText(output.frequencies)))
        return Fail(kEngineCannotWrite, std::string(kEngineResults) + ": " + std::strerror(errno));
    return kEngineOk;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argv;
    // The engine dies with the program that started it: a front end that is
    // killed must not leave an engine (and its solver) computing for no one.
    // A parent that died before the request took effect is seen as a change
    // of parent.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) return kEngineSolverFailed;
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: trxnec2\n"
                     "Solves sxinfil.nec in the current directory with nec2c and writes sxOutfil.txt.\n");
        return kEngineUsage;
    }
    return RunEngine();
}
