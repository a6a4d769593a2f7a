#pragma once
// Working arrays of the Classic model, kept between runs so the pattern can
// reuse the currents of the last solution.

#include <array>
#include <complex>

namespace elemira {

struct ClassicState {
    double Wavenumber = 0.0;  // rad/m
    std::array<std::complex<float>, 25> ElementCurrents{};
    std::array<std::complex<double>, 25> ElementCurrentsDouble{};
    float LinearGain = 0.0f;
    float LinearFB = 0.0f;
};

}  // namespace elemira
