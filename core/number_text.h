#pragma once
// Number-to-text conversions shared by the main window, files, decks,
// reports and plots, and the reading of numbers typed by the user.

#include <string>
#include <string_view>

namespace elemira {

// Plain number text: one blank before a value that is not negative, "-"
// before a negative one; shortest decimal form with at most 7 significant
// digits for a float and 15 for a double; no "0" before the point below 1
// (" .5"); scientific form ("1E-05", "1.234568E+07") when the decimal
// exponent is below -4 or reaches the digit count.
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(int value);

// The same without the leading blank of a non-negative value.
std::string TrimmedNumberText(float value);
std::string TrimmedNumberText(double value);
std::string TrimmedNumberText(int value);

// The shortest decimal that reads back as exactly this value: 0.75 for
// 0.75f, 0.00315 for the float nearest 0.00315, 146 for 146.0f. Plain
// decimal form (no exponent) between 1E-05 and 1E+07, the shorter of the
// plain and the scientific form ("1e-06") outside; "." as the point in every
// locale, no sign blank. Not finite values give "nan", "inf" or "-inf".
std::string ShortestText(float value);
std::string ShortestText(double value);

// Picture-mask formatting ("###0.0#", "0.0##", " ##0 ", ...). The value is
// rounded half away from zero as the user sees it, i.e. from its NumberText
// decimal form (7 significant digits for a float, 15 for a double). Integer
// digits are always shown in full, even where NumberText would switch to the
// scientific form. A negative value that rounds to nothing but zeros shows no
// minus sign; any other negative value gets "-" in front of the whole text.
std::string FormatMask(float value, std::string_view mask);
std::string FormatMask(double value, std::string_view mask);

// Cut or pad with blanks to exactly width characters.
std::string PadRight(std::string_view text, int width);

// The leading number of a typed answer: blanks skipped, the longest leading
// part that reads as a decimal number (sign, digits, point, exponent), a
// comma followed by a digit read as the point ("10,4" is 10.4); 0 when
// there is none. A value beyond the single-precision range (|x| > 3.4E+38)
// also reads as 0, so the result is always finite and fits a float.
double LeadingNumber(std::string_view text);

}  // namespace elemira
