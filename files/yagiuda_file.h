#pragma once
// The input files of Debian's yagiuda (D. Kirkby's Yagi-Uda project, its
// input(5) manual page), read as a design and written from one:
//
//   NOTES text of the line                 the title
//   FREQUENCY 144.3                        MHz
//   MIN_FREQUENCY, MAX_FREQUENCY, STEP_FREQUENCY, ANGULAR_STEP
//   ELEMENTS 6
//   DRIVEN 1
//   PARASITIC 5
//   DATA_DRIVEN x y length diameter voltage phase     one row a driven element
//   DATA_PARASITIC                                    then one row a parasitic
//     x y length diameter                             element
//
// x runs along the boom, y across it; metres. "#" starts a comment. The
// rows may spread over the lines as they like: the numbers are read in
// order after their keyword.

#include <optional>
#include <string>
#include <string_view>

#include "core/design.h"
#include "files/import_text.h"

namespace elemira {

ImportResult ReadYagiudaFile(std::string_view text);

// The frequencies yagiuda's programs compute: a sweep of 50 steps from
// fromMHz to toMHz.
struct YagiudaRange {
    float fromMHz = 0.0f;
    float toMHz = 0.0f;
};

// The design ready for yagiuda's `yagi` and `output`: NOTES the title, the
// driven element (element 2) as DATA_DRIVEN with 1 V at phase 0, the other
// elements in order as DATA_PARASITIC, x their spacing, y 0. Without a range
// the design frequency alone. LF line ends, as the programs' own files.
std::string YagiudaFileText(const Design& design, const std::optional<YagiudaRange>& range = std::nullopt);

}  // namespace elemira
