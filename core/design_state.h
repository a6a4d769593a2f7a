#pragma once
// The design's fresh states (start-up, File New, a design read from a file)
// and the spacing check every calculation and the element browser rely on.

#include <optional>
#include <string>

namespace elemira {

struct Design;
class UserInterface;

// The empty design of a fresh start: no elements, 299.7925 MHz (a wavelength
// of exactly 1 m), "NONE" texts, no results, no boom, no match.
Design StartUpDesign();

// Clears what every fresh design starts without: elements 1..24 and the
// count, the four texts ("NONE"), the results and the engine that made them.
// Index 0, the frequency, LastSaved, FilePath and everything kept between
// designs (boom, match, ScaleDiameter, efficiency) are the caller's.
void ClearElementsTextsAndResults(Design& design);

// ClearElementsTextsAndResults, then the empty design's frequency, index 0,
// "NEVER" and "NONE" for LastSaved and FilePath (File New and start-up).
void SetEmptyDesignFields(Design& design);

// No boom correction: BoomDiameter 0 and the start-up factor 1. A boom
// correction belongs to the design it was worked out for; File New and File
// Open clear it, so the next design's lengths are shown as they are.
void ClearBoomCorrection(Design& design);

// The results of the last calculation as a fresh design has them: zeros and
// ResultModel "NONE", so the window shows none and Save writes none.
// ResultEfficiency stays, as it does across File New.
void ClearResults(Design& design);

// File, New and File, Open: true when the design held may be replaced. With
// unsaved changes the user is asked "Data not saved, Do you wish to
// continue?" (OK, Cancel) and Cancel keeps the design.
bool MayReplaceDesign(const Design& design, UserInterface& ui);

// The message for the first pair of elements whose spacings do not rise
// strictly, or nullopt when they all do.
std::optional<std::string> SpacingProblem(const Design& design);

// The message for the first pair of elements that share metal: parallel
// wires centred on the boom whose spacing is less than the sum of their
// radii. Both engines refuse such a design; nullopt when none do.
std::optional<std::string> OverlapProblem(const Design& design);

// Shows SpacingProblem's message; true when the spacings are in order.
bool CheckSpacings(const Design& design, UserInterface& ui);

}  // namespace elemira
