#include "core/program_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace elemira {

namespace fs = std::filesystem;

std::string WithTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return WithTrailingSlash(fs::current_path(ec).string());
    return WithTrailingSlash(exe.parent_path().string());
}

std::string UserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return WithTrailingSlash(xdg) + "elemira/";
    const char* home = std::getenv("HOME");
    const std::string base = home != nullptr && home[0] != '\0' ? home : "/tmp";
    return WithTrailingSlash(base) + ".local/share/elemira/";
}

bool IsWritableDir(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    // The kernel's own answer for this process: permission bits, ACLs, a
    // read-only mount (EROFS), an immutable folder, and root's rights all
    // count, without making a file in the folder at every start.
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string ChooseWorkDir(const std::string& programDir, const std::string& userDataDir) {
    if (IsWritableDir(programDir)) return WithTrailingSlash(programDir);
    std::error_code ec;
    fs::create_directories(userDataDir, ec);
    if (IsWritableDir(userDataDir)) return WithTrailingSlash(userDataDir);
    return WithTrailingSlash(programDir);
}

ProgramDirs SetUpProgramDirs(const std::string& programDir, const std::string& userDataDir, bool makeCurrent) {
    ProgramDirs dirs;
    dirs.ProgramDir = WithTrailingSlash(programDir);
    dirs.WorkDir = ChooseWorkDir(dirs.ProgramDir, WithTrailingSlash(userDataDir));
    std::error_code ec;
    if (makeCurrent) fs::current_path(dirs.WorkDir, ec);
    return dirs;
}

ProgramDirs SetUpProgramDirs(bool makeCurrent) { return SetUpProgramDirs(ExecutableDir(), UserDataDir(), makeCurrent); }

}  // namespace elemira
