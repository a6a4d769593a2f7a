#pragma once
// Program options with their codes. Defaults are those of a first start with
// no options file.

#include <cstdint>
#include <string>

namespace elemira {

struct Options {
    int16_t BoomCorrectionMethod = 0;  // 0 NBS, 1 GE3SEK/DL6WU
    int16_t ScalingMethod = 0;         // 0 Lawson, 1 DL6WU
    int16_t ClassicPrecision = 0;      // 0 single, 1 double
    bool AutoEK = true;                // extended thin-wire kernel when segment length / diameter < 4
    bool TermPrompt = true;            // offer "Give Up" while the NEC-2 engine runs
    int16_t SegmentsPerElement = 21;   // odd, 5..33
    double Conductivity = 0.0;         // S/m, 0 = lossless
    std::string ConductorName = "Lossless";
    int16_t BasicEngine = 0;    // 0 Classic, 1 NEC 2
    int16_t PatternEngine = 0;  // 0 Classic, 1 NEC 2, 2 both
    int16_t SweepEngine = 0;    // 0 Classic, 1 NEC 2, 2 both
    int16_t AutoEngine = 0;     // 0 Classic, 1 NEC 2
    int16_t GraphType = 0;      // 0 polar log dB, 1 polar linear dB, 2 rectangular dB
    bool ShowMinus3dB = true;
    int16_t PatternPlane = 0;     // 0 E only, 1 H only, 2 both
    int16_t SidelobeFloor = 60;   // dB: 20, 30, 40, 50 or 60
    int16_t GainDisplay = 0;      // 0 dBd, 1 dBi

    bool operator==(const Options&) const = default;
};

}  // namespace elemira
