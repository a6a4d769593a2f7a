#pragma once
// Calculate, Stacking: how far apart to stack two or four copies of the
// design and what the stack gains, computed rather than guessed. NEC-2 cuts
// the single beam's E and H patterns; DL6WU's rule turns their -3 dB
// beamwidths into a stacking distance per plane (tools/stacking_distance.h);
// then the stack itself, all beams in one deck fed in phase with equal
// currents, is computed at that distance (or one the user gives): its gain,
// front-to-back ratio and both cuts, and its forward gain from 0.5 to 1.5
// times the distance. The design is not changed.

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "core/run_result.h"
#include "core/stack_result.h"
#include "core/user_interface.h"

namespace elemira {

struct StackRequest {
    int count = 2;                              // 2 or 4 beams
    StackLayout layout = StackLayout::Vertical; // a box takes 4
    float distanceM = 0.0f;                     // 0: DL6WU's distance per plane
};

// Why a request cannot be computed (a count other than 2 or 4, a box of
// other than 4, a distance below 0 or not a number); nothing when it can.
std::optional<std::string> StackRequestProblem(const StackRequest& request);

// "vertical", "horizontal", "box" and back.
const char* StackLayoutWord(StackLayout layout);
std::optional<StackLayout> StackLayoutFromWord(const std::string& word);

struct StackOutcome {
    RunResult status;  // a refusal or a failed run; its message already shown when shown is true
    bool shown = false;
    StackResult result;
};

// The runs, in the engine's wait window (Give Up ends them all). Refused
// during another engine run, below two elements, for a request with a
// problem, for a beam whose pattern never falls 3 dB in a plane the rule
// needs, and where the beams would touch at the distance itself; curve
// points where they would touch are left out.
StackOutcome RunStack(AppContext& ctx, UserInterface& ui, const StackRequest& request);

class StackPresenter {
public:
    virtual ~StackPresenter() = default;
    virtual void ShowStack(const StackResult& result, const AppContext& ctx) = 0;
};

// The menu command's work once the window has its request: runs, tells a
// refusal that has not been told, presents the result; true when computed.
bool CalculateStack(AppContext& ctx, UserInterface& ui, const StackRequest& request, StackPresenter& presenter);

// The figures as text lines, as the window and the terminal show them.
std::vector<std::string> StackSummaryLines(const StackResult& result);

}  // namespace elemira
