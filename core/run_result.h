#pragma once
// Outcome of a calculation step: either it worked, or it carries the one
// message the user must see. Nothing from a failed run is stored.

#include <string>

namespace elemira {

struct RunResult {
    bool ok = true;
    std::string message;  // what to tell the user when !ok

    static RunResult Ok() { return {}; }
    static RunResult Fail(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace elemira
