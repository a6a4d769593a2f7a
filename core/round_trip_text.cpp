#include "core/round_trip_text.h"

#include <charconv>
#include <cmath>

namespace elemira {

std::string RoundTripText(float value) {
    if (value == 0.0f || !std::isfinite(value)) return "0.";
    // Fixed notation, shortest form that round-trips (C++17 to_chars):
    // locale-free, and exact where printf("%.9g") would show noise digits.
    char buf[64];
    const auto done = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, done.ptr);
    if (text.find('.') == std::string::npos) text += '.';
    return text;
}

}  // namespace elemira
