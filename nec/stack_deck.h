#pragma once
// The NEC-2 deck of a stack: every beam of the stack in one deck, so the
// solver includes the coupling between the beams, each fed in phase with
// the same current.
//
// The copies stand at offsets across the boom: along the elements (X, side
// by side) or across them (Z, one above the other), all with the boom along
// +Y, so the stack's forward direction and its E and H cuts are those of
// the single beam's deck. NEC-2 has only voltage sources; equal voltages
// give equal currents only where every beam sees the same neighbours (two
// beams, or a box). Each source is therefore put behind a lossless series
// reactance far larger than the beam's own input impedance (an LD load of
// kStackFeedReactanceOhm on the feed segment): the current it drives, V /
// (jX + Z), is then the same for every beam to within |Z| / X, whatever the
// coupling, and the reactance takes no power, so the gain NEC-2 reports is
// the stack's. This is the usual way to model a current source in NEC-2.

#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/options.h"
#include "core/stack_result.h"
#include "nec/nec_deck.h"

namespace elemira {

// 1 megohm: the currents of beams of a few tens of ohms each agree to
// better than 1 part in 10^4.
inline constexpr double kStackFeedReactanceOhm = 1.0e6;

// Where one beam of the stack stands, metres from the stack's centre.
struct StackCopy {
    double xM = 0.0;  // along the elements: side by side
    double zM = 0.0;  // across elements and boom: one above the other
};

// The beams of a stack of count (2 or 4) in layout, distanceM apart in the
// layout's direction; a box is 2 x 2, distanceM one above the other and
// sideDistanceM side by side. A single beam for count 1.
std::vector<StackCopy> StackCopies(int count, StackLayout layout, double distanceM, double sideDistanceM);

// Why the beams cannot stand there: a wire of one beam would touch or
// overlap the same element of another (one above the other closer than a
// diameter; side by side with less than a diameter between the element
// ends). Nothing when they may.
std::optional<std::string> StackGeometryProblem(const Design& design, const std::vector<StackCopy>& copies);

// The deck of the stack at the design frequency with the options' segments,
// kernel and conductivity, and the pattern request of points and plane
// (NecDeckRequest). Refused with the message for a design that is no deck
// (nec/nec_design_checks.h) or beams that touch.
NecDeckText StackDeckCards(const Design& design, const Options& options, const std::vector<StackCopy>& copies,
                           int points, const std::string& plane);

}  // namespace elemira
