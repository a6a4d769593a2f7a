#pragma once
// The ".yag" design file: one field a line, CR LF, numbers as NumberText and
// one blank, the three numbers of an element in 14-character print zones.
//
//   1        QZ0TRX ELEMIRA FILE
//   2..5     title, date of the save (mm-dd-yyyy), source, comments
//   6..9     gain, front-to-back ratio, input resistance, input reactance
//   10       element count N
//   11..10+N length, spacing, diameter of element i (metres)
//   11+N     design frequency (MHz)
//
// The match, the boom correction and the options are not in the file.

#include <string>

#include "core/design.h"

namespace elemira {

inline constexpr const char* kDesignFileHeader = "QZ0TRX ELEMIRA FILE";
inline constexpr const char* kDesignFileMarker = "QZ0TRX";

// The file's exact bytes; line 3 is design.LastSaved as it stands.
std::string DesignFileText(const Design& design);

// Today's local date as mm-dd-yyyy.
std::string TodayText();

enum class DesignReadStatus { Ok, NotDesignFile, Damaged };

// The problem of a file whose first line does not mark a design file.
inline constexpr const char* kNotDesignFileProblem = "it is not a design file";

struct DesignReadResult {
    DesignReadStatus status = DesignReadStatus::Ok;
    std::string problem;  // what is wrong with the file, with its line where it has one
    bool Ok() const { return status == DesignReadStatus::Ok; }
};

// Clears what a design file holds: elements 1..24, frequency, the four
// texts, the results. The match, boom, ScaleDiameter and efficiency stay.
void ClearFileFields(Design& design);

// Clears the file fields of `design` and reads `text` into it; a UTF-8
// byte-order mark before the first line is passed over. On failure
// `design` holds a partial read and must be thrown away by the caller.
DesignReadResult ReadDesignText(const std::string& text, Design& design);
DesignReadResult ReadDesignFile(const std::string& path, Design& design);

// Writes the file through a temporary file; false when it could not be
// written, the old file then being untouched.
bool WriteDesignFile(const std::string& path, const Design& design);

}  // namespace elemira
