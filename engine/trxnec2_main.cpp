// trxnec2: Elemira's NEC-2 engine program. Started with no arguments in the
// folder holding "sxinfil.nec", it solves the deck with nec2c (found on PATH)
// and writes "sxOutfil.txt": per frequency the input resistance and
// reactance at the source, the radiation efficiency in per cent and the
// total gain in dBi of every direction of the deck's RP card. The exit code
// (nec/engine_exit_codes.h) tells the program what went wrong, if anything.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/solver_process.h"
#include "nec/engine_exit_codes.h"
#include "nec/engine_runner.h"
#include "nec/nec2c_output.h"

namespace {

using namespace elemira;

constexpr const char* kSolver = "nec2c";
// nec2c's listing; one fixed name, so a listing left by a killed run is
// replaced by the next run rather than piling up.
constexpr const char* kListing = "trxnec2.out";

int Fail(int code, const std::string& detail) {
    std::fprintf(stderr, "trxnec2: %s", EngineExitCodeText(code));
    if (!detail.empty()) std::fprintf(stderr, ": %s", detail.c_str());
    std::fputc('\n', stderr);
    return code;
}

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

// nec2c ends its listing with the reason when it refuses a card
// ("GEOMETRY DATA CARD ERROR", followed by the card); that line helps the
// user more than a number. Without one, the last line of the listing.
std::string SolverComplaint(const std::string& listing) {
    std::string last;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        line.erase(0, first);
        if (line.find("ERROR") != std::string::npos) return line;
        last = line;
    }
    return last;
}

int RunEngine() {
    // A failed run must never leave results behind that look like its own.
    std::remove(kEngineResults);

    {
        std::ifstream deck(kEngineDeck, std::ios::binary);
        if (!deck) return Fail(kEngineNoDeck, std::strerror(errno));
    }

    std::remove(kListing);
    const engine::SolverRun run = engine::RunSolver(kSolver, {"-i", kEngineDeck, "-o", kListing});
    if (!run.started) {
        const int code = (run.startError == ENOENT || run.startError == EACCES || run.startError == ENOTDIR)
                             ? kEngineSolverMissing
                             : kEngineSolverFailed;
        return Fail(code, std::strerror(run.startError));
    }

    std::string listing;
    const bool haveListing = ReadFile(kListing, listing);
    std::remove(kListing);

    if (!run.exited) return Fail(kEngineSolverFailed, "nec2c was killed");
    if (run.exitStatus != 0)
        return Fail(kEngineSolverFailed, "exit status " + std::to_string(run.exitStatus) +
                                             (haveListing ? ", " + SolverComplaint(listing) : std::string()));
    if (!haveListing) return Fail(kEngineOutputUnknown, "nec2c wrote no listing");

    const Nec2cOutput output = ParseNec2cOutput(listing);
    if (!output.status) return Fail(kEngineOutputUnknown, output.status.message);

    const RunResult written = WriteEngineResults(kEngineResults, output.frequencies);
    if (!written) return Fail(kEngineCannotWrite, written.message);
    return kEngineOk;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argv;
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: trxnec2\n"
                     "Solves sxinfil.nec in the current directory with nec2c and writes sxOutfil.txt.\n");
        return kEngineUsage;
    }
    return RunEngine();
}
