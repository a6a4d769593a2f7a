/*
 * Turns a sensitivity table into what a builder reads. SensitivityCell maps the eight columns onto
 * a row's length or spacing slopes, and MarkedCells flags the standout cells of each column. Limit
 * turns a dimension's four slopes into a tolerance, set by the column that first reaches its
 * noticeable change. AllLimits sorts these tolerances, CriticalDimensions keeps those under 1 mm,
 * and SensitivityVerdict words them with Moves and ListOf. Joined writes the header and rows for
 * both the tab and CSV forms.
 */
#include "optimise/sensitivity_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/element_names.h"
#include "core/number_text.h"

namespace elemira {

namespace {

// What a builder notices in one build, per column (gain, F/B, R, X): a
// tenth of a dB of gain is at the edge of measurement, 1.5 dB of F/B is
// inside the spread of a real site, and a few ohms stay within what the
// matching network is trimmed for.
constexpr std::array<double, 4> kNoticeable = {0.1, 1.5, 2.5, 5.0};
// Indexed by column % 4, so length column c and spacing column c + 4 share a quantity name, a unit
// and a noticeable change.
constexpr const char* kQuantity[4] = {"gain", "F/B", "R", "X"};
constexpr const char* kUnit[4] = {"dB", "dB", "ohms", "ohms"};
constexpr const char* kSign = "\u00b1";

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// At least `least` decimals, and enough for two significant digits of a
// small change (up to four).
int Decimals(float value, int least) {
    // Worked: 0.024 gives ceil(1.62) + 1 = 3 decimals, and 2.4 gives ceil(-0.38) + 1 = 1, both
    // then clamped to least..4. Zero and NaN fail the test below and keep least.
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0.0)) return least;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(magnitude))) + 1, least, 4);
}

std::string ListOf(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // Commas go between names and " and " goes before the last, so three names read "a, b and
        // c".
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::string Moves(const CriticalDimension& d) {
    // Only the magnitude is printed. Gain gets at least two decimals and the other quantities one.
    const int q = d.column % 4;
    return "1 mm of " + ElementName(d.element) + (d.spacing ? "'s spacing" : "") + " moves " + kQuantity[q] +
           " by " + Fixed(std::fabs(d.slope), Decimals(d.slope, q == 0 ? 2 : 1)) + " " + kUnit[q];
}

// The column that limits a dimension most, and the tolerance it allows.
CriticalDimension Limit(int element, bool spacing, const FigureSlopes& s) {
    const std::array<float, 4> slopes = {s.gainDbPerMm, s.fbDbPerMm, s.resistanceOhmPerMm, s.reactanceOhmPerMm};
    CriticalDimension d;
    d.element = element;
    d.spacing = spacing;
    // Each column allows kNoticeable / |slope| mm and the smallest allowance wins. On ties the
    // strict < keeps the earlier column, and a zero or NaN slope allows any amount. Worked: F/B at
    // 2.4 dB/mm allows 0.625 mm and gain at 0.3 dB/mm allows 0.333 mm, so gain sets the limit.
    double tightest = INFINITY;
    for (int q = 0; q < 4; ++q) {
        const double magnitude = std::fabs(slopes[q]);
        const double allowed = magnitude > 0.0 ? kNoticeable[q] / magnitude : INFINITY;
        if (allowed < tightest) {
            tightest = allowed;
            d.column = (spacing ? 4 : 0) + q;
            d.slope = slopes[q];
        }
    }
    // Down to the 0.1 mm a builder can work to, never below it.
    d.toleranceMm = static_cast<float>(std::max(0.1, std::floor(std::min(tightest, 1000.0) * 10.0 + 1e-9) / 10.0));
    // The line above rounds down to a tenth, so 0.333 becomes 0.3; the 1e-9 stops a quotient that
    // lands a hair under a tenth from losing a step. All-zero slopes leave tightest infinite, and
    // the 1000 mm cap only bounds that arithmetic. This line restores infinity, so such a
    // dimension sorts last and never counts as critical.
    if (!std::isfinite(tightest)) d.toleranceMm = INFINITY;
    return d;
}

std::vector<CriticalDimension> AllLimits(const SensitivityTable& table) {
    std::vector<CriticalDimension> all;
    for (const ElementSensitivity& row : table.elements) {
        all.push_back(Limit(row.element, false, row.length));
        if (row.spacing) all.push_back(Limit(row.element, true, *row.spacing));
    }
    // Tightest first; between equal tolerances the larger change first.
    std::stable_sort(all.begin(), all.end(), [](const CriticalDimension& a, const CriticalDimension& b) {
        if (a.toleranceMm != b.toleranceMm) return a.toleranceMm < b.toleranceMm;
        // Equal tolerances are ordered by slope relative to the column's noticeable change. At 0.5
        // mm each, gain at 0.2 dB/mm (2 thresholds per mm) comes before F/B at 2.9 dB/mm (about
        // 1.93).
        return std::fabs(a.slope) / kNoticeable[a.column % 4] > std::fabs(b.slope) / kNoticeable[b.column % 4];
    });
    return all;
}

std::string Joined(const SensitivityTable& table, const char* separator, const char* lineEnd) {
    std::string text;
    const std::vector<std::string> header = SensitivityHeader();
    // The separator goes before every cell but the first. An absent spacing still gets its
    // separators with empty fields, so each line has nine fields.
    for (size_t i = 0; i < header.size(); ++i) text += (i ? separator : "") + header[i];
    text += lineEnd;
    for (const ElementSensitivity& row : table.elements) {
        text += ElementName(row.element);
        for (int c = 0; c < kSensitivityColumns; ++c) {
            text += separator;
            if (auto v = SensitivityCell(row, c)) text += TrimmedNumberText(*v);
        }
        text += lineEnd;
    }
    return text;
}

}  // namespace

std::optional<float> SensitivityCell(const ElementSensitivity& row, int column) {
    const FigureSlopes* s = column < 4 ? &row.length : (row.spacing ? &*row.spacing : nullptr);
    if (s == nullptr) return std::nullopt;
    switch (column % 4) {
    case 0: return s->gainDbPerMm;
    case 1: return s->fbDbPerMm;
    case 2: return s->resistanceOhmPerMm;
    default: return s->reactanceOhmPerMm;
    }
}

std::vector<std::array<bool, kSensitivityColumns>> MarkedCells(const SensitivityTable& table) {
    const size_t rows = table.elements.size();
    std::vector<std::array<bool, kSensitivityColumns>> marks(rows, std::array<bool, kSensitivityColumns>{});
    for (int c = 0; c < kSensitivityColumns; ++c) {
        std::vector<std::pair<float, size_t>> column;
        for (size_t r = 0; r < rows; ++r)
            if (auto v = SensitivityCell(table.elements[r], c)) column.emplace_back(std::fabs(*v), r);
        // The stable sort keeps row order between equal magnitudes, so the earlier element wins a
        // place among the three.
        std::stable_sort(column.begin(), column.end(), [](auto& a, auto& b) { return a.first > b.first; });
        // A column whose largest magnitude is zero marks nothing. Worked: magnitudes 2.0, 1.2 and
        // 0.9 mark only the first two, because 0.9 is under half of 2.0.
        if (column.empty() || !(column.front().first > 0.0f)) continue;
        const float largest = column.front().first;
        for (size_t k = 0; k < column.size() && k < 3; ++k)
            if (column[k].first >= 0.5f * largest) marks[column[k].second][c] = true;
    }
    return marks;
}

std::vector<CriticalDimension> CriticalDimensions(const SensitivityTable& table) {
    std::vector<CriticalDimension> all = AllLimits(table);
    // Infinite tolerances are dropped along with those of 1 mm or more, and the order from
    // AllLimits is kept.
    std::erase_if(all, [](const CriticalDimension& d) { return !(d.toleranceMm < 1.0f); });
    return all;
}

std::string SensitivityVerdict(const SensitivityTable& table) {
    const std::vector<CriticalDimension> all = AllLimits(table);
    if (all.empty()) return "";
    const std::vector<CriticalDimension> critical = CriticalDimensions(table);
    if (critical.empty()) {
        // Infinity sorts last, so an infinite first entry means every tolerance is infinite.
        if (!std::isfinite(all.front().toleranceMm)) return "No dimension changes the figures.";
        return std::string("Every dimension may be cut to ") + kSign + "1 mm: " + Moves(all.front()) + " at most";
    }
    // The three tightest are named; the tolerance is the tightest one's.
    std::vector<std::string> lengths, spacings;
    // Only the first three are named, split into lengths and spacings. The tolerance quoted is
    // critical.front()'s, which is the tightest.
    for (size_t i = 0; i < critical.size() && i < 3; ++i)
        (critical[i].spacing ? spacings : lengths).push_back(ElementName(critical[i].element));
    std::string text;
    if (!lengths.empty()) text = "Cut " + ListOf(lengths);
    if (!spacings.empty()) text += (text.empty() ? "Place " : " and place ") + ListOf(spacings) + " on the boom";
    text += " to " + std::string(kSign) + Fixed(critical.front().toleranceMm, 1) + " mm: " + Moves(critical.front());
    if (critical.size() > 3)
        text += " (" + std::to_string(critical.size() - 3) + " more below " + kSign + "1 mm)";
    return text;
}

std::vector<std::string> SensitivityHeader() {
    return {"Element",          "Length gain dB/mm", "Length F/B dB/mm", "Length R ohm/mm", "Length X ohm/mm",
            "Spacing gain dB/mm", "Spacing F/B dB/mm", "Spacing R ohm/mm", "Spacing X ohm/mm"};
}

std::string SensitivityTabText(const SensitivityTable& table) { return Joined(table, "\t", "\n"); }

std::string SensitivityCsvText(const SensitivityTable& table) { return Joined(table, ",", "\r\n"); }

}  // namespace elemira
