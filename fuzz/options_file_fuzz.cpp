// Options files are read at every start: any bytes give either the options
// of a complete file, whose text then reads back to the same options, or
// nothing.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "options/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto options = elemira::ParseOptionsText(text);
    if (!options) return 0;
    if (!elemira::OptionsInRange(*options)) std::abort();
    const std::string written = elemira::OptionsFileText(*options);
    const auto again = elemira::ParseOptionsText(written);
    if (!again || elemira::OptionsFileText(*again) != written) std::abort();
    return 0;
}
