// elemira-cli: the design calculations without windows, on the same core as
// the desktop program. "elemira-cli help" lists the subcommands.

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/cli_command.h"
#include "cli/keep_work.h"
#include "cli/picture_module_loader.h"
#include "core/private_folder.h"
#include "core/text_file_writer.h"
#include "files/json_writer.h"
#include "nec/engine_runner.h"

namespace elemira::cli {

std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

std::optional<std::string> CliArgs::Get(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

}  // namespace elemira::cli

namespace {

using namespace elemira::cli;

// What the handler of SIGINT and SIGTERM needs, set up before it can be
// used so the handler itself only makes async-signal-safe calls: end the
// engine (its solver dies with it), remove the run's folder if one was
// made, then die of the signal.
const elemira::EngineRunState* gEngine = nullptr;
std::vector<std::string> gFolderFiles;  // the folder's working files, then the folder
std::vector<const char*> gFolderPathList;
std::atomic<const std::vector<const char*>*> gFolderPaths{nullptr};  // published when complete

extern "C" void EndRunOnSignal(int signal) {
    if (gEngine != nullptr && gEngine->process > 0) kill(gEngine->process, SIGKILL);
    if (const std::vector<const char*>* paths = gFolderPaths.load()) {
        for (std::size_t i = 0; i + 1 < paths->size(); ++i) unlink((*paths)[i]);
        if (!paths->empty()) rmdir(paths->back());
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// Called once the engine's folder has been made, before any engine runs in it.
void RemoveFolderOnSignals(const std::string& folder) {
    for (const char* name : {elemira::kEngineDeck, elemira::kEngineListing, elemira::kEngineResults,
                             elemira::kEngineReason})
        gFolderFiles.push_back(folder + name);
    gFolderFiles.push_back(elemira::TemporaryPathFor(folder + elemira::kEngineResults));
    gFolderFiles.push_back(folder);
    for (const std::string& path : gFolderFiles) gFolderPathList.push_back(path.c_str());
    gFolderPaths.store(&gFolderPathList);
}

void EndRunsOnSignals(const elemira::AppContext& ctx) {
    gEngine = &ctx.engine;
    struct sigaction action {};
    action.sa_handler = EndRunOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void PrintUsage(std::ostream& out) {
    out << "usage: elemira-cli COMMAND [ARGS]\n";
    for (const auto& c : Registry()) out << "  " << c.usage << '\n';
}

// help --json: every subcommand with its usage line, for a script that
// wants to know what this tool can do.
void PrintUsageJson() {
    elemira::JsonWriter json;
    json.BeginObject().Key("commands").BeginArray();
    for (const auto& c : Registry()) json.BeginObject().Key("name").String(c.name).Key("usage").String(c.usage).EndObject();
    json.EndArray().EndObject();
    std::cout << json.Text() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (HandPicturesToTwin(argv)) return 1;
    if (argc >= 3 && std::string(argv[1]) == "help" && std::string(argv[2]) == "--json") {
        PrintUsageJson();
        return 0;
    }
    if (argc < 2 || std::string(argv[1]) == "help" || std::string(argv[1]) == "--help") {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    const CliCommand* command = nullptr;
    for (const auto& c : Registry())
        if (c.name == name) command = &c;
    if (!command) {
        std::cerr << "elemira-cli: unknown command '" << name << "'\n";
        PrintUsage(std::cerr);
        return 2;
    }
    CliArgs args;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) == 0 && word.size() > 2) {
            bool takesValue = false;
            for (const auto& v : command->valueOptions) takesValue = takesValue || v == word;
            bool known = takesValue;
            for (const auto& f : command->flags) known = known || f == word;
            if (!known) {
                std::cerr << "elemira-cli: unknown flag '" << word << "' for " << name << "\n"
                          << "usage: elemira-cli " << command->usage << '\n';
                return 2;
            }
            if (takesValue) {
                if (i + 1 >= argc) {
                    std::cerr << "elemira-cli: " << word << " needs a value\n";
                    return 2;
                }
                args.options[word] = argv[++i];
            } else {
                args.options[word] = "";
            }
        } else {
            args.positional.push_back(word);
        }
    }
    elemira::AppContext ctx;
    CliUi ui;
    // Each invocation keeps its engine deck and results in a folder of its
    // own, so runs started side by side never read each other's files; when
    // none can be made, NEC-2 runs refuse to start rather than share one.
    // It is made by the first NEC-2 run: a Classic run needs none.
    ctx.EngineFolder = elemira::PrivateFolder::OnFirstUse("elemira-cli", RemoveFolderOnSignals);
    EndRunsOnSignals(ctx);
    if (!PrepareKeepWork(args, ui)) return 1;
    int status = command->handler(args, ctx, ui);
    if (!KeepEngineWork(args, ctx, ui) && status == 0) status = 1;
    if (status == 0 && ui.failed) status = 1;
    if (ui.usageError) status = 2;
    return status;
}
