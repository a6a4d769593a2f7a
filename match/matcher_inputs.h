#pragma once
// The inputs the matcher proposes for a network type when the type is
// selected: a field that holds exactly 0 takes a starting value, and an arm
// is kept clear of the element. The desktop matcher shows them and writes
// them into the design; the command-line tool uses them for the inputs it is
// not given.

#include "core/design.h"
#include "match/match_calculators.h"
#include "match/match_types.h"

namespace elemira {

// From the current inputs (normally MatchInputsOf(design)), with D2 and L2
// the diameter and length of element 2:
//   every type: a line impedance of 0 becomes 50 ohms;
//   hairpin: rods 0.001 m thick, 0.04 m apart;
//   tee, gamma, omega and the two without capacitors: an arm D2/3 thick,
//     L2/70 from the element, then the clearance rule; omega: C2 of 10 pF;
//   folded dipole: L2/70 from the element, then the clearance rule (its arm
//     diameter, computed by the calculator, starts at D2/3 all the same).
// Clearance rule: with m = D2/2 + arm diameter/2 + 0.001 m, a spacing of m
// or less has m added to it, so the arm never touches the element.
// Fields the type does not use are returned as they are.
MatchInputs ProposedMatchInputs(MatchKind kind, const Design& design, const MatchInputs& current);

}  // namespace elemira
