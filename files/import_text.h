#pragma once
// What the readers of designs made by other programs (MMANA-GAL, NEC-2
// decks, yagiuda) share: the checks every such file passes before it is
// read, its lines, its numbers, and the outcome of a reading: a whole
// design, or a refusal naming the line and the reason. Nothing is ever half
// imported: a refused file leaves no design behind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design.h"

namespace elemira {

// A design file of another program is a few kilobytes; past this it is not
// one, and reading it would only cost memory and time.
inline constexpr std::size_t kMaxImportBytes = 1024 * 1024;

// Why a file was refused: the 1-based line, 0 when the fault is the whole
// file's (too big, no fed element, ...).
struct ImportRefusal {
    int line = 0;
    std::string reason;
    // "line 7: the radius must be above 0", or the reason alone.
    std::string Text() const;
};

// The outcome of reading one file. On success `design` holds the elements,
// the frequency, the title and the comments (the rest is the caller's), and
// `notes` says what the file held that the design does not keep.
struct ImportResult {
    std::optional<ImportRefusal> refusal;
    Design design;
    std::vector<std::string> notes;
    bool Ok() const { return !refusal; }

    static ImportResult Refuse(int line, std::string reason);
};

// One line of the file: its text without the line end, and its number.
struct TextLine {
    std::string_view text;
    int number = 0;
};

// The checks before any reading: not over kMaxImportBytes, and text (no NUL
// and no control character other than tab, CR, LF and form feed; Ctrl-Z, a
// DOS end of file, only at the very end). nullopt when the text may be read.
std::optional<ImportRefusal> ImportTextProblem(std::string_view bytes);

// The lines of text after ImportTextProblem passed it: CR LF, LF or a lone
// CR end a line; a UTF-8 byte order mark and Ctrl-Z at the end are dropped.
std::vector<TextLine> SplitLines(std::string_view bytes);

// Blanks (space, tab, form feed) off both ends.
std::string_view Trimmed(std::string_view text);

// The fields of a line separated by blanks and/or commas ("1, 2 3,,4"
// gives 1 2 3 4: an empty field between two commas is no field).
std::vector<std::string_view> Fields(std::string_view text);

// A decimal number, the whole field: sign, digits, point, exponent
// ("-1.5", "+.25", "3E-3"). Not "nan", "inf", "0x10", "12abc", nor a
// value beyond the double range: those give nullopt.
std::optional<double> ParseDecimal(std::string_view field);

// Lower case of ASCII letters (keywords and card names are compared so).
std::string Lowered(std::string_view text);

}  // namespace elemira
