// MMANA-GAL files come from anywhere: any bytes are read as a design or
// refused with a reason, and a design read is written as a .maa file that
// reads back to the same elements and frequency.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/maa_file.h"
#include "import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const elemira::ImportResult read = elemira::ReadMaaFile(text);
    elemira::fuzzing::CheckOutcome(read);
    if (!read.Ok()) return 0;
    const elemira::ImportResult again = elemira::ReadMaaFile(elemira::MaaFileText(read.design));
    elemira::fuzzing::CheckSameElements(read.design, again);
    if (again.design.FrequencyMHz != read.design.FrequencyMHz) std::abort();
    return 0;
}
