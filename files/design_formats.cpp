#include "files/design_formats.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "core/text_reader.h"
#include "files/maa_file.h"
#include "files/nec_deck_reader.h"
#include "files/yagiuda_file.h"

namespace elemira {
namespace {

// Enough lines to meet the first section header of a .maa file or the first
// keyword of a yagiuda file after its comments.
constexpr std::size_t kLinesLookedAt = 60;

std::string Extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : Lowered(name.substr(dot));
}

bool IsYagiudaKeyword(std::string_view word) {
    static const std::set<std::string, std::less<>> keywords = {
        "notes", "frequency", "min_frequency", "max_frequency", "step_frequency", "elements",
        "driven", "parasitic", "angular_step", "data_driven", "data_parasitic"};
    return keywords.count(Lowered(word)) != 0;
}

bool IsNecCard(std::string_view line) {
    static const std::set<std::string, std::less<>> cards = {"cm", "ce", "sy", "gw", "gs", "ge", "gm", "gx",
                                                             "ga", "gh", "ex", "fr", "gn", "ld", "rp", "en"};
    if (line.size() < 2 || cards.count(Lowered(line.substr(0, 2))) == 0) return false;
    return line.size() == 2 || line[2] == ' ' || line[2] == '\t' || line[2] == ',' || (line[2] >= '0' && line[2] <= '9');
}

}  // namespace

const char* FormatKey(DesignFormat format) {
    switch (format) {
        case DesignFormat::Maa: return "maa";
        case DesignFormat::Nec: return "nec";
        case DesignFormat::Yagiuda: return "yagiuda";
    }
    return "maa";
}

std::optional<DesignFormat> FormatFromKey(std::string_view key) {
    for (DesignFormat f : {DesignFormat::Maa, DesignFormat::Nec, DesignFormat::Yagiuda})
        if (key == FormatKey(f)) return f;
    return std::nullopt;
}

const char* FormatName(DesignFormat format) {
    switch (format) {
        case DesignFormat::Maa: return "MMANA-GAL file";
        case DesignFormat::Nec: return "NEC-2 deck";
        case DesignFormat::Yagiuda: return "yagiuda input file";
    }
    return "";
}

std::optional<DesignFormat> FormatFromExtension(std::string_view path) {
    const std::string ext = Extension(path);
    if (ext == ".maa" || ext == ".mma") return DesignFormat::Maa;
    if (ext == ".nec" || ext == ".nec2") return DesignFormat::Nec;
    return std::nullopt;
}

std::optional<DesignFormat> FormatFromContent(std::string_view text) {
    const std::vector<TextLine> lines = SplitLines(text.substr(0, std::min(text.size(), kMaxImportBytes)));
    std::optional<DesignFormat> firstCard;
    bool sawYagiuda = false;
    for (std::size_t i = 0; i < lines.size() && i < kLinesLookedAt; ++i) {
        const std::string_view line = Trimmed(lines[i].text);
        if (line.substr(0, 3) == "***") return DesignFormat::Maa;
        const std::vector<std::string_view> f = Fields(line);
        if (!f.empty() && IsYagiudaKeyword(f[0])) sawYagiuda = true;
        if (!firstCard && !line.empty() && line.front() != '\'' && line.front() != '!' && line.front() != '#' &&
            IsNecCard(line))
            firstCard = DesignFormat::Nec;
    }
    if (sawYagiuda) return DesignFormat::Yagiuda;
    return firstCard;
}

ImportResult ReadDesignAs(DesignFormat format, std::string_view text) {
    switch (format) {
        case DesignFormat::Maa: return ReadMaaFile(text);
        case DesignFormat::Nec: return ReadNecDeck(text);
        case DesignFormat::Yagiuda: return ReadYagiudaFile(text);
    }
    return ImportResult::Refuse(0, "unknown format");
}

ImportedFile ImportDesignFile(const std::string& path, std::optional<DesignFormat> format) {
    ImportedFile out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        out.result = ImportResult::Refuse(0, "there is no file of that name");
        return out;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.result = ImportResult::Refuse(0, "it is a folder or a device, not a file");
        return out;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxImportBytes) {
        out.result = ImportResult::Refuse(0, "the file is larger than 1 MB: no design file of these formats is "
                                             "that big");
        return out;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        out.result = ImportResult::Refuse(0, "the file cannot be read");
        return out;
    }
    if (auto problem = ImportTextProblem(*text)) {
        out.result.refusal = problem;
        return out;
    }
    if (!format) format = FormatFromExtension(path);
    if (!format) format = FormatFromContent(*text);
    if (!format) {
        out.result = ImportResult::Refuse(0, "it is not a MMANA-GAL file, a NEC-2 deck or a yagiuda input file");
        return out;
    }
    out.format = *format;
    out.result = ReadDesignAs(*format, *text);
    return out;
}

}  // namespace elemira
