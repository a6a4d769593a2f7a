#include "nec/nec2c_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text_file_writer.h"

namespace elemira {

namespace {

// The numbers at the start of a line, up to the first word that is not one.
// nec2c prints fixed-width fields that can run together ("1.2E+00-3.4E+00"),
// so numbers are scanned one after the other, not split at blanks. Locale
// free: the listing always uses ".". A value beyond the range of a double is
// kept as infinity so that the check of finite values refuses it.
std::vector<double> LeadingNumbers(std::string_view line) {
    std::vector<double> values;
    const char* p = line.data();
    const char* end = line.data() + line.size();
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
        if (p == end) break;
        const char* first = (*p == '+') ? p + 1 : p;
        double value = 0.0;
        const auto [next, ec] = std::from_chars(first, end, value);
        if (ec == std::errc::result_out_of_range) {
            value = HUGE_VAL;
        } else if (ec != std::errc()) {
            break;
        }
        values.push_back(value);
        p = next;
    }
    return values;
}

// The first number after the marker character of a "NAME = value" or
// "NAME : value" line.
bool NumberAfter(std::string_view line, char marker, double& value) {
    const auto at = line.find(marker);
    if (at == std::string_view::npos) return false;
    const std::vector<double> numbers = LeadingNumbers(line.substr(at + 1));
    if (numbers.empty()) return false;
    value = numbers.front();
    return true;
}

bool Contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

struct Block {
    NecFrequencyResult result;
    bool hasImpedance = false;
    bool hasEfficiency = false;
};

std::string MHzText(double mhz) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f MHz", mhz);
    return text;
}

RunResult CheckBlock(const Block& block, std::size_t gainCount) {
    const NecFrequencyResult& r = block.result;
    const std::string where = " at " + MHzText(r.frequencyMHz);
    if (!block.hasImpedance) return RunResult::Fail("nec2c's output has no input impedance" + where);
    if (!block.hasEfficiency) return RunResult::Fail("nec2c's output has no efficiency" + where);
    if (!std::isfinite(r.resistanceOhm) || !std::isfinite(r.reactanceOhm))
        return RunResult::Fail("nec2c's input impedance is not a number" + where);
    if (!std::isfinite(r.efficiencyPercent)) return RunResult::Fail("nec2c's efficiency is not a number" + where);
    for (double gain : r.gainsDbi)
        if (!std::isfinite(gain)) return RunResult::Fail("nec2c's radiation pattern holds a gain that is not a number" + where);
    if (r.gainsDbi.size() != gainCount)
        return RunResult::Fail("nec2c's radiation pattern is incomplete" + where);
    return RunResult::Ok();
}

}  // namespace

NecDeckShape DeckListingShape(std::string_view deck) {
    NecDeckShape out;
    bool haveFrequency = false;
    bool havePattern = false;
    std::size_t start = 0;
    while (start < deck.size()) {
        std::size_t stop = deck.find('\n', start);
        if (stop == std::string_view::npos) stop = deck.size();
        const std::string_view card = deck.substr(start, stop - start);
        start = stop + 1;
        if (!card.starts_with("FR") && !card.starts_with("RP")) continue;
        // FR: mode, frequency count, ...; RP: mode, theta count, phi count, ...
        const std::vector<double> numbers = LeadingNumbers(card.substr(2));
        const auto count = [&numbers](std::size_t i) {
            return i < numbers.size() && numbers[i] >= 1 && numbers[i] <= 1e6 && std::floor(numbers[i]) == numbers[i]
                       ? static_cast<std::size_t>(numbers[i])
                       : std::size_t{0};
        };
        if (card.starts_with("FR")) {
            out.shape.frequencies = count(1);
            haveFrequency = out.shape.frequencies != 0;
            // Mode 0 adds the step once per frequency, mode 1 multiplies by
            // it; a field left out reads as 0, as nec2c reads it.
            const auto field = [&numbers](std::size_t i) { return i < numbers.size() ? numbers[i] : 0.0; };
            const double first = field(4);
            const double steps = haveFrequency ? static_cast<double>(out.shape.frequencies - 1) : 0.0;
            const double last = steps == 0 ? first
                                : field(0) == 1 ? first * std::pow(field(5), steps)
                                                : first + field(5) * steps;
            out.lowestMHz = std::fmin(first, last);
            out.highestMHz = std::fmax(first, last);
            // A factor of 0 or below swings the progression through 0.
            if (field(0) == 1 && steps > 0 && !(field(5) > 0)) out.lowestMHz = -HUGE_VAL;
            if (std::isnan(first) || std::isnan(last)) out.lowestMHz = out.highestMHz = NAN;
        } else {
            if (count(1) == 0 || count(2) == 0) break;
            out.shape.gainsPerFrequency += count(1) * count(2);
            havePattern = true;
        }
    }
    if (!haveFrequency || !havePattern)
        out.status = RunResult::Fail("the deck has no FR and RP cards whose counts can be read");
    return out;
}

struct Nec2cListingReader::State {
    enum class Section { Other, InputParameters, PatternHeading, PatternRows };
    std::optional<NecListingShape> expected;
    std::vector<Block> blocks;
    Section section = Section::Other;
    RunResult status;  // failed once the listing is refused

    bool Refuse(std::string message) {
        status = RunResult::Fail(std::move(message));
        return false;
    }
    bool Line(std::string_view line);
};

bool Nec2cListingReader::State::Line(std::string_view line) {
    if (Contains(line, "FREQUENCY :")) {
        if (expected && blocks.size() == expected->frequencies)
            return Refuse("nec2c's output holds more frequencies than the deck's " +
                          std::to_string(expected->frequencies));
        Block block;
        if (!NumberAfter(line, ':', block.result.frequencyMHz))
            return Refuse("nec2c's output has a frequency line that cannot be read");
        blocks.push_back(std::move(block));
        section = Section::Other;
        return true;
    }
    if (blocks.empty()) return true;  // the echo of the deck and the geometry come first
    Block& block = blocks.back();

    switch (section) {
    case Section::InputParameters: {
        // Tag, segment, voltage, current, impedance, admittance, power:
        // the impedance is the 7th and 8th number. The first source
        // line is the feed; the deck has no other.
        const std::vector<double> numbers = LeadingNumbers(line);
        if (numbers.size() >= 10) {
            block.result.resistanceOhm = numbers[6];
            block.result.reactanceOhm = numbers[7];
            block.hasImpedance = true;
            section = Section::Other;
        } else if (Contains(line, "----")) {
            section = Section::Other;  // another section: this one had no source line
        }
        return true;
    }
    case Section::PatternHeading:
        // The last of the column headings ("DEGREES   DEGREES  DB ...")
        // comes right before the first direction.
        if (line.find_first_not_of(' ') != std::string_view::npos &&
            line.substr(line.find_first_not_of(' ')).starts_with("DEGREES"))
            section = Section::PatternRows;
        return true;
    case Section::PatternRows: {
        // Theta, phi, then the vertical, horizontal and total gain in dB.
        const std::vector<double> numbers = LeadingNumbers(line);
        if (numbers.empty() || IsBlank(line)) {
            section = Section::Other;
            break;  // this line may start the next section
        }
        if (numbers.size() < 5)
            return Refuse("nec2c's radiation pattern has a line that cannot be read at " +
                          MHzText(block.result.frequencyMHz));
        if (expected && block.result.gainsDbi.size() == expected->gainsPerFrequency)
            return Refuse("nec2c's radiation pattern holds more directions than the deck's " +
                          std::to_string(expected->gainsPerFrequency) + " at " + MHzText(block.result.frequencyMHz));
        block.result.gainsDbi.push_back(numbers[4]);
        return true;
    }
    case Section::Other:
        break;
    }

    if (Contains(line, "ANTENNA INPUT PARAMETERS")) {
        section = Section::InputParameters;
    } else if (Contains(line, "RADIATION PATTERNS")) {
        section = Section::PatternHeading;
    } else if (Contains(line, "EFFICIENCY") && Contains(line, "=")) {
        if (!NumberAfter(line, '=', block.result.efficiencyPercent))
            return Refuse("nec2c's efficiency line cannot be read at " + MHzText(block.result.frequencyMHz));
        block.hasEfficiency = true;
    }
    return true;
}

Nec2cListingReader::Nec2cListingReader(const std::optional<NecListingShape>& expected)
    : state_(std::make_unique<State>()) {
    state_->expected = expected;
}

Nec2cListingReader::~Nec2cListingReader() = default;

bool Nec2cListingReader::Line(std::string_view line) {
    if (!state_->status) return false;
    return state_->Line(line);
}

Nec2cOutput Nec2cListingReader::Finish() {
    State& s = *state_;
    if (!s.status) return {s.status, {}};
    if (s.blocks.empty()) return {RunResult::Fail("nec2c's output holds no results"), {}};
    if (s.expected && s.blocks.size() != s.expected->frequencies)
        return {RunResult::Fail("nec2c's output holds " + std::to_string(s.blocks.size()) + " of the deck's " +
                                std::to_string(s.expected->frequencies) + " frequencies"),
                {}};
    Nec2cOutput output;
    const std::size_t gainCount =
        s.expected ? s.expected->gainsPerFrequency : s.blocks.front().result.gainsDbi.size();
    for (Block& block : s.blocks) {
        const RunResult check = CheckBlock(block, gainCount);
        if (!check) return {check, {}};
        output.frequencies.push_back(std::move(block.result));
    }
    s.blocks.clear();
    return output;
}

Nec2cOutput ParseNec2cOutput(std::string_view listing, const std::optional<NecListingShape>& expected) {
    Nec2cListingReader reader(expected);
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t stop = listing.find('\n', start);
        if (stop == std::string_view::npos) stop = listing.size();
        if (!reader.Line(listing.substr(start, stop - start))) break;
        start = stop + 1;
    }
    return reader.Finish();
}

std::string EngineResultsText(const std::vector<NecFrequencyResult>& frequencies) {
    std::string text;
    auto line = [&text](double value) {
        // The shortest plain decimal that reads back as the same double:
        // nec2c's "2.7769E+00" becomes "2.7769", "-999.99" stays.
        char digits[400];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        text.append(digits, ec == std::errc() ? end : digits);
        text += '\n';
    };
    for (const NecFrequencyResult& f : frequencies) {
        line(f.resistanceOhm);
        line(f.reactanceOhm);
        line(f.efficiencyPercent);
        for (double gain : f.gainsDbi) line(gain);
    }
    return text;
}

RunResult WriteEngineResults(const std::string& path, const std::vector<NecFrequencyResult>& frequencies) {
    if (!WriteTextFile(path, EngineResultsText(frequencies))) return RunResult::Fail("Cannot write the file " + path);
    return RunResult::Ok();
}

}  // namespace elemira
