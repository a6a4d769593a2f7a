// elemira-cli version
#include <iostream>

#include "cli/cli_command.h"
#include "core/version.h"

namespace elemira::cli {
namespace {

int RunVersion(const CliArgs&, AppContext&, CliUi&) {
    std::cout << ProgramTitle() << '\n';
    return 0;
}

const CliRegistration reg{{"version", "version                 print the program version", RunVersion, {}, {}}};

}  // namespace
}  // namespace elemira::cli
