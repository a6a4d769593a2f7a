#pragma once
// The unit lengths are shown and typed in: metres (what the design holds),
// millimetres or inches. Only what the user reads and types changes; the
// design, its file, the NEC-2 deck and the command-line tool's JSON stay in
// metres. Inches are shown to the nearest 1/64 inch, the smallest mark of a
// builder's tape, with the decimal inches beside them where there is room;
// typed inches may be decimals ("40.45") or fractions ("40 29/64").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace elemira {

enum class LengthUnit : int8_t { Metres = 0, Millimetres = 1, Inches = 2 };

// Exact by definition (1959 international inch).
inline constexpr double kMetresPerInch = 0.0254;

double MetresToUnit(double metres, LengthUnit unit);
double UnitToMetres(double value, LengthUnit unit);

// "m", "mm", "in": in headings ("Length (mm)") and as the command line's words.
const char* UnitSymbol(LengthUnit unit);
// "metres", "millimetres", "inches".
const char* UnitName(LengthUnit unit);
// The unit of a symbol ("m", "mm", "in"); nothing for any other word.
std::optional<LengthUnit> UnitFromSymbol(std::string_view symbol);
// The stored code of a unit (0, 1, 2) and back; any other code is metres.
int UnitCode(LengthUnit unit);
LengthUnit UnitFromCode(int code);

// "M", "MM", "IN": the unit in the capitals of the older texts ("(M)").
const char* UnitCapitals(LengthUnit unit);

// How one text shows a length in each unit: a picture mask for FormatMask
// ("#0.0###"), or for inches kInchFractionMask, the nearest 1/64 inch.
struct LengthMasks {
    std::string_view metres;
    std::string_view millimetres;
    std::string_view inches;
};
inline constexpr std::string_view kInchFractionMask = "1/64";

// A length the design holds (single metres) in unit through that unit's
// mask. The value is rounded from its single-precision value in the unit,
// so in metres the text is FormatMask's, exactly as without units.
std::string FormatLength(float metres, LengthUnit unit, const LengthMasks& masks);

// A length rounded to what a builder marks: 0.1 mm in millimetres, 1/64 inch
// in inches, 0.1 mm (four decimals) in metres. value and result are in unit.
double RoundForCutting(double value, LengthUnit unit);

// Inches rounded to the nearest 1/64, the fraction in lowest terms:
// "40 29/64", "1/2", "12", "-3/8". 0 is "0".
std::string InchFraction(double inches);

// A length to cut, in unit, rounded as RoundForCutting: "1027.8" (mm),
// "1.0278" (m), "40 29/64" (in). With decimals, inches add the decimal
// value of that fraction: "40 29/64 (40.453)".
std::string CutLengthText(double metres, LengthUnit unit, bool inchDecimals = true);

// A length in unit for an edit box, with a blank before it as NumberText
// writes numbers. Metres are NumberText itself (7 significant digits);
// millimetres and inches get the fewest digits that read back to the same
// single-precision metres, and inches are decimal here, so that OK on an
// unchanged box stores the length it showed.
std::string LengthEditText(float metres, LengthUnit unit);

// A typed length in unit, as metres: the leading number of the text as
// LeadingNumber reads it (0 when there is none); in inches a fraction may
// follow the whole inches after a blank or a hyphen ("40 29/64",
// "40-29/64") or stand alone ("29/64"). A fraction with a zero denominator
// counts as none.
double LeadingLength(std::string_view text, LengthUnit unit);

}  // namespace elemira
