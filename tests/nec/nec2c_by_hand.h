#pragma once
// nec2c run directly on a deck, and its listing read the plain way, without
// the engine's reader: the yardstick for what the program shows. Header
// only, shared by the tests of the engine program and of the NEC-2 runs.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace elemira::testing {

// The columns of nec2c's listing, fields split at blanks (nec2c leaves one
// between all fields of these lines).
struct HandReading {
    std::vector<double> r, x, efficiency;
    std::vector<std::vector<double>> gains;
};

inline HandReading ReadListingByHand(const std::string& listing) {
    HandReading h;
    std::istringstream lines(listing);
    std::string line;
    auto fields = [](const std::string& l) {
        std::istringstream in(l);
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        return f;
    };
    while (std::getline(lines, line)) {
        if (line.find("ANTENNA INPUT PARAMETERS") != std::string::npos) {
            std::getline(lines, line);
            std::getline(lines, line);
            std::getline(lines, line);
            const auto f = fields(line);
            h.r.push_back(std::stod(f.at(6)));
            h.x.push_back(std::stod(f.at(7)));
        } else if (line.find("EFFICIENCY    =") != std::string::npos) {
            h.efficiency.push_back(std::stod(fields(line).at(2)));
        } else if (line.find("DEGREES   DEGREES") != std::string::npos) {
            h.gains.emplace_back();
            while (std::getline(lines, line)) {
                const auto f = fields(line);
                if (f.size() < 5 || f[0].find_first_not_of("0123456789.-") != std::string::npos) break;
                h.gains.back().push_back(std::stod(f[4]));
            }
        }
    }
    return h;
}

// Runs "nec2c -i deck -o deck.out" in the deck's folder, as a user would by
// hand, and returns the listing; "" when nec2c failed.
inline std::string Nec2cListingOf(const std::filesystem::path& deck) {
    const std::filesystem::path listing = deck.string() + ".out";
    std::string in = deck.string();
    std::string out = listing.string();
    char name[] = "nec2c";
    char i[] = "-i";
    char o[] = "-o";
    char* argv[] = {name, i, in.data(), o, out.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::ifstream file(listing, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace elemira::testing
