#include "files/nec_deck_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "files/nec_symbols.h"
#include "files/yagi_from_wires.h"

namespace elemira {
namespace {

// NEC-2's frequency when a deck has no FR card (NEC-2 user's guide, FR).
constexpr double kNecDefaultMHz = 299.8;

// Cards that make, move or bend wires in ways a list of straight wires
// cannot follow.
const std::map<std::string, std::string, std::less<>> kRefusedGeometry = {
    {"ga", "a wire arc"},          {"gh", "a helix"},           {"gm", "a move or copy of wires"},
    {"gr", "a rotated copy"},      {"gx", "a reflected copy"},  {"gf", "a stored geometry file"},
    {"gc", "a tapered wire"},      {"sp", "a surface patch"},   {"sm", "a surface patch"},
    {"sc", "a surface patch"},     {"cw", "a catenary wire"}};

// The fields of a card: blanks and commas separate them, except inside
// parentheses, so "max(a, b)" stays one field.
std::vector<std::string_view> CardFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\f' || text[i] == ','))
            ++i;
        const std::size_t start = i;
        int depth = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (depth == 0 && (c == ' ' || c == '\t' || c == '\f' || c == ',')) break;
            if (c == '(') ++depth;
            if (c == ')' && depth > 0) --depth;
            ++i;
        }
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// The text of an SY card split at the commas outside parentheses.
std::vector<std::string_view> Assignments(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (text[i] == ',' && depth == 0)) {
            parts.push_back(Trimmed(text.substr(start, i - start)));
            start = i + 1;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && depth > 0) {
            --depth;
        }
    }
    return parts;
}

// A card's text before a 4nec2 comment.
std::string_view WithoutComment(std::string_view text) {
    const std::size_t mark = text.find_first_of("'!");
    return mark == std::string_view::npos ? text : text.substr(0, mark);
}

struct WireTag {
    int tag = 0;
    int segments = 1;
};

// A source as the EX card gives it, resolved to a wire once all wires are known.
struct PendingFeed {
    int tag = 0;
    int segment = 0;
    double percent = -1.0;  // 4nec2's "50%": the place along the wire
    int line = 0;
};

class DeckReader {
public:
    ImportResult Read(std::string_view text) {
        for (const TextLine& line : SplitLines(text)) {
            if (!Card(line)) return std::move(refusal_);
            if (ended_) break;
        }
        if (antenna_.wires.empty()) return ImportResult::Refuse(0, "the deck has no GW card: it describes no wires");
        for (const PendingFeed& feed : feeds_)
            if (!Resolve(feed)) return std::move(refusal_);
        if (!haveFrequency_) {
            antenna_.frequencyMHz = kNecDefaultMHz;
            antenna_.notes.push_back("the deck has no FR card: NEC-2's own frequency of 299.8 MHz is taken");
        }
        if (!ignored_.empty()) {
            std::string note = "cards not read:";
            for (const auto& [card, lines] : ignored_) {
                note += std::string(note.back() == ':' ? " " : ", ") + card + " (line";
                note += lines.size() > 1 ? "s " : " ";
                for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
                    note += (i ? ", " : "") + std::to_string(lines[i]);
                if (lines.size() > 3) note += ", ...";
                note += ")";
            }
            antenna_.notes.push_back(note);
        }
        antenna_.title = title_;
        antenna_.comments = comments_;
        return YagiFromWires(antenna_);
    }

private:
    bool Refuse(int line, std::string reason) {
        refusal_ = ImportResult::Refuse(line, std::move(reason));
        return false;
    }

    // Cards left out, in the order of the deck.
    void Ignore(const std::string& card, int line) {
        auto same = std::find_if(ignored_.begin(), ignored_.end(), [&](const auto& c) { return c.first == card; });
        if (same == ignored_.end()) {
            ignored_.push_back({card, {line}});
        } else {
            same->second.push_back(line);
        }
    }

    bool Value(std::string_view field, int line, double& value) {
        const ExpressionValue v = symbols_.Evaluate(field);
        if (!v.ok) return Refuse(line, "'" + std::string(field) + "': " + v.problem);
        value = v.value;
        return true;
    }
    bool Whole(std::string_view field, int line, int& value) {
        double v = 0.0;
        if (!Value(field, line, v)) return false;
        if (std::abs(v) > 1e9 || v != std::floor(v))
            return Refuse(line, "'" + std::string(field) + "' must be a whole number");
        value = static_cast<int>(v);
        return true;
    }

    bool Card(const TextLine& line) {
        const std::string_view whole = Trimmed(line.text);
        if (whole.empty() || whole.front() == '\'' || whole.front() == '!') return true;
        const std::string card = Lowered(whole.substr(0, 2));
        const std::string_view rest = whole.size() > 2 ? whole.substr(2) : std::string_view();
        // Comment text may follow its card without a blank.
        if (card == "cm" || card == "ce") return Comment(Trimmed(rest));
        // Any other card's name is two letters; a longer word starts no card.
        if (whole.size() > 2 && std::isalpha(static_cast<unsigned char>(whole[2]))) {
            const std::size_t end = whole.find_first_of(" \t,");
            Ignore("'" + std::string(whole.substr(0, std::min<std::size_t>(end, 12))) + "'", line.number);
            return true;
        }
        const std::vector<std::string_view> fields = CardFields(WithoutComment(rest));
        std::string upper(whole.substr(0, 2));
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (card == "sy") return Symbols(WithoutComment(rest), line.number);
        if (card == "gw") return Wire(fields, line.number);
        if (card == "gs") return Scale(fields, line.number);
        if (card == "ex") return Source(fields, line.number);
        if (card == "fr") return Frequency(fields, line.number);
        if (card == "en" || card == "nx") {
            ended_ = true;
            if (card == "en") Ignore(upper, line.number);
            if (card == "nx") antenna_.notes.push_back("line " + std::to_string(line.number) +
                                                       ": the structures after NX are not read");
            return true;
        }
        if (card == "ge") {
            int ground = 0;
            if (!fields.empty() && !Whole(fields[0], line.number, ground)) return false;
            if (ground != 0)
                antenna_.notes.push_back("line " + std::to_string(line.number) +
                                         ": the ground plane is left out; the beam is computed in free space");
            return true;
        }
        if (const auto refused = kRefusedGeometry.find(card); refused != kRefusedGeometry.end())
            return Refuse(line.number, "the " + upper + " card (" + refused->second +
                                           ") is not read: give every element as a straight GW wire");
        Ignore(upper, line.number);
        return true;
    }

    bool Comment(std::string_view text) {
        if (text.empty()) return true;
        if (title_.empty())
            title_ = std::string(text);
        else
            comments_ += (comments_.empty() ? "" : " ") + std::string(text);
        return true;
    }

    bool Symbols(std::string_view text, int line) {
        for (std::string_view assignment : Assignments(text)) {
            if (assignment.empty()) continue;
            const std::size_t equals = assignment.find('=');
            if (equals == std::string_view::npos)
                return Refuse(line, "an SY card defines symbols as name=value ('" + std::string(assignment) + "')");
            const std::string_view name = Trimmed(assignment.substr(0, equals));
            if (!NecSymbols::IsName(name)) return Refuse(line, "'" + std::string(name) + "' is not a symbol name");
            double value = 0.0;
            if (!Value(Trimmed(assignment.substr(equals + 1)), line, value)) return false;
            symbols_.Define(name, value);
        }
        return true;
    }

    bool Wire(const std::vector<std::string_view>& f, int line) {
        if (f.size() < 9) return Refuse(line, "a GW card needs a tag, a segment count, both ends and a radius");
        if (antenna_.wires.size() >= kMaxImportWires)
            return Refuse(line, "more wires than a beam of at most 24 elements is made of");
        WireTag tag;
        double v[7];
        if (!Whole(f[0], line, tag.tag) || !Whole(f[1], line, tag.segments)) return false;
        for (int i = 0; i < 7; ++i)
            if (!Value(f[2 + i], line, v[i])) return false;
        antenna_.wires.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, v[6], line});
        tags_.push_back(tag);
        return true;
    }

    bool Scale(const std::vector<std::string_view>& f, int line) {
        double factor = 0.0;
        if (f.size() < 3 || !Value(f[2], line, factor)) {
            if (f.size() < 3) return Refuse(line, "a GS card needs its scale factor (third field)");
            return false;
        }
        if (!(factor > 0.0)) return Refuse(line, "the GS card's scale factor must be above 0");
        for (ImportWire& w : antenna_.wires) {
            for (Point3* p : {&w.a, &w.b}) *p = {p->x * factor, p->y * factor, p->z * factor};
            w.radius *= factor;
        }
        return true;
    }

    bool Source(const std::vector<std::string_view>& f, int line) {
        int type = 0;
        if (f.empty() || !Whole(f[0], line, type)) return f.empty() ? Refuse(line, "an EX card needs its type") : false;
        if (type != 0 && type != 5 && type != 6) {
            Ignore("EX " + std::to_string(type), line);
            return true;
        }
        if (f.size() < 3) return Refuse(line, "an EX card needs the tag and the segment of its source");
        PendingFeed feed;
        feed.line = line;
        if (!Whole(f[1], line, feed.tag)) return false;
        if (f[2].size() > 1 && f[2].back() == '%') {
            if (!Value(f[2].substr(0, f[2].size() - 1), line, feed.percent)) return false;
            if (feed.percent < 0.0 || feed.percent > 100.0)
                return Refuse(line, "the source's place on the wire must be 0% to 100%");
        } else if (!Whole(f[2], line, feed.segment)) {
            return false;
        }
        feeds_.push_back(feed);
        return true;
    }

    bool Frequency(const std::vector<std::string_view>& f, int line) {
        if (haveFrequency_) {
            Ignore("FR", line);
            return true;
        }
        if (f.size() < 5) return Refuse(line, "an FR card needs its type, the number of frequencies and the first");
        int type = 0, count = 0;
        double first = 0.0, step = 0.0;
        if (!Whole(f[0], line, type) || !Whole(f[1], line, count) || !Value(f[4], line, first)) return false;
        if (f.size() > 5 && !Value(f[5], line, step)) return false;
        // A swept card is represented by its centre: half the steps on.
        const double half = count > 1 ? (count - 1) / 2.0 : 0.0;
        double mhz = first;
        if (half > 0.0 && type == 1) {
            if (!(step > 0.0)) return Refuse(line, "a multiplying FR card needs a step above 0");
            mhz = first * std::pow(step, half);
        } else if (half > 0.0) {
            mhz = first + step * half;
        }
        if (!std::isfinite(mhz) || !(mhz > 0.0))
            return Refuse(line, "the frequency must be a number of MHz above 0 (it is " + TrimmedNumberText(mhz) + ")");
        if (half > 0.0)
            antenna_.notes.push_back("line " + std::to_string(line) + ": the swept frequencies are represented by " +
                                     "their centre, " + TrimmedNumberText(mhz) + " MHz");
        antenna_.frequencyMHz = mhz;
        antenna_.frequencyLine = line;
        haveFrequency_ = true;
        return true;
    }

    // The wire and the place on it of a source: by tag and segment counted
    // over the wires of that tag in order, or by a segment number over all
    // wires when the tag is 0 (NEC-2 user's guide, EX).
    bool Resolve(const PendingFeed& feed) {
        int counted = 0;
        bool tagSeen = false;
        for (std::size_t i = 0; i < antenna_.wires.size(); ++i) {
            if (feed.tag != 0 && tags_[i].tag != feed.tag) continue;
            tagSeen = true;
            const int segments = std::max(tags_[i].segments, 1);
            if (feed.percent >= 0.0) {
                antenna_.feeds.push_back({i, feed.percent / 100.0, feed.line});
                return true;
            }
            if (feed.segment >= counted + 1 && feed.segment <= counted + segments) {
                antenna_.feeds.push_back({i, (feed.segment - counted - 0.5) / segments, feed.line});
                return true;
            }
            counted += segments;
        }
        if (!tagSeen) return Refuse(feed.line, "the source is on tag " + std::to_string(feed.tag) + ", which no GW card has");
        return Refuse(feed.line, "the source is on segment " + std::to_string(feed.segment) + ", beyond the " +
                                     std::to_string(counted) + " segments of " +
                                     (feed.tag == 0 ? std::string("the deck") : "tag " + std::to_string(feed.tag)));
    }

    WireAntenna antenna_;
    std::vector<WireTag> tags_;
    std::vector<PendingFeed> feeds_;
    NecSymbols symbols_;
    std::vector<std::pair<std::string, std::vector<int>>> ignored_;
    std::string title_, comments_;
    bool haveFrequency_ = false;
    bool ended_ = false;
    ImportResult refusal_;
};

}  // namespace

ImportResult ReadNecDeck(std::string_view text) {
    if (auto problem = ImportTextProblem(text)) return {problem, {}, {}};
    return DeckReader().Read(text);
}

}  // namespace elemira
