#pragma once
// Working arrays of the Classic model, kept between runs so the pattern can
// reuse the currents of the last solution. A run that cannot be computed
// leaves all of them as the last successful run left them.

#include <array>
#include <complex>

namespace elemira {

// Complex symmetric impedance matrix of the elements, ohms. Only the upper
// triangle is stored, row by row, at PackedIndex(i, j, N) (1..300 for N = 24;
// index 0 is never used). Always double; a single-precision run stores its
// float impedances here exactly widened.
struct PackedImpedanceMatrix {
    std::array<double, 301> re{};  // resistances
    std::array<double, 301> im{};  // reactances
};

struct ClassicState {
    double Wavenumber = 0.0;  // rad/m, k = 2*pi*f / c
    PackedImpedanceMatrix ImpedanceMatrix;
    // Excitation voltage of each element (1..N): 1 V on the driven element 2.
    std::array<double, 25> Excitation{};
    // Current at the centre of each element (1..N) for that excitation, in
    // amperes. Single precision in both modes (a double run rounds its
    // currents into it); the pattern reads these.
    std::array<std::complex<float>, 25> ElementCurrents{};
    // The unrounded currents of the last double-precision run.
    std::array<std::complex<double>, 25> ElementCurrentsDouble{};
    float LinearGain = 0.0f;  // forward power gain over isotropic, linear
    float LinearFB = 0.0f;    // forward-to-backward power ratio, linear
};

}  // namespace elemira
