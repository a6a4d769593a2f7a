#include "files/maa_file.h"

#include <cmath>

#include "core/round_trip_text.h"
#include "files/yagi_from_wires.h"

namespace elemira {
namespace {

constexpr const char* kLineBreak = "\r\n";
// At most one source a wire and 24 driven wires would already be absurd.
constexpr int kMaxSources = 64;

bool IsHeader(std::string_view line) { return line.substr(0, 3) == "***" || line.substr(0, 3) == "###"; }
bool IsCommentHeader(std::string_view line) { return line.substr(0, 3) == "###"; }

// The section headers after the wires, in their order in the file.
enum class Section { Source, Load, Segmentation, Environment, Other };
Section SectionAt(int index) {
    switch (index) {
        case 0: return Section::Source;
        case 1: return Section::Load;
        case 2: return Section::Segmentation;
        case 3: return Section::Environment;
        default: return Section::Other;
    }
}

// A whole count of a section: 0 .. limit.
std::optional<int> Count(std::string_view field, int limit) {
    const std::optional<double> v = ParseDecimal(field);
    if (!v || *v < 0.0 || *v > limit || *v != std::floor(*v)) return std::nullopt;
    return static_cast<int>(*v);
}

class MaaReader {
public:
    explicit MaaReader(std::string_view text) : lines_(SplitLines(text)) {}

    ImportResult Read() {
        if (!Heading() || !WireBlock() || !Sections()) return std::move(refusal_);
        return YagiFromWires(antenna_);
    }

private:
    bool Refuse(int line, std::string reason) {
        refusal_ = ImportResult::Refuse(line, std::move(reason));
        return false;
    }
    bool AtEnd() const { return next_ >= lines_.size(); }
    const TextLine& Current() const { return lines_[next_]; }
    int LastLine() const { return lines_.empty() ? 0 : lines_.back().number; }
    // Blank lines mean nothing between the fields of the format.
    void SkipBlank() {
        while (!AtEnd() && Trimmed(Current().text).empty()) ++next_;
    }

    // A file without a title starts with the frequency, the wires' header next.
    bool FrequencyBeforeWires() const {
        const std::vector<std::string_view> f = Fields(Current().text);
        if (f.size() != 1 || !ParseDecimal(f[0])) return false;
        std::size_t after = next_ + 1;
        while (after < lines_.size() && Trimmed(lines_[after].text).empty()) ++after;
        return after < lines_.size() && IsHeader(Trimmed(lines_[after].text));
    }

    // Title, the optional "*" line, the frequency.
    bool Heading() {
        SkipBlank();
        if (AtEnd()) return Refuse(0, "the file is empty");
        if (Trimmed(Current().text) != "*" && !FrequencyBeforeWires()) {
            antenna_.title = std::string(Trimmed(Current().text));
            ++next_;
        }
        SkipBlank();
        if (!AtEnd() && Trimmed(Current().text) == "*") ++next_;
        SkipBlank();
        if (AtEnd()) return Refuse(LastLine(), "the file ends before the frequency");
        const std::vector<std::string_view> f = Fields(Current().text);
        const std::optional<double> mhz = f.empty() ? std::nullopt : ParseDecimal(f[0]);
        if (!mhz) return Refuse(Current().number, "the frequency in MHz is missing (a MMANA-GAL file has it on the "
                                                  "line after the title)");
        antenna_.frequencyMHz = *mhz;
        antenna_.frequencyLine = Current().number;
        ++next_;
        return true;
    }

    // The wires header (or the older single line of counts), the count, the wires.
    bool WireBlock() {
        SkipBlank();
        if (!AtEnd() && IsHeader(Trimmed(Current().text))) ++next_;
        SkipBlank();
        if (AtEnd()) return Refuse(LastLine(), "the file ends before the number of wires");
        return CountedLines("wires", static_cast<int>(kMaxImportWires), &MaaReader::OneWire);
    }

    // A line whose first field counts the lines of `what` that follow, each
    // read by `one`; a section's header ends them.
    bool CountedLines(const char* what, int limit, bool (MaaReader::*one)(const TextLine&)) {
        const std::vector<std::string_view> f = Fields(Current().text);
        const std::optional<int> count = f.empty() ? std::nullopt : Count(f[0], limit);
        if (!count)
            return Refuse(Current().number, std::string("the number of ") + what + " must be a whole number from 0 to " +
                                                std::to_string(limit));
        ++next_;
        for (int i = 0; i < *count; ++i) {
            SkipBlank();
            if (AtEnd() || IsHeader(Trimmed(Current().text)))
                return Refuse(AtEnd() ? LastLine() : Current().number, "the file holds " + std::to_string(i) + " " +
                                                                           what + " where it promised " +
                                                                           std::to_string(*count));
            if (!(this->*one)(Current())) return false;
            ++next_;
        }
        return true;
    }

    bool OneWire(const TextLine& line) {
        const std::vector<std::string_view> f = Fields(line.text);
        if (f.size() < 7) return Refuse(line.number, "a wire needs x1, y1, z1, x2, y2, z2 and a radius");
        double v[7];
        for (int i = 0; i < 7; ++i) {
            const std::optional<double> value = ParseDecimal(f[static_cast<std::size_t>(i)]);
            if (!value) return Refuse(line.number, "'" + std::string(f[static_cast<std::size_t>(i)]) +
                                                       "' is not a finite number");
            v[i] = *value;
        }
        antenna_.wires.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6], line.number});
        return true;
    }

    bool Sections() {
        int headers = 0;
        bool noted[5] = {};
        while (!AtEnd()) {
            const std::string_view text = Trimmed(Current().text);
            if (text.empty()) {
                ++next_;
                continue;
            }
            if (!IsHeader(text)) {
                // Lines outside any section: the older layout's, or stray text.
                ++next_;
                continue;
            }
            const int headerLine = Current().number;
            ++next_;
            if (IsCommentHeader(text)) {
                // "###Comment###", perhaps with the comment after it.
                const std::size_t close = text.find("###", 3);
                CommentSection(close == std::string_view::npos ? std::string_view() : text.substr(close + 3));
                continue;
            }
            const Section section = SectionAt(headers++);
            if (section == Section::Source) {
                if (!SourceSection(headerLine)) return false;
                continue;
            }
            const int body = SkipSection();
            const auto kind = static_cast<std::size_t>(section);
            if (body == 0 || noted[kind]) continue;
            noted[kind] = true;
            const std::string at = "line " + std::to_string(headerLine) + ": ";
            if (section == Section::Load)
                antenna_.notes.push_back(at + "the loads are left out");
            else if (section == Section::Segmentation)
                continue;  // how MMANA cuts wires into segments: its solver's, not the antenna's
            else if (section == Section::Environment)
                antenna_.notes.push_back(at + "the ground, height and display settings are left out; the "
                                              "beam is computed in free space");
            else
                antenna_.notes.push_back(at + "a section the program does not read is left out");
        }
        return true;
    }

    // Skips to the next header; how many lines of content it held (a load
    // section of "0, 1" holds none worth a note).
    int SkipSection() {
        int content = 0;
        bool first = true;
        while (!AtEnd() && !IsHeader(Trimmed(Current().text))) {
            const std::string_view text = Trimmed(Current().text);
            if (!text.empty()) {
                const std::vector<std::string_view> f = Fields(text);
                const bool zeroCount = first && !f.empty() && ParseDecimal(f[0]) == 0.0;
                if (!zeroCount) ++content;
                first = false;
            }
            ++next_;
        }
        return content;
    }

    bool SourceSection(int headerLine) {
        SkipBlank();
        if (AtEnd() || IsHeader(Trimmed(Current().text)))
            return Refuse(headerLine, "the source section has no count of sources");
        return CountedLines("sources", kMaxSources, &MaaReader::OneSource);
    }

    // "w2c, 0.0, 1.0" (wire 2, centre), "w3b", "w1e", "w2c-1"; or the older
    // numeric "wire, segment, volts, phase".
    bool OneSource(const TextLine& line) {
        const std::vector<std::string_view> f = Fields(line.text);
        if (f.empty()) return Refuse(line.number, "a source line names its wire (w2c: the centre of wire 2)");
        const std::string where = Lowered(f[0]);
        std::size_t i = 0;
        if (i < where.size() && (where[i] == 'w' || where[i] == 'v')) ++i;
        const std::size_t digits = i;
        while (i < where.size() && where[i] >= '0' && where[i] <= '9' && i - digits < 6) ++i;
        if (i == digits) return Refuse(line.number, "'" + std::string(f[0]) + "' names no wire (w2c: the centre of wire 2)");
        const int wire = std::stoi(where.substr(digits, i - digits));
        if (wire < 1 || wire > static_cast<int>(antenna_.wires.size()))
            return Refuse(line.number, "the source is on wire " + std::to_string(wire) + " of a file of " +
                                           std::to_string(antenna_.wires.size()) + " wires");
        double along = 0.5;
        if (digits > 0) {
            if (i >= where.size() || (where[i] != 'c' && where[i] != 'b' && where[i] != 'e'))
                return Refuse(line.number, "'" + std::string(f[0]) + "' gives no place on the wire (c, b or e)");
            along = where[i] == 'c' ? 0.5 : where[i] == 'b' ? 0.0 : 1.0;
            const std::string_view offset = std::string_view(where).substr(i + 1);
            if (!offset.empty()) {
                const std::optional<double> steps = ParseDecimal(offset);
                if (!steps) return Refuse(line.number, "'" + std::string(f[0]) + "' is not a source place");
                if (*steps != 0.0)
                    antenna_.notes.push_back("line " + std::to_string(line.number) +
                                             ": the source is moved to the centre of the driven element");
            }
        }
        antenna_.feeds.push_back({static_cast<std::size_t>(wire - 1), along, line.number});
        return true;
    }

    void CommentSection(std::string_view sameLine) {
        std::string text(Trimmed(sameLine));
        while (!AtEnd() && !IsHeader(Trimmed(Current().text))) {
            const std::string_view line = Trimmed(Current().text);
            if (!line.empty()) text += (text.empty() ? "" : " ") + std::string(line);
            ++next_;
        }
        if (!text.empty()) antenna_.comments += (antenna_.comments.empty() ? "" : " ") + text;
    }

    std::vector<TextLine> lines_;
    std::size_t next_ = 0;
    WireAntenna antenna_;
    ImportResult refusal_;
};

// MMANA writes its numbers with a digit after the point ("0.0", "14.0").
std::string Field(float value) {
    std::string text = RoundTripText(value);
    if (text.back() == '.') text += '0';
    return text;
}

}  // namespace

ImportResult ReadMaaFile(std::string_view text) {
    if (auto problem = ImportTextProblem(text)) return {problem, {}, {}};
    return MaaReader(text).Read();
}

std::string MaaFileText(const Design& d) {
    std::string text;
    auto line = [&text](const std::string& s) { text += s + kLineBreak; };
    auto oneLine = [](std::string s) {
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        return s;
    };
    line(oneLine(d.Title));
    line("*");
    line(Field(d.FrequencyMHz));
    line("***Wires***");
    line(std::to_string(d.ElementCount));
    for (int i = 1; i <= d.ElementCount && i <= kMaxElements; ++i) {
        const float half = d.ElementLength[i] / 2.0f;
        const std::string x = Field(d.ElementSpacing[i]);
        // -1: MMANA's automatic segmentation, denser towards the wire ends.
        line(x + ",\t" + Field(-half) + ",\t0.0,\t" + x + ",\t" + Field(half) + ",\t0.0,\t" +
             Field(d.ElementDiameter[i] / 2.0f) + ",\t-1");
    }
    line("***Source***");
    line("1,\t1");
    line("w2c,\t0.0,\t1.0");
    line("***Load***");
    line("0,\t1");
    line("***Segmentation***");
    line("800,\t80,\t2.0,\t2");
    // Free space (ground type 0), height 0, perfect conductor, 50 ohms.
    line("***G/H/M/R/AzEl/X***");
    line("0,\t0.0,\t0,\t50.0,\t120,\t60,\t0.0");
    line("###Comment###");
    line(oneLine(d.Comments));
    return text;
}

}  // namespace elemira
