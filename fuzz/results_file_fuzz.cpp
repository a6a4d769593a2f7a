// The engine's results file is read value by value: whatever it holds, the
// reader ends, and every value it gives is a finite number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "nec/nec_results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    elemira::NecResultsFile results(std::string(reinterpret_cast<const char*>(data), size));
    (void)results.Empty();
    for (size_t n = 0; n <= size; ++n) {
        const auto value = results.Next();
        if (!value) break;
        if (!std::isfinite(*value)) std::abort();
    }
    return 0;
}
