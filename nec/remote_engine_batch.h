#pragma once
// A batch of decks solved on other machines: GNU parallel takes the batch
// with --sshloginfile, sends each deck to a host (--transferfile), runs
// nec2c there, brings the listing back (--return) and removes both from
// the host (--cleanup). A line ":" of the hosts file is this machine. A
// job that fails on a host (the host refuses the connection, has vanished,
// lacks nec2c, or takes longer than the timeout) is tried again on another
// (--retries); a deck no host could solve comes back Failed as the
// engine's fault, naming the host last tried and what it said, so the work
// ends there rather than going on without it. A deck nec2c refuses is that
// deck's failure, as on this machine, and is not tried again elsewhere.
//
// The listings are read with the program's own reader, as the decks solved
// here are (DeckOutcomeFromListing): the same decks give the same figures
// wherever they were solved.
//
// What a host needs: an SSH server that takes the login without a password
// (a key), nec2c, rsync (GNU parallel copies the files with it) and perl
// (GNU parallel's helper on the host; every Debian has it). This machine
// needs GNU parallel, the ssh client and rsync.

#include <string>
#include <vector>

#include "nec/deck_batch.h"
#include "nec/hosts_file.h"

namespace elemira {

// GNU parallel, found on PATH.
inline constexpr const char* kParallelProgram = "parallel";

class RemoteEngineBatch : public DeckBatchSolver {
public:
    // hostsFile: GNU parallel's --sshloginfile. The batch's files are kept
    // in a folder inside privateFolder (ends in "/"), removed when this
    // object goes; on a host they go to a folder of the same name in the
    // login's home, removed with them. timeoutSeconds: the longest one deck
    // may take on a host, its transfers included (0: no limit). parallel
    // and solver: the programs, by path or name on PATH (solver on the host).
    RemoteEngineBatch(const std::string& hostsFile, std::string privateFolder, double timeoutSeconds,
                      std::string parallel = kParallelProgram, std::string solver = "nec2c");
    ~RemoteEngineBatch() override;
    RemoteEngineBatch(const RemoteEngineBatch&) = delete;
    RemoteEngineBatch& operator=(const RemoteEngineBatch&) = delete;

    // Why the hosts cannot be used ("" when they can): checked before any
    // deck is sent, so a run can refuse at once.
    const std::string& Problem() const { return hosts_.problem; }

    std::vector<DeckOutcome> Solve(const std::vector<std::string>& decks, std::size_t frequencies,
                                   const BatchWait& wait) override;
    // The hosts named: GNU parallel runs as many jobs on each as it has cores.
    int Parallel() const override { return static_cast<int>(hosts_.logins.size()); }

private:
    HostsFile hosts_;
    std::string privateFolder_;
    double timeoutSeconds_;
    std::string parallel_;
    std::string solver_;
    // The batch folder's name, relative to privateFolder_ here and to the
    // login's home on a host: this machine's name and the private folder's,
    // so runs from several machines sharing a home never meet.
    std::string tag_;
};

// One line of GNU parallel's --joblog: the job's sequence number, the host
// (its login), how long it ran, its exit value and the signal that ended it.
struct JobLogLine {
    long seq = 0;
    std::string host;
    double seconds = 0.0;
    int exitValue = 0;
    int signal = 0;
};
std::vector<JobLogLine> ParseJobLog(const std::string& text);

}  // namespace elemira
