#include "cli/keep_work.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "core/text_file_writer.h"
#include "nec/engine_runner.h"

namespace elemira::cli {

namespace fs = std::filesystem;

namespace {

bool Complain(const std::string& text) {
    std::cerr << "elemira-cli: " << text << '\n';
    return false;
}

// The whole file, however large: a listing of a long sweep runs to
// megabytes, so the reader of short outside texts is not used.
bool CopyThroughWriter(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && WriteTextFile(to.string(), bytes);
}

}  // namespace

bool PrepareKeepWork(const CliArgs& args, CliUi& ui) {
    const auto dir = args.Get("--keep-work");
    if (!dir) return true;
    std::error_code ec;
    if (dir->empty()) return ui.failed = true, Complain("--keep-work needs a folder");
    fs::create_directories(*dir, ec);
    if (!fs::is_directory(*dir, ec)) {
        ui.failed = true;
        return Complain("--keep-work: '" + *dir + "' is not a folder that can be made");
    }
    // The engine removes nec2c's listings when it ends unless told to keep
    // them; it inherits this from the program that starts it.
    setenv("ELEMIRA_ENGINE_KEEP_LISTINGS", "1", 1);
    return true;
}

bool KeepEngineWork(const CliArgs& args, const AppContext& ctx, CliUi& ui) {
    const auto dir = args.Get("--keep-work");
    if (!dir) return true;
    const fs::path from = ctx.EngineFolder.MadePath();
    if (from.empty()) return true;  // no engine run, or no folder and the run said why
    const fs::path to = *dir;
    std::error_code ec;
    bool copied = true;
    for (const char* name : {kEngineDeck, kEngineListing, kEngineReason, kEngineResults}) {
        // The engine's reason is empty after a run that went well.
        if (fs::is_regular_file(from / name, ec) && fs::file_size(from / name, ec) > 0)
            copied = CopyThroughWriter(from / name, to / name) && copied;
    }
    // A sweep split over several solvers leaves a deck and a listing per slice.
    const fs::path slices = from / kEngineSliceFolder;
    if (fs::is_directory(slices, ec)) {
        fs::create_directories(to / kEngineSliceFolder, ec);
        for (const auto& entry : fs::directory_iterator(slices, ec)) {
            if (entry.is_regular_file(ec))
                copied = CopyThroughWriter(entry.path(), to / kEngineSliceFolder / entry.path().filename()) && copied;
        }
    }
    if (!copied) {
        ui.failed = true;
        return Complain("--keep-work: the engine's files could not all be copied to '" + *dir + "'");
    }
    return true;
}

}  // namespace elemira::cli
