#include "files/import_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace elemira {
namespace {

constexpr char kDosEnd = 0x1A;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A DOS editor may end a text file with Ctrl-Z: one or more at the very
// end are dropped. Anywhere else it is a control byte like any other.
std::string_view BeforeDosEnd(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == kDosEnd) bytes.remove_suffix(1);
    return bytes;
}

}  // namespace

std::string ImportRefusal::Text() const {
    if (line <= 0) return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

ImportResult ImportResult::Refuse(int line, std::string reason) {
    ImportResult result;
    result.refusal = ImportRefusal{line, std::move(reason)};
    return result;
}

std::optional<ImportRefusal> ImportTextProblem(std::string_view bytes) {
    if (bytes.size() > kMaxImportBytes)
        return ImportRefusal{0, "the file is larger than 1 MB: no design file of these formats is that big"};
    const std::string_view text = BeforeDosEnd(bytes);
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            return ImportRefusal{line, "the file is not text (it holds the control byte " + std::to_string(c) + ")"};
        if (c == 0x7F) return ImportRefusal{line, "the file is not text (it holds the control byte 127)"};
    }
    if (text.find_first_not_of(" \t\f\r\n") == std::string_view::npos)
        return ImportRefusal{0, "the file is empty"};
    return std::nullopt;
}

std::vector<TextLine> SplitLines(std::string_view bytes) {
    std::string_view text = BeforeDosEnd(bytes);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<TextLine> lines;
    std::size_t start = 0;
    int number = 1;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.push_back({text.substr(start, end - start), number++});
        // CR LF is one line end, as are a lone LF and a lone CR.
        if (end < text.size()) {
            const bool cr = text[end] == '\r';
            ++end;
            if (cr && end < text.size() && text[end] == '\n') ++end;
        }
        start = end;
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsBlank(text[i]) || text[i] == ',')) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

std::optional<double> ParseDecimal(std::string_view field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // from_chars alone would also take "inf" and "nan".
    if (i >= field.size() || !(IsDigit(field[i]) || field[i] == '.')) return std::nullopt;
    double magnitude = 0.0;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    const auto parsed = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(magnitude)) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace elemira
