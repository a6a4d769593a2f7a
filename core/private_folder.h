#pragma once
// A folder of this process's own for the NEC-2 engine's deck, listing and
// results. Two programs sharing one folder read each other's results, so a
// run never falls back to a shared folder: when none can be made, the
// folder is empty and Problem() says why, and the runs refuse to start.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace elemira {

class PrivateFolder {
public:
    // Called once with the folder's path when it has been made.
    using MadeHook = std::function<void(const std::string& path)>;

    // No folder; Problem() is the empty text.
    PrivateFolder() = default;
    // A new folder (mode 0700) named prefix-XXXXXX under $TMPDIR, or /tmp
    // when TMPDIR is unset or not absolute; it is removed, with what is in
    // it, when the last copy of this object goes.
    static PrivateFolder Make(const std::string& prefix);
    // The same folder, made the first time Path() or Problem() is asked:
    // a process that never runs the engine neither makes nor removes one
    // (removing a folder costs a quarter of a millisecond on some disks,
    // a fifth of a whole Classic run of the command-line tool). Copies
    // share the one folder.
    static PrivateFolder OnFirstUse(const std::string& prefix, MadeHook made = {});
    // A folder someone else owns and removes (tests); never removed here.
    static PrivateFolder Borrow(std::string path);

    // The folder, ending in "/"; empty when there is none.
    const std::string& Path() const;
    // Why there is none: "cannot make a folder in /tmp: Permission denied".
    const std::string& Problem() const;
    // The folder if it has been made; never makes it.
    const std::string& MadePath() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace elemira
