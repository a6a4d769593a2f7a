/*
 * Decides whether a deck's single FR card can be cut by frequency, then builds one deck per slice.
 * Cards splits the text into non-blank lines with an uppercased two-letter mnemonic.
 * SplittableFrequencyCard checks the order of cards around FR and parses its fields.
 * SliceFrequencies divides the count into runs, and SliceDeck rewrites the FR card for each run,
 * starting it at NthFrequencyMHz. SliceDeck must be given the same deck text the card came from,
 * because the card's begin and end are offsets into it.
 */
#include "engine/frequency_card.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace elemira::engine {

namespace {

// Offsets into the deck text. The mnemonic holds the first two characters uppercased, so it is
// shorter on a one-character line.
struct Card {
    std::size_t begin = 0;
    std::size_t end = 0;  // before "\r\n" or "\n"
    std::string mnemonic;
};

std::vector<Card> Cards(std::string_view deck) {
    std::vector<Card> cards;
    std::size_t at = 0;
    while (at < deck.size()) {
        std::size_t next = deck.find('\n', at);
        if (next == std::string_view::npos) next = deck.size();
        std::size_t end = next;
        while (end > at && (deck[end - 1] == '\r' || deck[end - 1] == ' ' || deck[end - 1] == '\t')) --end;
        if (end > at) {
            Card card{at, end, {}};
            // Uppercasing lets "fr" match "FR".
            for (std::size_t i = at; i < end && i < at + 2; ++i)
                card.mnemonic += static_cast<char>(std::toupper(static_cast<unsigned char>(deck[i])));
            cards.push_back(card);
        }
        // When there is no final LF, next is the deck's size, so this step leaves the loop.
        at = next + 1;
    }
    return cards;
}

// nec2c reads a card's fields separated by blanks, tabs or commas.
std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : text) {
        // Runs of separators make no empty fields. For example, "0,11  0 0 14 0.05" gives six
        // fields.
        if (c == ' ' || c == '\t' || c == ',') {
            if (!field.empty()) fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

bool WholeInteger(const std::string& text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text, trailing characters, overflow, and values beyond one million either way are
    // refused, so the int cast keeps the value.
    if (end == text.c_str() || *end != '\0' || errno != 0 || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

bool WholeNumber(const std::string& text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // Trailing characters and out-of-range values (ERANGE) are refused.
    return end != text.c_str() && *end == '\0' && errno == 0;
}

bool StartsSolution(const std::string& m) { return m == "RP" || m == "XQ"; }
// Cards that start a solution or read one: none may come before the FR card.
bool UsesSolution(const std::string& m) {
    return StartsSolution(m) || m == "NE" || m == "NH" || m == "PL" || m == "WG" || m == "CP" || m == "PT" ||
           m == "PQ" || m == "NX";
}

}  // namespace

std::optional<FrequencyCard> SplittableFrequencyCard(std::string_view deck) {
    const std::vector<Card> cards = Cards(deck);
    // cards.size() stands for "no FR card found yet".
    std::size_t frequencyAt = cards.size();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].mnemonic != "FR") continue;
        if (frequencyAt != cards.size()) return std::nullopt;  // a second FR card
        frequencyAt = i;
    }
    if (frequencyAt == cards.size()) return std::nullopt;
    for (std::size_t i = 0; i < frequencyAt; ++i)
        if (UsesSolution(cards[i].mnemonic) || cards[i].mnemonic == "EN") return std::nullopt;
    // After the FR card: one solution, then only comments and the end.
    std::size_t i = frequencyAt + 1;
    if (i >= cards.size() || !StartsSolution(cards[i].mnemonic)) return std::nullopt;
    for (++i; i < cards.size(); ++i) {
        const std::string& m = cards[i].mnemonic;
        if (m == "EN") break;
        // Any card other than a comment after the one solution (a second RP, say) refuses the
        // split.
        if (m != "CM" && m != "CE") return std::nullopt;
    }
    if (i >= cards.size()) return std::nullopt;  // no EN card

    const Card& fr = cards[frequencyAt];
    FrequencyCard card;
    card.begin = fr.begin;
    card.end = fr.end;
    // The fields begin after the two letters "FR".
    card.fields = Fields(deck.substr(fr.begin + 2, fr.end - fr.begin - 2));
    // Fields 4 and 5 hold the start and step, so at least six fields are needed. Fields 2 and 3
    // are copied as written.
    if (card.fields.size() < 6) return std::nullopt;
    if (!WholeInteger(card.fields[0], card.stepping) || (card.stepping != 0 && card.stepping != 1))
        return std::nullopt;
    if (!WholeInteger(card.fields[1], card.count)) return std::nullopt;
    if (!WholeNumber(card.fields[4], card.startMHz) || !WholeNumber(card.fields[5], card.stepMHz))
        return std::nullopt;
    // With fewer than two frequencies there is nothing to split.
    if (card.count < 2) return std::nullopt;
    return card;
}

std::vector<FrequencySlice> SliceFrequencies(int count, int slices) {
    std::vector<FrequencySlice> result;
    if (count < 1) return result;
    // The slice count is clamped to between 1 and count. For example, count 11 in 4 slices gives
    // base 2 and longer 3, so the slices are {0,3}, {3,3}, {6,3} and {9,2}.
    if (slices > count) slices = count;
    if (slices < 1) slices = 1;
    const int base = count / slices;
    const int longer = count % slices;
    int first = 0;
    for (int k = 0; k < slices; ++k) {
        const int n = base + (k < longer ? 1 : 0);
        result.push_back({first, n});
        first += n;
    }
    return result;
}

double NthFrequencyMHz(const FrequencyCard& card, int index) {
    double mhz = card.startMHz;
    // The step is applied once per frequency, not as start plus index times step. For example,
    // start 14.0, step 0.05 and index 3 is computed as 14.0 + 0.05 + 0.05 + 0.05. With stepping 1,
    // start 1, step 2 and index 3 give 8.
    for (int i = 0; i < index; ++i) {
        if (card.stepping == 1)
            mhz *= card.stepMHz;
        else
            mhz += card.stepMHz;
    }
    return mhz;
}

std::string SliceDeck(std::string_view deck, const FrequencyCard& card, FrequencySlice slice) {
    std::vector<std::string> fields = card.fields;
    fields[1] = std::to_string(slice.count);
    // The first slice keeps its start field exactly as written.
    if (slice.first > 0) {
        char start[40];
        std::snprintf(start, sizeof start, "%.17g", NthFrequencyMHz(card, slice.first));
        fields[4] = start;
    }
    // Text before and after the card, including its line end, is copied unchanged. The fields are
    // rejoined with single spaces, so the card's original commas and spacing are replaced.
    std::string text(deck.substr(0, card.begin));
    text += "FR";
    for (const std::string& f : fields) {
        text += ' ';
        text += f;
    }
    text += deck.substr(card.end);
    return text;
}

}  // namespace elemira::engine
