#pragma once
// Calculate, Tolerance: what a whole build with ordinary errors does. The
// user gives the length and spacing tolerances (uniform, +/- mm), the number
// of trial builds and the seed; that many random copies of the design are
// computed with the Classic model (optimise/tolerance_trials.h) and the
// spread of gain, F/B and VSWR goes to a TolerancePresenter. The VSWR is on
// the design's feed line, through the matching network designed for it when
// there is one. The design is not changed.

#include <cstdint>
#include <optional>
#include <string>

#include "app/context.h"
#include "core/tolerance_summary.h"
#include "core/user_interface.h"
#include "optimise/tolerance_trials.h"

namespace elemira {

class TolerancePresenter {
public:
    virtual ~TolerancePresenter() = default;
    // Shows the histograms; returns when the user is done with them.
    virtual void ShowTolerance(const ToleranceSummary& summary, const AppContext& ctx) = 0;
};

inline constexpr const char* kToleranceTitle = "Tolerance Analysis";
inline constexpr const char* kLengthTolerancePrompt = "Length tolerance, \u00b1 mm : ";
inline constexpr const char* kSpacingTolerancePrompt = "Spacing tolerance, \u00b1 mm : ";
inline constexpr const char* kTrialsPrompt = "Number of trial builds : ";
inline constexpr const char* kSeedPrompt = "Seed (the same seed repeats a run) : ";
inline constexpr const char* kLinePrompt = "Feed line impedance (Ohms) : ";

// Asks for the tolerances (1 mm proposed), the number of builds (1000) and
// the seed (proposedSeed). Nothing when the user cancels a prompt (an
// empty answer) or gives a value out of range, which is told.
std::optional<ToleranceRequest> AskToleranceRequest(UserInterface& ui, uint64_t proposedSeed);

// The feed line the VSWR is measured on: lineOhm when above 0, else the
// design's LineImpedance; nothing when neither is above 0 and no match is
// designed.
std::optional<float> ToleranceLine(const Design& design, float lineOhm);

// The trials with the Classic model, the VSWR on a line of lineOhm (through
// the design's match). Builds shown in a work window with a bar and Cancel
// when there are many; Cancel ends it Stopped. Shows no message.
ToleranceOutcome RunTolerance(AppContext& ctx, UserInterface& ui, const ToleranceRequest& request, float lineOhm);

// The menu command: refused during an engine run and below two elements;
// asks (and, with no match and no feed line, asks for the line too, 50
// proposed, for this run only), runs, tells a failure, presents the result.
bool CalculateTolerance(AppContext& ctx, UserInterface& ui, TolerancePresenter& presenter, uint64_t proposedSeed);

}  // namespace elemira
