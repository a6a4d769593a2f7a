// Cost of the engine program around the solver: one basic NEC-2 run of a
// 10-element 2 m beam at 21 segments per element through trxnec2 (nec2c,
// reading its listing, writing sxOutfil.txt), against nec2c alone on the
// same deck. The difference is trxnec2's own share of every engine run.
// A 51-frequency sweep deck shows the same for the longest listing read.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "nec/nec_deck.h"

namespace {

using namespace elemira;
namespace fs = std::filesystem;

// A 10-element beam for 144.3 MHz, 6 mm elements.
Design TenElement() {
    Design d;
    d.ElementCount = 10;
    d.FrequencyMHz = 144.3f;
    const float spacing[] = {0.0f, 0.29f, 0.41f, 0.72f, 1.09f, 1.5f, 1.94f, 2.4f, 2.88f, 3.37f};
    const float length[] = {1.02f, 0.985f, 0.94f, 0.932f, 0.925f, 0.92f, 0.915f, 0.91f, 0.906f, 0.9f};
    for (int i = 1; i <= 10; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    d.Title = "10 element 2 m beam";
    d.LastSaved = "12-13-2026";
    return d;
}

// Runs program in dir, output dropped; the exit code.
int RunIn(const fs::path& dir, const std::vector<std::string>& words) {
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (auto& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(120);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(121);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path DeckFolder(const char* name, const NecDeckRequest& request) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    Options options;
    options.Conductivity = 5.8e7;
    WriteNecDeck((dir / "sxinfil.nec").string(), TenElement(), options, request);
    return dir;
}

NecDeckRequest Request(int steps) {
    NecDeckRequest r;
    r.segments = 21;
    if (steps != 1) {
        r.steps = steps;
        r.fromMHz = 143.0f;
        r.toMHz = 146.0f;
    }
    return r;
}

// CPU seconds and page faults of finished children so far: steadier than
// the wall clock on a busy machine, and they cover nec2c under trxnec2 too.
// The page faults do not depend on the load at all; on a virtual machine
// they are most of the cost of starting a process.
struct ChildUsage {
    double cpuSeconds = 0.0;
    double pageFaults = 0.0;
};

ChildUsage ChildrenSoFar() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return {static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6,
            static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

void ReportChildUsage(benchmark::State& state, const ChildUsage& start) {
    const ChildUsage now = ChildrenSoFar();
    state.counters["child_cpu_ms"] =
        benchmark::Counter((now.cpuSeconds - start.cpuSeconds) * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["child_faults"] =
        benchmark::Counter(now.pageFaults - start.pageFaults, benchmark::Counter::kAvgIterations);
}

void Nec2cAlone(benchmark::State& state) {
    const fs::path dir = DeckFolder("elemira_bench_nec2c", Request(static_cast<int>(state.range(0))));
    const ChildUsage start = ChildrenSoFar();
    for (auto _ : state)
        if (RunIn(dir, {"nec2c", "-i", "sxinfil.nec", "-o", "listing.out"}) != 0) state.SkipWithError("nec2c failed");
    ReportChildUsage(state, start);
    fs::remove_all(dir);
}

void Trxnec2(benchmark::State& state) {
    const fs::path dir = DeckFolder("elemira_bench_trxnec2", Request(static_cast<int>(state.range(0))));
    const std::string engine = std::string(ELEMIRA_BIN_DIR) + "/trxnec2";
    const ChildUsage start = ChildrenSoFar();
    for (auto _ : state)
        if (RunIn(dir, {engine}) != 0) state.SkipWithError("trxnec2 failed");
    ReportChildUsage(state, start);
    fs::remove_all(dir);
}

// Argument: frequency steps (1 = the basic run's single frequency).
BENCHMARK(Nec2cAlone)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Trxnec2)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
