/*
 * Checks a GNU parallel login file before any work is sent: it must be a regular file of at most
 * 64 KiB. Every trimmed line that is neither blank nor a "#" comment is collected as a login. Each
 * refusal returns the HostsFile with problem set. HostName shortens one login for messages.
 */
#include "nec/hosts_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace elemira {

namespace {

// Far more than any list of machines; a larger file is not one.
constexpr std::uintmax_t kMostHostsFileBytes = 64 * 1024;

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

HostsFile ReadHostsFile(const std::string& path) {
    HostsFile hosts;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Falls back to the path as given when absolute() fails, so a problem message still has a path
    // to report.
    hosts.path = ec ? path : absolute.lexically_normal().string();
    // The message names the path as the caller wrote it, not the absolute one.
    const auto refuse = [&hosts, &path](const std::string& why) {
        hosts.problem = "Cannot use the hosts file " + path + ": " + why;
        return hosts;
    };
    if (path.empty()) return refuse("no file named");
    if (!std::filesystem::is_regular_file(hosts.path, ec)) return refuse(ec ? ec.message() : "not a file");
    if (std::filesystem::file_size(hosts.path, ec) > kMostHostsFileBytes)
        return refuse("larger than any list of hosts");
    std::ifstream in(hosts.path, std::ios::binary);
    if (!in) return refuse(std::strerror(errno));
    for (std::string line; std::getline(in, line);) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        hosts.logins.push_back(line);
    }
    // Only a read error refuses here; reaching the end of the file is the normal way the loop
    // stops.
    if (in.bad()) return refuse(std::strerror(errno));
    if (hosts.logins.empty()) return refuse("it names no host (one login a line, \":\" for this machine)");
    return hosts;
}

std::string HostName(const std::string& login) {
    std::string name = login;
    // "4/host": four jobs at once on host.
    const std::size_t slash = name.find('/');
    // The job count is stripped only when every character before the first slash is a digit.
    // "4/host" becomes "host", while "/host" and "ssh -p 2222 host/x" stay whole.
    if (slash != std::string::npos && slash > 0 && name.find_first_not_of("0123456789") == slash)
        name.erase(0, slash + 1);
    if (name == ":") return "this machine (:)";
    return name;
}

}  // namespace elemira
