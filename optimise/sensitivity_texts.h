#pragma once
// The sensitivity table as a builder reads it: which cells stand out, the
// one-line verdict under the table, and the table as tab-separated text (the
// clipboard) and as CSV (the export).

#include <array>
#include <string>
#include <vector>

#include "optimise/sensitivity.h"

namespace elemira {

// The eight columns of the table: gain, F/B, R and X per mm of the length,
// then the same per mm of the spacing.
inline constexpr int kSensitivityColumns = 8;

// The value of column c in a row; nothing for the reflector's spacing.
std::optional<float> SensitivityCell(const ElementSensitivity& row, int column);

// Which cells to mark: in each column the largest magnitude, and the next
// largest down to half of it, at most three. Indexed [row][column].
std::vector<std::array<bool, kSensitivityColumns>> MarkedCells(const SensitivityTable& table);

// How closely a dimension must be cut for a build to keep within what a
// builder notices: 0.1 dB of gain, 1.5 dB of F/B, 2.5 ohms of R, 5 ohms of
// X. The tolerance is that change over the slope, in 0.1 mm steps.
struct CriticalDimension {
    int element = 1;
    bool spacing = false;
    float toleranceMm = 0.0f;  // +/- mm that keeps the change within bounds
    int column = 0;            // the column that sets it
    float slope = 0.0f;        // that column's value
};

// Dimensions tighter than +/-1 mm, the tightest first.
std::vector<CriticalDimension> CriticalDimensions(const SensitivityTable& table);

// "Cut D3 and D4 to ±0.5 mm: 1 mm of D3 moves F/B by 2.4 dB", or, when no
// dimension is tighter than ±1 mm, "Every dimension may be cut to ±1 mm: 1 mm
// of D3 moves F/B by 0.6 dB at most". UTF-8.
std::string SensitivityVerdict(const SensitivityTable& table);

// The header cells of the text and CSV forms.
std::vector<std::string> SensitivityHeader();

// One line per element after the header, fields separated by a tab; the
// reflector's spacing fields are empty. Lines end with "\n".
std::string SensitivityTabText(const SensitivityTable& table);

// The same as CSV: fields separated by ",", lines ended by CR LF.
std::string SensitivityCsvText(const SensitivityTable& table);

}  // namespace elemira
