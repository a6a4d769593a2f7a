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

const std::string kNone;

}  // namespace

struct PrivateFolder::State {
    std::string prefix;  // empty for a borrowed folder
    MadeHook made;
    std::once_flag once;
    std::string path;
    std::string problem;
    bool owned = false;

    void MakeOnce() {
        if (prefix.empty()) return;
        std::call_once(once, [this] {
            const std::string base = TemporaryBase();
            std::string pattern = base + "/" + prefix + "-XXXXXX";
            // mkdtemp makes the folder with mode 0700 under a name no other
            // process holds.
            if (mkdtemp(pattern.data()) == nullptr) {
                problem = "cannot make a folder in " + base + ": " + std::strerror(errno);
                return;
            }
            path = pattern + "/";
            owned = true;
            if (made) made(path);
        });
    }
    ~State() {
        if (!owned) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

PrivateFolder PrivateFolder::OnFirstUse(const std::string& prefix, MadeHook made) {
    PrivateFolder folder;
    folder.state_ = std::make_shared<State>();
    folder.state_->prefix = prefix.empty() ? "elemira" : prefix;
    folder.state_->made = std::move(made);
    return folder;
}

PrivateFolder PrivateFolder::Make(const std::string& prefix) {
    PrivateFolder folder = OnFirstUse(prefix);
    folder.state_->MakeOnce();
    return folder;
}

PrivateFolder PrivateFolder::Borrow(std::string path) {
    PrivateFolder folder;
    if (!path.empty() && path.back() != '/') path += '/';
    folder.state_ = std::make_shared<State>();
    folder.state_->path = std::move(path);
    return folder;
}

const std::string& PrivateFolder::Path() const {
    if (!state_) return kNone;
    state_->MakeOnce();
    return state_->path;
}

const std::string& PrivateFolder::Problem() const {
    if (!state_) return kNone;
    state_->MakeOnce();
    return state_->problem;
}

const std::string& PrivateFolder::MadePath() const { return state_ ? state_->path : kNone; }

}  // namespace elemira
