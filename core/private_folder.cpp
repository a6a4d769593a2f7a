#include "core/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace elemira {

namespace {

std::string TemporaryBase() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace

PrivateFolder PrivateFolder::Make(const std::string& prefix) {
    PrivateFolder folder;
    const std::string base = TemporaryBase();
    std::string pattern = base + "/" + prefix + "-XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name no other process
    // holds.
    if (mkdtemp(pattern.data()) == nullptr) {
        folder.problem_ = "cannot make a folder in " + base + ": " + std::strerror(errno);
        return folder;
    }
    folder.path_ = pattern + "/";
    folder.owner_ = std::shared_ptr<const void>(nullptr, [path = folder.path_](const void*) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    });
    return folder;
}

PrivateFolder PrivateFolder::Borrow(std::string path) {
    PrivateFolder folder;
    if (!path.empty() && path.back() != '/') path += '/';
    folder.path_ = std::move(path);
    return folder;
}

}  // namespace elemira
