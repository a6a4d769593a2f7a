// yagiuda input files come from anywhere: any bytes are read as a design or
// refused with a reason, and a design read is written as a yagiuda file that
// reads back to the same elements and frequency.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/yagiuda_file.h"
#include "import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const elemira::ImportResult read = elemira::ReadYagiudaFile(text);
    elemira::fuzzing::CheckOutcome(read);
    if (!read.Ok()) return 0;
    const elemira::ImportResult again = elemira::ReadYagiudaFile(elemira::YagiudaFileText(read.design));
    elemira::fuzzing::CheckSameElements(read.design, again);
    if (again.design.FrequencyMHz != read.design.FrequencyMHz) std::abort();
    return 0;
}
