/*
 * Reads and writes the input files of yagiuda. Reading checks the text with ImportTextProblem,
 * then splits it into tokens that each keep their line, and walks them with one shared cursor.
 * Each keyword pulls its own numbers from that cursor. Each element row becomes a wire standing
 * along z, and YagiFromWires later makes the design from these wires and validates it. Complete
 * runs after the last token, so keywords may come in any order except that each DATA_ section must
 * follow its count. Writing emits the keywords from a Design, with element 2 as the driven row.
 */
#include "files/yagiuda_file.h"

#include <cmath>
#include <map>
#include <vector>

#include "core/number_text.h"
#include "core/round_trip_text.h"
#include "files/yagi_from_wires.h"

namespace elemira {
namespace {

struct Token {
    std::string_view text;
    int line = 0;
};

// Every element row is four numbers (x, y, length, diameter); a driven row
// adds the voltage and its phase.
constexpr int kDrivenFields = 6;
constexpr int kParasiticFields = 4;

// Meant for one Read per object. Keyword fills the fields, Complete checks them afterwards, and
// any failure leaves its message in refusal_.
class YagiudaReader {
public:
    ImportResult Read(std::string_view text) {
        Tokenise(text);
        while (next_ < tokens_.size())
            if (!Keyword()) return std::move(refusal_);
        if (!Complete()) return std::move(refusal_);
        return YagiFromWires(antenna_);
    }

private:
    // Returns false so that every bool step can end with `return Refuse(...)`. Read then moves the
    // stored refusal out.
    bool Refuse(int line, std::string reason) {
        refusal_ = ImportResult::Refuse(line, std::move(reason));
        return false;
    }

    // NOTES keeps the rest of its line whole; elsewhere "#" starts a comment.
    void Tokenise(std::string_view text) {
        // A NOTES line is kept whole, '#' included, and sets the title. If the file has several
        // NOTES lines, the last one wins, and a bare NOTES gives an empty title. On other lines,
        // "0.4 0 # boom" yields only the tokens "0.4" and "0".
        for (const TextLine& line : SplitLines(text)) {
            const std::string_view whole = Trimmed(line.text);
            const std::size_t space = whole.find_first_of(" \t");
            if (Lowered(whole.substr(0, space)) == "notes") {
                antenna_.title = std::string(space == std::string_view::npos ? "" : Trimmed(whole.substr(space)));
                continue;
            }
            const std::size_t hash = whole.find('#');
            for (std::string_view field : Fields(hash == std::string_view::npos ? whole : whole.substr(0, hash)))
                tokens_.push_back({field, line.number});
        }
    }

    bool Number(const char* what, double& value, int& line) {
        if (next_ >= tokens_.size())
            return Refuse(tokens_.empty() ? 0 : tokens_.back().line, std::string("the file ends before ") + what);
        const Token& t = tokens_[next_++];
        line = t.line;
        const std::optional<double> v = ParseDecimal(t.text);
        if (!v) return Refuse(t.line, std::string(what) + " must be a finite number, not '" + std::string(t.text) + "'");
        value = *v;
        return true;
    }

    // Returns a whole count from 0 to kMaxElements. For example, 2.5 is refused as not whole, -1
    // is refused, and 25 is refused as too many.
    bool Count(const char* keyword, int& value) {
        double v = 0.0;
        int line = 0;
        if (!Number(keyword, v, line)) return false;
        if (v < 0.0 || v != std::floor(v)) return Refuse(line, std::string(keyword) + " must be a whole number");
        if (v > kMaxElements)
            return Refuse(line, std::string(keyword) + " " + TrimmedNumberText(v) +
                                    ": the program holds beams of at most 24 elements");
        value = static_cast<int>(v);
        return true;
    }

    // The token under the cursor must be a keyword, because numbers are taken only by a keyword's
    // handler. A stray extra number therefore lands here and is refused as an unknown keyword. A
    // repeated FREQUENCY or count replaces the earlier value.
    bool Keyword() {
        const Token& t = tokens_[next_++];
        const std::string word = Lowered(t.text);
        double value = 0.0;
        int line = 0;
        if (word == "frequency") {
            if (!Number("FREQUENCY", value, line)) return false;
            antenna_.frequencyMHz = value;
            antenna_.frequencyLine = line;
            haveFrequency_ = true;
            return true;
        }
        if (word == "min_frequency" || word == "max_frequency" || word == "step_frequency" ||
            word == "angular_step") {
            if (!Number(word.c_str(), value, line)) return false;
            // Only min_frequency and max_frequency are read back, and only by Complete. The step
            // values are checked as numbers and then kept without further use.
            settings_[word] = value;
            return true;
        }
        // The assignment yields true, so the flag is set only when Count succeeds and the result
        // stays Count's.
        if (word == "elements") return Count("ELEMENTS", elements_) && (haveElements_ = true);
        if (word == "driven") {
            if (!Count("DRIVEN", driven_)) return false;
            haveDriven_ = true;
            if (driven_ > 1)
                return Refuse(t.line, "DRIVEN " + std::to_string(driven_) + ": a Yagi has one driven element");
            return true;
        }
        if (word == "parasitic") return Count("PARASITIC", parasitic_) && (haveParasitic_ = true);
        if (word == "data_driven") {
            // DRIVEN has to come first because its count decides how many rows are read.
            if (!haveDriven_) return Refuse(t.line, "DATA_DRIVEN comes before DRIVEN, which says how many rows follow");
            return Rows(driven_, kDrivenFields, true);
        }
        if (word == "data_parasitic") {
            if (!haveParasitic_)
                return Refuse(t.line, "DATA_PARASITIC comes before PARASITIC, which says how many rows follow");
            return Rows(parasitic_, kParasiticFields, false);
        }
        return Refuse(t.line, "'" + std::string(t.text) + "' is not a keyword of a yagiuda input file");
    }

    // Reads `count` rows of `fields` numbers each. The array is sized for a driven row; a
    // parasitic row fills only its first four entries, and the voltage and phase are read but not
    // kept. Each feed takes the index the next wire will get, at its middle. For example, the row
    // 0.4 0 1.0 0.01 gives a wire from (0.4, 0, -0.5) to (0.4, 0, 0.5) with radius 0.005.
    bool Rows(int count, int fields, bool driven) {
        for (int row = 0; row < count; ++row) {
            double v[kDrivenFields] = {};
            int line = 0, first = 0;
            for (int i = 0; i < fields; ++i) {
                static const char* const kWhat[] = {"x", "y", "the length", "the diameter", "the voltage", "the phase"};
                if (!Number(kWhat[i], v[i], line)) return false;
                if (i == 0) first = line;
            }
            if (!(v[2] > 0.0)) return Refuse(first, "the element's length must be above 0 (it is " +
                                                        TrimmedNumberText(v[2]) + ")");
            if (!(v[3] > 0.0)) return Refuse(first, "the element's diameter must be above 0 (it is " +
                                                        TrimmedNumberText(v[3]) + ")");
            // The elements stand along z, square to the boom in the x-y plane.
            if (driven) antenna_.feeds.push_back({antenna_.wires.size(), 0.5, first});
            antenna_.wires.push_back({{v[0], v[1], -v[2] / 2.0}, {v[0], v[1], v[2] / 2.0}, v[3] / 2.0, first});
        }
        return true;
    }

    // The checks run in order: frequency, the three counts, ELEMENTS being their sum, one fed
    // element, then the row count. Rows are counted over every DATA_ section, so too many rows are
    // refused here just as too few are.
    bool Complete() {
        const int last = tokens_.empty() ? 0 : tokens_.back().line;
        if (!haveFrequency_) return Refuse(0, "the file has no FREQUENCY");
        if (!haveElements_ || !haveDriven_ || !haveParasitic_)
            return Refuse(0, "the file needs ELEMENTS, DRIVEN and PARASITIC");
        if (elements_ != driven_ + parasitic_)
            return Refuse(0, "ELEMENTS " + std::to_string(elements_) + " is not DRIVEN " + std::to_string(driven_) +
                                 " plus PARASITIC " + std::to_string(parasitic_));
        if (driven_ == 0) return Refuse(0, "no element is fed: DRIVEN is 0");
        if (antenna_.wires.size() != static_cast<std::size_t>(elements_))
            return Refuse(last, "the file gives " + std::to_string(antenna_.wires.size()) + " element rows for " +
                                    std::to_string(elements_) + " elements (DATA_DRIVEN or DATA_PARASITIC missing)");
        const auto from = settings_.find("min_frequency"), to = settings_.find("max_frequency");
        // A sweep range is reported as left out only when both ends are given and they differ.
        if (from != settings_.end() && to != settings_.end() && from->second != to->second)
            antenna_.notes.push_back("the range of " + TrimmedNumberText(from->second) + " to " +
                                     TrimmedNumberText(to->second) +
                                     " MHz is left out: sweeps ask for their range when they run");
        return true;
    }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    WireAntenna antenna_;
    std::map<std::string, double> settings_;
    int elements_ = 0, driven_ = 0, parasitic_ = 0;
    bool haveFrequency_ = false, haveElements_ = false, haveDriven_ = false, haveParasitic_ = false;
    ImportResult refusal_;
};

// Writes spacing as x, then y as 0, then length and diameter. The yagiuda fuzz check needs these
// numbers to read back to the same floats.
std::string Row(const Design& d, int i) {
    return RoundTripText(d.ElementSpacing[i]) + " 0. " + RoundTripText(d.ElementLength[i]) + " " +
           RoundTripText(d.ElementDiameter[i]);
}

}  // namespace

ImportResult ReadYagiudaFile(std::string_view text) {
    if (auto problem = ImportTextProblem(text)) return {problem, {}, {}};
    return YagiudaReader().Read(text);
}

// Gives the sweep ends and a step of a fiftieth of the span, so 140 to 150 MHz gives 0.2. Without
// a range, both ends are the design frequency and the step is 1.
std::string YagiudaFileText(const Design& d, const std::optional<YagiudaRange>& range) {
    const float from = range ? range->fromMHz : d.FrequencyMHz;
    const float to = range ? range->toMHz : d.FrequencyMHz;
    // 50 steps as the program's own sweeps; a single frequency needs a step
    // above 0 all the same.
    const float step = range ? (to - from) / 50.0f : 1.0f;
    std::string title = d.Title;
    // The reader takes the title from the rest of the NOTES line only, so line breaks in the title
    // become spaces.
    for (char& c : title)
        if (c == '\r' || c == '\n') c = ' ';
    std::string text;
    auto line = [&text](const std::string& s) { text += s + "\n"; };
    line("NOTES " + title);
    line("FREQUENCY " + RoundTripText(d.FrequencyMHz));
    line("MIN_FREQUENCY " + RoundTripText(from));
    line("MAX_FREQUENCY " + RoundTripText(to));
    line("STEP_FREQUENCY " + RoundTripText(step));
    line("ELEMENTS " + std::to_string(d.ElementCount));
    line("DRIVEN 1");
    // DRIVEN 1 plus PARASITIC ElementCount-1 equals ELEMENTS, as Complete demands.
    line("PARASITIC " + std::to_string(d.ElementCount - 1));
    // The E and H planes in 5 degree steps in output's .gai file.
    line("ANGULAR_STEP 5.");
    line("#DATA_DRIVEN x y length diameter voltage phase");
    line("DATA_DRIVEN " + Row(d, 2) + " 1. 0.");
    line("#DATA_PARASITIC x y length diameter");
    line("DATA_PARASITIC");
    // Writes elements 1, 3, 4 and so on. Element 2 has already gone out as the driven row, and
    // YagiFromWires orders the elements along the boom again on reading.
    for (int i = 1; i <= d.ElementCount && i <= kMaxElements; ++i)
        if (i != 2) line(Row(d, i));
    return text;
}

}  // namespace elemira
