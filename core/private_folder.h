#pragma once
// A folder of this process's own for the NEC-2 engine's deck, listing and
// results. Two programs sharing one folder read each other's results, so a
// run never falls back to a shared folder: when none can be made, the
// folder is empty and Problem() says why, and the runs refuse to start.

#include <memory>
#include <string>

namespace elemira {

class PrivateFolder {
public:
    // No folder; Problem() is the empty text until Make is tried.
    PrivateFolder() = default;
    // A new folder (mode 0700) named prefix-XXXXXX under $TMPDIR, or /tmp
    // when TMPDIR is unset or not absolute; it is removed, with what is in
    // it, when the last copy of this object goes.
    static PrivateFolder Make(const std::string& prefix);
    // A folder someone else owns and removes (tests); never removed here.
    static PrivateFolder Borrow(std::string path);

    // The folder, ending in "/"; empty when there is none.
    const std::string& Path() const { return path_; }
    // Why there is none: "cannot make a folder in /tmp: Permission denied".
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
    std::shared_ptr<const void> owner_;  // removes the folder when the last copy goes
};

}  // namespace elemira
