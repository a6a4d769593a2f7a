#pragma once
// The cut list as the builder reads it: fixed-pitch lines for the clipboard,
// the printer and a terminal, and a CSV file for a spreadsheet. Lengths are
// in the list's unit, inches as the fraction to 1/64 with its decimal value.

#include <string>
#include <vector>

#include "tools/cut_list.h"

namespace elemira {

// A length of the list (already rounded, in its unit) as text: "1027.8",
// "1.0278", "40 29/64 (40.453)".
std::string CutListLengthText(double value, LengthUnit unit);
// A diameter: "6.00" (mm), "0.236" (in), "0.00600" (m).
std::string CutListDiameterText(double value, LengthUnit unit);

// The lines of the list, without line ends; title and frequency head it.
std::vector<std::string> CutListLines(const CutList& list, const std::string& title, float frequencyMHz);

// The lines joined with CR LF, each line ended, for the clipboard.
std::string CutListText(const CutList& list, const std::string& title, float frequencyMHz);

// The CSV file: the element table (name, cut length, half length of the
// driven element, diameter, position, with the unit in each heading), the
// boom length, then the material per diameter. Numbers as plain decimals
// (inches as the decimal of the 1/64 they are rounded to), fields joined by
// commas, a field holding a comma, quote or line break quoted; CR LF ends.
std::string CutListCsv(const CutList& list, const std::string& title);

}  // namespace elemira
