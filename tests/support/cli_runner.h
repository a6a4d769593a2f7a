#pragma once
// Running the built elemira-cli from a test, as a script would: standard
// input from /dev/null, standard output and error captured in files of the
// test's scratch folder.

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/read_file.h"

namespace elemira::testing {

inline constexpr const char* kCliProgram = ELEMIRA_BIN_DIR "/elemira-cli";

struct CliRun {
    int status = -1;  // the exit status, -1 when it ended by a signal
    std::string out;
    std::string err;
};

// Runs elemira-cli with args in folder. Arguments are single-quoted for the
// shell by the caller; none of the tests' holds a quote.
inline CliRun RunCli(const std::string& args, const std::filesystem::path& scratch, const std::string& folder = ".") {
    const std::string out = (scratch / "stdout.txt").string();
    const std::string err = (scratch / "stderr.txt").string();
    const std::string command = "cd '" + folder + "' && '" + kCliProgram + "' " + args + " >'" + out + "' 2>'" +
                                err + "' </dev/null";
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// The number after "key": in one-line JSON text (enough for the flat values
// the tests look at); NaN when the key is missing, so no comparison passes.
inline double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
    const std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return NAN;
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

}  // namespace elemira::testing
