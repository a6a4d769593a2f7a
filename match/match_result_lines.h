#pragma once
// The results the matcher prints into its picture after a successful
// Calculate: the feed line, frequency and element diameter at the top left,
// then the network's dimensions and values below the figure.

#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/design.h"
#include "core/length_units.h"
#include "match/match_types.h"

namespace elemira {

// Lines printed one under the other from the left edge, the first at topY
// (picture units of the 5175 x 3135 match picture).
struct MatchResultBlock {
    double topY = 0.0;
    std::vector<std::string> lines;
};

// The two blocks for the network of kind as stored in the design (P1..P5 are
// MatchParam1..5): "   Zline = 50.0 (Ohms)", "   Freq = 14.2 (Mhz)",
// "   Diam = 0.01 (M)" from y 405, then the type's lines from y 1950 (arm and
// hairpin networks) or 2350 (shunt C or L, direct connection), ending with
// "   VSWR = " and the status for the networks that report one. A
// suggested reactance adds "   Suggested Antenna Reactance: " and its value.
// Lengths in unit ("(M)", "(MM)", "(IN)").
std::vector<MatchResultBlock> MatchResultBlocks(MatchKind kind, const Design& design, float matchStatus,
                                                std::optional<float> suggestedReactanceOhm,
                                                LengthUnit unit = LengthUnit::Metres);

// After a refusal only for the antenna's reactance: the first block, and in
// the second only "   Suggested Antenna Reactance: " and its value, where
// it stands after a success; the network's lines above it are empty.
std::vector<MatchResultBlock> MatchSuggestionBlocks(MatchKind kind, const Design& design,
                                                    float suggestedReactanceOhm,
                                                    LengthUnit unit = LengthUnit::Metres);

// Prints the blocks into the picture (after DrawMatchDiagram, whose font it keeps).
void PrintMatchResults(Canvas& picture, const std::vector<MatchResultBlock>& blocks);

}  // namespace elemira
