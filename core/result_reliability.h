#pragma once
// When a Classic result is not to be trusted. The induced-EMF model forms
// the gain over the input resistance; as that resistance falls towards
// nothing the model still solves, but its gain runs away: a 24-element 2 m
// beam shows 19 dBi near 2 ohms where NEC-2 gives -6 dBi, and a collapsed
// 3-element beam 42 dBi at 0.0 - j12.4 ohms.

#include <string>

#include "core/design.h"
#include "core/number_text.h"

namespace elemira {

// Below this input resistance (ohms) a Classic result is unreliable.
inline constexpr float kUnreliableInputOhm = 2.0f;

inline bool UnreliableInputResistance(float resistanceOhm) { return resistanceOhm < kUnreliableInputOhm; }

// Whether the design's results are a Classic result below the limit. NEC-2
// results, and none at all, are not judged.
inline bool UnreliableClassicResult(const Design& design) {
    return design.ResultModel == "Classic" && UnreliableInputResistance(design.ResultZinR);
}

// The mark the main window shows beside such a result.
inline constexpr const char* kUnreliableResultMark = "UNRELIABLE: R below 2 ohms";

// What the user is told of such a result, and why a search or a build
// that reaches one fails there.
inline std::string UnreliableResultMessage(float resistanceOhm) {
    return "The Classic model gives an input resistance of " + TrimmedNumberText(resistanceOhm) +
           " ohms: below " + TrimmedNumberText(kUnreliableInputOhm) +
           " ohms its gain and front-to-back ratio are not reliable.";
}

}  // namespace elemira
