#pragma once
// The numeric prompt shared by the resonance tool, the matcher's driver
// adjustment and the toolbox.

#include <optional>
#include <string>

#include "core/user_interface.h"

namespace elemira {

// Shows an input box with prompt and title, proposing proposed formatted
// "###0.0###" (0 shows as 0.0). An answer is read as its leading number (0
// when there is none). Nothing when the answer is empty (Cancel), reads as
// -9999 (which the program has always taken for Cancel), or is too large for
// single precision.
std::optional<float> AskNumber(UserInterface& ui, const std::string& prompt, const std::string& title, float proposed);

}  // namespace elemira
