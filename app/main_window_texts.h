#pragma once
// Every text of the main window, built from the records alone. The desktop
// window copies these into its widgets; elemira-cli prints them.

#include <array>
#include <string>

#include "app/context.h"

namespace elemira {

// Captions of the element table: one column up to 12 elements, two beyond.
inline constexpr const char* kOneColumnTableHeader = "Elem.          Spacing(M)        Length(M)        Diam.(M)";
inline constexpr const char* kTwoColumnTableHeader =
    "Elem.          Spacing(M)        Length(M)        Diam.(M)                  Elem.             "
    "Spacing(M)         Length(M)         Diam.(M)";

// The header in a unit: the captions above with "(M)" naming the unit
// ("(mm)", "(in)"); in metres the header above itself.
std::string ElementTableHeader(bool twoColumns, LengthUnit unit);

struct MainWindowTexts {
    std::string fileLine;       // "FILE: ..."
    std::string lastSavedLine;  // "LAST SAVED: ..."
    std::string title, source, comments;
    std::string frequency;      // NumberText of the frequency, with its sign blank
    std::string mhz;            // "MHz"
    std::string tableHeader;    // one- or two-column header of the element table
    std::string gain, fb, zin;  // result lines, empty when there is no result
    std::string engine;         // "Classic Model", "Nec 2  21 segs.", or ""
    std::string efficiency;     // "Eff: 98.7 %" (NEC-2 only) or ""
    // "UNRELIABLE: R below 2 ohms" beside a Classic result whose input
    // resistance has collapsed (core/result_reliability.h), else "".
    std::string reliability;
    std::array<std::string, 24> elementLines{};
    std::array<bool, 24> elementVisible{};
    std::string boom;
    std::string match;
};

// Rebuilds texts from the records. Element lines whose element has length 0
// keep the text they had, so pass the previous texts in.
void BuildMainWindowTexts(const AppContext& ctx, MainWindowTexts& texts);

// The 40-character fixed-pitch line of element i (1-based), each number
// cut or padded to the 8 characters of its column; lengths in unit
// (millimetres to 0.1 mm, inches to 0.001 inch, diameters ten times finer).
std::string ElementLine(const Design& design, int element, LengthUnit unit = LengthUnit::Metres);

// The same line with every number whole: a column holding a longer number
// is widened, never cut (the command line's tables, where a cut number
// would read as another one).
std::string WholeElementLine(const Design& design, int element, LengthUnit unit = LengthUnit::Metres);

// The match line for the match held in the design ("" for none), its
// dimensions in unit.
std::string MatchLine(const Design& design, LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
