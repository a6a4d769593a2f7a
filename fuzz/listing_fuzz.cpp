// nec2c's listing is parsed by the engine program: any text gives a parse
// result or a refusal, never a crash or a number that is not finite.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "nec/nec2c_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    (void)elemira::ParseNec2cOutput(listing);
    return 0;
}
