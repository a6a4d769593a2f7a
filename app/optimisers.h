#pragma once
// Calculate, Auto Optimise, Gain / Front to Back / Pattern:
// the user picks one element and its length or spacing in the AutoForm
// dialog, and the shared 1 mm search (optimise/one_dimension_search.h) moves
// that dimension while the forward gain, the front-to-back ratio or the
// sidelobe figure does not fall, ending on the parabola's vertex.
//
// The core opens no windows: the commands hand the dialog's setup to an
// AutoFormPresenter, which the desktop program implements with its modal
// AutoForm (ui/auto_form.h), the command-line tool from its flags and the
// tests with a recorder.

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "core/user_interface.h"
#include "optimise/one_dimension_search.h"
#include "optimise/varied_dimension.h"

namespace elemira {

// What the AutoForm shows when it opens.
struct AutoFormSetup {
    std::string caption;                // "Gain Optimisation", "Front to Back Optimisation", "Pattern Optimisation"
    bool showPatternFrames = false;     // Frame2 (largest / average sidelobe) and Frame3 (E / H plane)
    std::vector<std::string> elements;  // the ElSelComb entries, one per element
    int selectedEntry = 2;              // preselected ElSelComb index
    bool varySpacing = false;           // SpacLenOpt(1) "Spacing", else SpacLenOpt(0) "Length"
    bool hPlane = false;                // EHOpt(1) "H Plane", else EHOpt(0) "E Plane"
    bool averageSidelobe = false;       // MaxSideOpt(1) "Average Sidelobe", else MaxSideOpt(0) "Largest Sidelobe"
};

// The choices the dialog gives back on Go.
struct AutoFormChoice {
    int entry = 2;  // ElSelComb index; the element varied is entry + 1
    bool varySpacing = false;
    bool hPlane = false;
    bool averageSidelobe = false;
};

class AutoFormPresenter {
public:
    virtual ~AutoFormPresenter() = default;
    // Shows the dialog modally: the choices on Go (tag "GO"), nothing on
    // Cancel (tag "CANCEL").
    virtual std::optional<AutoFormChoice> Show(const AutoFormSetup& setup) = 0;
};

inline constexpr const char* kReflectorSpacingMessage = "Can't vary Reflector Spacing, try again";

// One ElSelComb entry per element, each padded to 8 characters: "Ref.",
// "Drv.", then "1D", "2D", ... for the directors.
std::vector<std::string> AutoFormElementEntries(int elementCount);

// The entry preselected: index 2, the first director; with two elements,
// index 1, the driven element.
int AutoFormPresetEntry(int elementCount);

// GoBut_Click's refusal, or nothing when Go may close the dialog: the
// spacing of the reflector (entry 0) is never varied.
std::optional<std::string> AutoFormGoProblem(const AutoFormChoice& choice);

// The element and dimension a choice varies.
SearchVariable ChosenVariable(const AutoFormChoice& choice);

enum class OptimiseTarget { Gain, FrontToBack, Sidelobes };
enum class PatternCut { E, H };
enum class SidelobeFigure { Largest, Average };

// PatternMetric: how many dB the largest (or the average)
// sidelobe of the chosen plane lies below the forward level, with the
// engine of Options::AutoEngine (0 the Classic pattern, else the NEC-2
// pattern run for that plane alone). PatternPlane is set for the run and
// restored. 0 when the pattern cannot be computed (a NEC-2 run shows its own
// messages; a Classic failure is silent).
float PatternMetric(AppContext& ctx, UserInterface& ui, PatternCut plane, SidelobeFigure figure);

// PatternMetric as one search trial: the metric, or Failed with the message
// the pattern run gave (a Classic pattern whose input resistance has
// collapsed below 2 ohms fails too, as unreliable), or Stopped after a
// NEC-2 Give Up. Messages are not shown: they come back in the outcome.
TrialOutcome PatternMetricTrial(AppContext& ctx, UserInterface& ui, PatternCut plane, SidelobeFigure figure);

// What one optimiser command did.
struct OptimiseOutcome {
    bool ran = false;  // false: refused or cancelled, nothing changed
    SearchVariable variable;
    SearchRecord record;
    // The closing message (shown by the Optimise* commands; "" when none).
    std::string closingMessage;
};

// The search of one optimiser for choices already made, with the busy
// pointer and every trial shown in the main window: "Insufficient Data"
// below two elements and the reflector-spacing refusal (ran false, nothing
// changed), else the search, the one message of a failed trial, and (for
// the sidelobes) a closing BasicCalculation. The closing message is
// returned, not shown. Gain and front-to-back trials are recalculations by
// Options::BasicEngine, sidelobe trials PatternMetric.
OptimiseOutcome RunOptimiser(AppContext& ctx, UserInterface& ui, OptimiseTarget target,
                             const AutoFormChoice& choice);

// The dialog's setup for an optimiser: caption, frames, the element list
// and the presets of the three optimisers.
AutoFormSetup AutoFormSetupFor(OptimiseTarget target, int elementCount);

// The three menu commands: "Insufficient Data" below two elements; the
// AutoForm; on Go, RunOptimiser and its closing message (OK, title
// "Elemira Version 5.0"). Cancel changes nothing.
OptimiseOutcome OptimiseGain(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form);
OptimiseOutcome OptimiseFB(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form);
OptimiseOutcome OptimisePattern(AppContext& ctx, UserInterface& ui, AutoFormPresenter& form);

}  // namespace elemira
