/*
 * Asks for a number in an input box, proposing a value with up to four decimals, and gives nothing
 * for a cancelled or unusable answer.
 */
#include "app/ask_number.h"

#include <cmath>

#include "core/number_text.h"

namespace elemira {

namespace {
constexpr float kCancelledValue = -9999.0f;
}  // namespace

std::optional<float> AskNumber(UserInterface& ui, const std::string& prompt, const std::string& title, float proposed) {
    const std::string answer = ui.Input(prompt, title, FormatMask(proposed, "###0.0###"));
    if (answer.empty()) return std::nullopt;
    const float value = static_cast<float>(LeadingNumber(answer));
    // A reading too large for a float comes back infinite, so it counts as no answer.
    if (value == kCancelledValue || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace elemira
