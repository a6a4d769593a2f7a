#pragma once
// From the solved element currents of a Classic run to its basic results:
// input impedance of the driven element, forward gain over isotropic and
// front-to-back ratio from the far-field sums along the boom.

#include <array>
#include <complex>
#include <cstdint>

#include "core/design.h"
#include "core/run_result.h"

namespace elemira {

struct BasicResults {
    float ResultZinR = 0;  // ohms
    float ResultZinX = 0;  // ohms
    float ResultGain = 0;  // dBd (gainDisplay 0) or dBi (1)
    float ResultFB = 0;    // dB
    float LinearGain = 0;  // over isotropic
    float LinearFB = 0;
};

// Currents (entries 1..ElementCount) for 1 V on element 2 at wavenumber k,
// in the width of the run. Fails, with out partly filled, when a result is
// undefined: no positive input resistance, no forward or no backward field.
template <class T>
RunResult DeriveBasicResults(const Design& design, double k, const std::array<std::complex<T>, 25>& current,
                             int16_t gainDisplay, BasicResults& out);

}  // namespace elemira
