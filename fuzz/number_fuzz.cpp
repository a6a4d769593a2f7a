// Every prompt reads the leading number of what the user typed: any text
// gives a finite number (0 when there is none) and never reads past its end.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = elemira::LeadingNumber(text);
    if (!std::isfinite(value)) std::abort();
    (void)elemira::NumberText(static_cast<float>(value));
    return 0;
}
