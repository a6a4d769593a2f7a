#pragma once
// The one antenna design the program holds. Element arrays are single
// precision on purpose: files, displays and the Classic model's single mode
// all round through float, and results must reproduce that rounding.
// Index 0 of the element arrays is not an element; elements are 1..ElementCount.

#include <array>
#include <cstdint>
#include <string>

namespace elemira {

inline constexpr int kMaxElements = 24;
// What every command that needs a design says when it has fewer than two
// elements.
inline constexpr const char* kInsufficientData = "Insufficient Data";

// Speed of light in m*MHz; 299.7925 MHz gives a wavelength of exactly 1 m.
inline constexpr float kSpeedOfLight = 299.7925f;

struct Design {
    std::array<float, kMaxElements + 1> ElementLength{};    // metres, without boom correction
    std::array<float, kMaxElements + 1> ElementSpacing{};   // metres from the reflector
    std::array<float, kMaxElements + 1> ElementDiameter{};  // metres
    int16_t ElementCount = 0;
    float FrequencyMHz = 0.0f;

    std::string Title;
    std::string Source;
    std::string Comments;
    std::string LastSaved;  // mm-dd-yyyy, or "NEVER"/"NONE"
    std::string FilePath;   // "NONE" when the design has no file
    bool Unsaved = false;

    // Matching network last designed ("" = none).
    std::string MatchType;
    float MatchParam1 = 0.0f;
    float MatchParam2 = 0.0f;
    float MatchParam3 = 0.0f;
    float MatchParam4 = 0.0f;
    float MatchParam5 = 0.0f;
    float LineImpedance = 0.0f;   // ohms
    float StepUpRatio = 0.0f;
    float MatchSectionZ0 = 0.0f;  // ohms
    // The folded dipole's arm diameter, worked out by its calculator, metres.
    // Kept apart from MatchParam3, the arm (or rod) diameter the user gives
    // the other networks, so a folded dipole never overwrites it.
    float FoldedArmDiameter = 0.0f;

    // Conducting boom: each element is shown BoomCorrectionFactor*BoomDiameter longer.
    float BoomDiameter = 0.0f;          // metres, 0 = no boom
    float BoomCorrectionFactor = 0.0f;  // multiple of BoomDiameter
    float ScaleDiameter = 0.0f;         // metres, proposed by the Scale tool

    // Results of the last calculation (0 = none).
    float ResultGain = 0.0f;        // dBd or dBi by Options::GainDisplay
    float ResultFB = 0.0f;          // dB
    float ResultZinR = 0.0f;        // ohms
    float ResultZinX = 0.0f;        // ohms
    float ResultEfficiency = 0.0f;  // per cent (NEC-2 only)
    std::string ResultModel;        // "NONE", "Classic", "Nec 2"
    std::string ResultSegments;
    std::string ResultConductor;

    // Every field alike, the results included (undo tells a step that
    // changed nothing from one that did).
    bool operator==(const Design&) const = default;

    // The arm diameter of the network designed: the folded dipole's own,
    // else the one given (MatchParam3).
    float MatchArmDiameter() const { return MatchType == "FOLDED" ? FoldedArmDiameter : MatchParam3; }

    // Length as the user sees and edits it: the stored length plus the boom correction.
    float DisplayedLength(int element) const {
        if (BoomDiameter != 0.0f) return ElementLength[element] + BoomCorrectionFactor * BoomDiameter;
        return ElementLength[element];
    }
};

}  // namespace elemira
