#include "nec/remote_engine_batch.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "nec/child_process.h"
#include "nec/engine_signals.h"
#include "nec/local_engine_batch.h"
#include "nec/scratch_file.h"

namespace elemira {

namespace {

// How long one wait for GNU parallel lasts before the caller's windows are
// looked after again.
constexpr int kWaitSliceMs = 50;
// How long GNU parallel is given to end its jobs after a stop before it and
// they are killed.
constexpr int kStopGraceMs = 2000;

DeckOutcome EngineFault(std::string message) {
    DeckOutcome o;
    o.kind = DeckOutcome::Kind::Failed;
    o.message = std::move(message);
    o.engineFault = true;
    return o;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) lines.push_back(line.substr(first));
    }
    return lines;
}

std::optional<int> WholeNumber(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// A word the shell takes as it is: quoted unless it holds only characters
// no shell treats specially.
std::string ShellWord(const std::string& word) {
    if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./-+") ==
                             std::string::npos)
        return word;
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string SecondsText(double seconds) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return ec == std::errc() ? std::string(text, end) : std::string("600");
}

// The job run for each deck ({} the deck, {.} its name without ".nec"), in
// the login's home on a host and in the private folder here. A deck that
// did not arrive, and a host where nec2c cannot be started (the shell's
// 126 and 127), fail the job, so GNU parallel tries another host. nec2c's
// own verdict on the deck is the job's output (its exit status on the
// output, what it said on the error output): a deck nec2c refuses is
// refused everywhere and is not sent round the hosts.
std::string JobCommand(const std::string& solver) {
    return "test -f {} || { echo 'the deck did not arrive' >&2; exit 1; }; " + ShellWord(solver) +
           " -i {} -o {.}.out >&2; s=$?; echo $s; test $s -ne 126 && test $s -ne 127";
}

// This machine's name as a file name may hold it.
std::string MachineName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "host";
    std::string safe;
    for (const char* c = name; *c != '\0'; ++c)
        safe += (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '.') ? *c : '_';
    return safe.empty() ? "host" : safe;
}

std::string FolderName(const std::string& folder) {
    std::string path = folder;
    while (!path.empty() && path.back() == '/') path.pop_back();
    return std::filesystem::path(path).filename().string();
}

// What a host said of a job that failed there: ssh's own complaint when it
// made one, else the first thing the job said.
std::string JobComplaint(const std::string& errors) {
    const std::vector<std::string> lines = Lines(errors);
    for (const std::string& line : lines)
        if (line.rfind("ssh:", 0) == 0 || line.find("Permission denied") != std::string::npos) return line;
    return lines.empty() ? std::string() : lines.front();
}

}  // namespace

std::vector<JobLogLine> ParseJobLog(const std::string& text) {
    std::vector<JobLogLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Seq, Host, Starttime, JobRuntime, Send, Receive, Exitval, Signal, Command.
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (int f = 0; f < 8; ++f) {
            const std::size_t tab = line.find('\t', start);
            if (tab == std::string::npos) break;
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        if (fields.size() < 8) continue;
        JobLogLine j;
        const auto seq = WholeNumber(fields[0]);
        const auto exitValue = WholeNumber(fields[6]);
        const auto signal = WholeNumber(fields[7]);
        if (!seq || !exitValue || !signal) continue;  // the heading
        std::string runtime = fields[3];
        runtime.erase(0, runtime.find_first_not_of(' '));
        std::from_chars(runtime.data(), runtime.data() + runtime.size(), j.seconds);
        j.seq = *seq;
        j.host = fields[1];
        j.exitValue = *exitValue;
        j.signal = *signal;
        lines.push_back(std::move(j));
    }
    return lines;
}

RemoteEngineBatch::RemoteEngineBatch(const std::string& hostsFile, std::string privateFolder, double timeoutSeconds,
                                     std::string parallel, std::string solver)
    : hosts_(ReadHostsFile(hostsFile)),
      privateFolder_(std::move(privateFolder)),
      timeoutSeconds_(timeoutSeconds),
      parallel_(std::move(parallel)),
      solver_(std::move(solver)),
      tag_(".elemira-" + MachineName() + "-" + FolderName(privateFolder_)) {
    if (hosts_.problem.empty() && privateFolder_.empty())
        hosts_.problem = "The NEC-2 runs need a folder of their own and none could be made.";
}

RemoteEngineBatch::~RemoteEngineBatch() {
    if (privateFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(privateFolder_ + tag_, ignored);
    for (const char* end : {".args", ".log", ".err"}) std::filesystem::remove(privateFolder_ + tag_ + end, ignored);
}

std::vector<DeckOutcome> RemoteEngineBatch::Solve(const std::vector<std::string>& decks, std::size_t frequencies,
                                                  const BatchWait& wait) {
    std::vector<DeckOutcome> outcomes(decks.size());
    if (decks.empty()) return outcomes;
    const auto failAll = [&outcomes](const std::string& message) {
        for (DeckOutcome& o : outcomes) o = EngineFault(message);
        return outcomes;
    };
    if (!hosts_.problem.empty()) return failAll(hosts_.problem);

    // The batch's folder, emptied of the last batch's files.
    const std::string folder = privateFolder_ + tag_ + "/";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (mkdir(folder.c_str(), 0700) != 0) return failAll("Cannot make the folder " + folder + ": " + std::strerror(errno));
    const std::string jobLog = privateFolder_ + tag_ + ".log";
    const std::string arguments = privateFolder_ + tag_ + ".args";
    const std::string parallelErrors = privateFolder_ + tag_ + ".err";
    std::filesystem::remove(jobLog, ec);
    std::string list;
    for (std::size_t k = 0; k < decks.size(); ++k) {
        const std::string name = "d" + std::to_string(k + 1) + ".nec";
        if (!WriteScratchFile(folder + name, decks[k]))
            return failAll("Cannot write the deck " + folder + name + ": " + std::strerror(errno));
        list += tag_ + "/" + name + "\n";
    }
    if (!WriteScratchFile(arguments, list))
        return failAll("Cannot write the file " + arguments + ": " + std::strerror(errno));

    ChildStart start;
    start.program = parallel_;
    // Each host once, and once more for a fault that passes.
    const std::string retries = std::to_string(hosts_.logins.size() + 1);
    start.arguments = {"--sshloginfile", hosts_.path, "--transferfile", "{}", "--return", "{.}.out", "--cleanup",
                       "--retries", retries, "--joblog", jobLog, "--results", tag_ + "/r{#}", "-a", arguments};
    if (timeoutSeconds_ > 0.0) {
        start.arguments.push_back("--timeout");
        start.arguments.push_back(SecondsText(timeoutSeconds_));
    }
    start.arguments.push_back(JobCommand(solver_));
    start.folder = privateFolder_;
    // The jobs' commands are POSIX shell, whatever shell started this program.
    start.environment = {"PARALLEL_SHELL=/bin/sh"};
    start.errorFile = tag_ + ".err";
    start.ownGroup = true;
    ChildProcess child = StartChild(start);
    if (child.pid == 0) {
        const int error = errno;
        if (error == ENOENT || error == EACCES || error == ENOTDIR)
            return failAll("GNU parallel, which sends the NEC-2 work to the hosts, was not found: install the "
                           "parallel package.");
        return failAll("GNU parallel could not be started: " + std::string(std::strerror(error)));
    }
    // Its own group keeps a Ctrl-C at the terminal from reaching the jobs
    // before this program has decided what to do; so an interrupted program
    // must end the group itself.
    EndGroupOnSignals(child.pid);

    while (!ChildEnded(child, kWaitSliceMs)) {
        if (wait.processEvents) wait.processEvents();
        if (wait.stopRequested && wait.stopRequested()) {
            // GNU parallel ends its running jobs on a second TERM. Two
            // signals sent at once may arrive as one, so TERM is sent again
            // every slice until parallel has ended; whatever is left after
            // the grace is killed with it.
            bool ended = false;
            for (int waited = 0; !ended && waited < kStopGraceMs; waited += kWaitSliceMs) {
                SignalChild(child, SIGTERM);
                ended = ChildEnded(child, kWaitSliceMs);
            }
            if (!ended) SignalChild(child, SIGKILL);
            EndGroupOnSignals(0);
            ReapChild(child);
            return outcomes;  // every deck Stopped
        }
    }
    EndGroupOnSignals(0);
    const int parallelStatus = ReapChild(child);

    std::map<long, JobLogLine> jobs;
    for (JobLogLine& j : ParseJobLog(ReadScratchFile(jobLog))) jobs[j.seq] = std::move(j);
    const std::vector<std::string> parallelSaid = Lines(ReadScratchFile(parallelErrors));
    for (std::size_t k = 0; k < decks.size(); ++k) {
        const std::string stem = folder + "d" + std::to_string(k + 1);
        const std::string results = folder + "r" + std::to_string(k + 1);
        const std::vector<std::string> output = Lines(ReadScratchFile(results));
        // The solver's exit status, the job's last line of output; -1000 when it has none.
        constexpr int kNoStatus = -1000;
        const int status = output.empty() ? kNoStatus : WholeNumber(output.back()).value_or(kNoStatus);
        const std::string errors = ReadScratchFile(results + ".err");
        const auto job = jobs.find(static_cast<long>(k + 1));
        if (job != jobs.end() && job->second.exitValue == 0 && job->second.signal == 0 && status != kNoStatus) {
            // The shell's status of a solver ended by a signal is 128 and the signal.
            const int solverStatus = status > 128 && status <= 128 + 64 ? -1 : status;
            outcomes[k] = SolverOutcome(solverStatus, ReadScratchFile(stem + ".out"), errors, frequencies);
            continue;
        }
        // No host solved it: say where it was last tried and what happened there.
        std::string reason;
        std::string host;
        if (job == jobs.end()) {
            // GNU parallel's own complaint (a hosts file it refused, ...).
            std::string said;
            for (const std::string& line : parallelSaid)
                if (said.empty() || line.find("Error") != std::string::npos) {
                    said = line;
                    if (line.find("Error") != std::string::npos) break;
                }
            reason = "GNU parallel did not run it (" +
                     (said.empty() ? "exit status " + std::to_string(parallelStatus) : said) + ")";
        } else {
            host = HostName(job->second.host);
            const std::string complaint = JobComplaint(errors);
            if (timeoutSeconds_ > 0.0 && job->second.signal != 0 && job->second.seconds >= timeoutSeconds_ - 0.5)
                reason = "it took longer than " + SecondsText(timeoutSeconds_) + " s and was ended";
            else if (status == 126 || status == 127)
                reason = solver_ + " cannot be run there" + (complaint.empty() ? "" : " (" + complaint + ")");
            else if (!complaint.empty())
                reason = complaint;
            else if (job->second.signal != 0)
                reason = "the job was ended by signal " + std::to_string(job->second.signal);
            else
                reason = "exit status " + std::to_string(job->second.exitValue);
        }
        outcomes[k] = EngineFault("No host of " + hosts_.path + " could solve a NEC-2 deck. " +
                                  (host.empty() ? std::string() : "The last tried, " + host + ": ") + reason + ".");
    }
    std::filesystem::remove_all(folder, ec);
    return outcomes;
}

}  // namespace elemira
