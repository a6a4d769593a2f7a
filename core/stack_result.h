#pragma once
// What Calculate, Stacking found: the single beam's -3 dB beamwidths and
// DL6WU's stacking distances from them, and the stack itself as NEC-2
// computes it with every beam in one deck (mutual coupling included), fed
// in phase with equal currents: its gain, front-to-back ratio and pattern at
// the chosen distance, and its gain over 0.5 to 1.5 times that distance.
// Numbers only, so the record crosses to the picture module as it is.

#include <array>
#include <cstdint>

namespace elemira {

// How the beams stand. The design's elements are taken as horizontal:
// Vertical stacks the beams one above the other (across the elements, the H
// plane's distance), Horizontal side by side (along the elements, the E
// plane's), Box two by two with each plane's distance.
enum class StackLayout : int8_t { Vertical = 0, Horizontal = 1, Box = 2 };

// The curve runs from 0.5 to 1.5 times the chosen distance in steps of 0.1.
inline constexpr int kStackCurvePoints = 11;
inline constexpr float kStackCurveFirstFactor = 0.5f;
inline constexpr float kStackCurveStep = 0.1f;

struct StackCurvePoint {
    float factor = 0.0f;     // multiple of the chosen distance
    float distanceM = 0.0f;  // the layout's distance (vertical for a box)
    float gain = 0.0f;       // forward gain of the stack, in the gain unit
    bool computed = false;   // false where the beams would touch: no value
};

struct StackResult {
    int32_t count = 2;
    StackLayout layout = StackLayout::Vertical;
    float frequencyMHz = 0.0f;
    bool gainDbi = false;  // gains in dBi, else dBd

    // The single beam, by NEC-2: -3 dB beamwidths (interpolated between the
    // computed points, degrees), gain and front-to-back ratio.
    float beamwidthEDeg = 0.0f;
    float beamwidthHDeg = 0.0f;
    float gainSingle = 0.0f;
    float fbSingle = 0.0f;
    std::array<float, 251> singleE{};  // dB relative to forward + 60, as the result series
    std::array<float, 251> singleH{};

    // DL6WU's distances from those beamwidths, metres.
    float distanceEM = 0.0f;
    float distanceHM = 0.0f;

    // The stack as computed: at distanceM in the layout's direction (a box:
    // distanceM one above the other, sideDistanceM side by side).
    bool ruleDistance = true;  // the distance is DL6WU's, not one given
    float distanceM = 0.0f;
    float sideDistanceM = 0.0f;
    float gainStack = 0.0f;
    float fbStack = 0.0f;
    float stackBeamwidthEDeg = 0.0f;
    float stackBeamwidthHDeg = 0.0f;
    std::array<float, 251> stackE{};
    std::array<float, 251> stackH{};

    std::array<StackCurvePoint, kStackCurvePoints> curve{};
};

}  // namespace elemira
