#pragma once
// A real SSH server on 127.0.0.1 for the tests that send NEC-2 work to other
// machines: sshd on a free port, with a host key and a user key made for
// the test in a folder of its own, logging in as the user running the test
// without a password. It is stopped and its folder removed when the object
// goes, also when the test fails.
//
// sshd logs in only as the user it runs as unless it runs as root, and
// needs its privilege separation folder, so it is brought up only as root
// (as in CI, where the set-up script installs it); SkipReason() says why
// not otherwise. The login's HOME is a folder of the test's own: the files
// sent to the "host" land beside the test's, and the login does not run the
// dot files of the machine's real home.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "nec/child_process.h"
#include "support/read_file.h"

namespace elemira::testing {

inline constexpr const char* kSshdProgram = "/usr/sbin/sshd";

// Whether a program is found on PATH.
inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Why GNU parallel cannot send work over SSH here ("" when it can).
inline std::string RemoteToolsMissing() {
    for (const char* program : {"parallel", "ssh", "rsync", "nec2c"})
        if (!OnPath(program)) return std::string(program) + " is not installed (./setup.sh installs it)";
    return {};
}

// A port on 127.0.0.1 nothing listens on at the moment of asking.
inline int FreeLocalPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Whether something accepts connections on 127.0.0.1:port.
inline bool Listening(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The ssh login (a GNU parallel sshlogin) of a port nothing listens on: a
// host that refuses the connection.
inline std::string RefusingLogin(int port) {
    return "ssh -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -p " +
           std::to_string(port) + " 127.0.0.1";
}

class LocalSshd {
public:
    // Why no server can be brought up here; "" when one can.
    static std::string SkipReason() {
        if (::geteuid() != 0) return "sshd logs in other users only when run as root; run the test as root";
        if (!std::filesystem::exists(kSshdProgram)) return "sshd is not installed (./setup.sh installs it)";
        if (!OnPath("ssh-keygen")) return "ssh-keygen is not installed (./setup.sh installs it)";
        return RemoteToolsMissing();
    }

    LocalSshd() {
        std::string pattern = (std::filesystem::temp_directory_path() / "elemira-sshd-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            problem_ = "cannot make the server's folder";
            return;
        }
        dir_ = pattern;
        Start();
    }
    ~LocalSshd() {
        EndChild(server_);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    LocalSshd(const LocalSshd&) = delete;
    LocalSshd& operator=(const LocalSshd&) = delete;

    // Why the server did not come up, with what it said; "" when it is up.
    const std::string& Problem() const { return problem_; }
    // The login as a line of a hosts file: ssh with this server's own
    // client settings, so nothing of the machine's ~/.ssh is used or changed.
    std::string Login() const { return "ssh -F " + Path("ssh_config") + " elemira-test"; }
    // The login's home, where the files sent to this "host" land.
    std::string Home() const { return Path("home"); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    int Port() const { return port_; }

private:
    void Start() {
        // The privilege separation folder every sshd needs.
        std::error_code ec;
        std::filesystem::create_directories("/run/sshd", ec);
        std::filesystem::create_directories(Home(), ec);
        for (const char* key : {"host_key", "user_key"}) {
            const std::string command = "ssh-keygen -q -t ed25519 -N '' -C elemira-test -f '" + Path(key) + "'";
            if (std::system(command.c_str()) != 0) {
                problem_ = std::string("ssh-keygen could not make ") + key;
                return;
            }
        }
        // The login's HOME is the test's own folder.
        std::ofstream(Path("authorized_keys"))
            << "environment=\"HOME=" << Home() << "\" " << ReadFile(Path("user_key.pub"));
        port_ = FreeLocalPort();
        std::ofstream(Path("sshd_config")) << "ListenAddress 127.0.0.1\n"
                                           << "Port " << port_ << "\n"
                                           << "HostKey " << Path("host_key") << "\n"
                                           << "AuthorizedKeysFile " << Path("authorized_keys") << "\n"
                                           << "PidFile none\n"
                                           << "StrictModes no\n"
                                           << "UsePAM no\n"
                                           << "PasswordAuthentication no\n"
                                           << "KbdInteractiveAuthentication no\n"
                                           << "PermitRootLogin prohibit-password\n"
                                           << "PermitUserEnvironment yes\n"
                                           << "MaxStartups 100\n"
                                           << "MaxSessions 100\n";
        std::ofstream(Path("ssh_config")) << "Host elemira-test\n"
                                          << "  HostName 127.0.0.1\n"
                                          << "  Port " << port_ << "\n"
                                          << "  User " << UserName() << "\n"
                                          << "  IdentityFile " << Path("user_key") << "\n"
                                          << "  IdentitiesOnly yes\n"
                                          << "  StrictHostKeyChecking no\n"
                                          << "  UserKnownHostsFile /dev/null\n"
                                          << "  BatchMode yes\n"
                                          << "  LogLevel ERROR\n";
        ChildStart start;
        start.program = kSshdProgram;
        start.arguments = {"-D", "-e", "-f", Path("sshd_config")};
        start.errorFile = Path("sshd.log");
        server_ = StartChild(start);
        if (server_.pid == 0) {
            problem_ = "sshd could not be started";
            return;
        }
        // Up once it takes connections; a server that ended said why.
        for (int look = 0; look < 2000 && !Listening(port_); ++look) {
            if (ChildEnded(server_, 10)) {
                ReapChild(server_);
                problem_ = "sshd ended: " + ReadFile(Path("sshd.log"));
                return;
            }
        }
        if (!Listening(port_)) problem_ = "sshd does not take connections: " + ReadFile(Path("sshd.log"));
    }

    static std::string UserName() {
        const passwd* user = ::getpwuid(::geteuid());
        return user != nullptr ? user->pw_name : "root";
    }

    std::string dir_;
    std::string problem_;
    int port_ = 0;
    ChildProcess server_;
};

}  // namespace elemira::testing
