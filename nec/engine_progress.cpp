/*
 * Reads the engine's progress file and checks its text. ReadEngineProgress loads at most the first
 * 64 bytes and passes them to ParseEngineProgress. That parser takes the two numbers off the front
 * of the view with TakeNumber and refuses anything left over.
 */
#include "nec/engine_progress.h"

#include <charconv>
#include <fstream>

#include "nec/engine_runner.h"

namespace elemira {

namespace {

// Parses a whole number at the front of text and moves text past it; false on no digits or an int
// overflow.
bool TakeNumber(std::string_view& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

std::optional<EngineProgressValue> ParseEngineProgress(std::string_view text) {
    EngineProgressValue v;
    if (!TakeNumber(text, v.done)) return std::nullopt;
    if (text.empty() || text.front() != ' ') return std::nullopt;
    text.remove_prefix(1);
    if (!TakeNumber(text, v.total)) return std::nullopt;
    // "3 10" and "3 10\n" pass; "3 10\r\n" and "3 10 x" do not.
    if (text != "\n" && !text.empty()) return std::nullopt;
    if (v.total < 1 || v.done < 0 || v.done > v.total) return std::nullopt;
    return v;
}

std::optional<EngineProgressValue> ReadEngineProgress(const std::string& workDir) {
    std::ifstream in(EngineFile(workDir, kEngineProgress), std::ios::binary);
    if (!in) return std::nullopt;
    char text[64];
    in.read(text, sizeof text);
    return ParseEngineProgress(std::string_view(text, static_cast<std::size_t>(in.gcount())));
}

}  // namespace elemira
