#pragma once
// The hosts file that NEC-2 work is sent out with: GNU parallel's
// --sshloginfile, one login per line ("user@host", "ssh -p 2222 host",
// "4/host" for four jobs at once there, ":" for this machine); blank lines
// and lines starting with "#" are skipped. It is read here only to refuse
// at once a file that names no host, before any work is sent.

#include <string>
#include <vector>

namespace elemira {

struct HostsFile {
    std::string path;                 // absolute, so it holds wherever the work runs
    std::vector<std::string> logins;  // as written, blanks trimmed
    std::string problem;              // why it cannot be used; "" when it can
};

// Reads the file; a problem when it cannot be read, is larger than any
// list of hosts (64 KiB), or names no host.
HostsFile ReadHostsFile(const std::string& path);

// A login as the user reads it in a message: ":" is "this machine", a
// login with its job count ("4/host") is the host alone.
std::string HostName(const std::string& login);

}  // namespace elemira
