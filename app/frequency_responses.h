#pragma once
// Frequency responses of the Classic model over a range the user enters: the
// bare antenna (gain, front-to-back ratio, input impedance) and the overall
// response through the matching network (matched gain and VSWR on the line).

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

// Asks "FREQUENCY FROM (MHz) : " and "FREQUENCY TO (MHz) : " (title
// "FREQUENCY RANGE"), proposing the design frequency less and plus 5 %. The
// from value is stored as soon as it is answered. Cancel (an empty answer) at
// either prompt sets from 1 and to 2 and returns false.
bool AskFrequencyRange(UserInterface& ui, float designFrequencyMHz, float& fromMHz, float& toMHz);

// Asks for RangeFromMHz and RangeToMHz until the range can be swept (To above
// From, and wide enough for the 50 single-precision steps to move the
// frequency), showing why a range was refused each time. False on cancel.
bool AskSweepRange(AppContext& ctx, UserInterface& ui);

// Sweep of the bare antenna into ClassicSweepGain/FB/R/X and
// ClassicSweepStatus. Ends with the design recalculated at its own frequency
// and the main window refreshed. A frequency the model cannot compute is
// left out (no values, status LeftOut) and the sweep goes on; points below
// 2 ohms are marked Unreliable; one message then names them all. False on
// too few elements, cancel, a design the model is not handed at all or one
// it can compute at no frequency of the range (its one message shown, the
// design frequency restored, no series written).
bool ClassicSweep(AppContext& ctx, UserInterface& ui);

// Overall response through the stored match (a direct connection is designed
// first when there is none) into ClassicSweepGain (matched gain) and
// ClassicOverallVSWR. The design frequency is restored, but the results of
// the design are those of the last point: the caller recalculates. False on
// too few elements, a direct connection that could not be designed (its
// message shown, no range asked), cancel, or no frequency that can be
// computed (one message, no series written). Frequencies the model or the
// network cannot compute are left out as in the sweep, with one message.
bool ClassicOverall(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
