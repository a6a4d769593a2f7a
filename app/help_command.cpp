#include "app/help_command.h"

#include <filesystem>
#include <system_error>

#include "core/text_reader.h"

namespace elemira {

std::optional<std::string> LoadHelpText(const AppContext& ctx, UserInterface& ui) {
    const std::string path = ctx.ProgramDir + kHelpFileName;
    std::error_code ec;
    // A folder of that name opens on some systems and reads as nothing.
    const auto bytes = std::filesystem::is_regular_file(path, ec) ? ReadWholeFile(path) : std::nullopt;
    if (!bytes) {
        ui.Message("The help file " + path + " is missing or cannot be read.");
        return std::nullopt;
    }
    std::string text;
    text.reserve(bytes->size() + 1);
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        if (end == std::string::npos) end = bytes->size();
        std::size_t lineEnd = end;
        if (lineEnd > start && (*bytes)[lineEnd - 1] == '\r') --lineEnd;
        text.append(*bytes, start, lineEnd - start);
        text += '\n';
        start = end + 1;
    }
    return text;
}

}  // namespace elemira
