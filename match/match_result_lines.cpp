/*
 * Turns a design's stored match values into the text lines the matcher prints. FirstBlock gives
 * the line impedance, frequency and element diameter, and MatchResultBlocks picks the second
 * block's top and lines by network kind. MatchSuggestionBlocks reuses those blocks but blanks
 * every line except the suggestion. PrintMatchResults writes each block from the left edge,
 * starting at its top. Lengths go through FormatLength with one mask per unit; ohms, pF, uH and
 * VSWR go through FormatMask.
 */
#include "match/match_result_lines.h"

#include "core/length_units.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kFirstBlockTop = 405.0;
// Below the arm figures and the hairpin's feed; the shunt components and the
// direct connection leave more room above their lower block.
constexpr double kArmBlockTop = 1950.0;
constexpr double kShuntBlockTop = 2350.0;

// Arm and rod diameters and spacings, to 10 micrometres: what the user
// typed (0.00465) is what the picture shows; in millimetres to 0.01 mm, in
// inches to 0.0001 inch.
constexpr LengthMasks kMatchDimension{"0.0####", "0.0#", "0.0###"};
// Masks in the order metres, millimetres, inches: the arm length to 1 mm in metres, 0.1 mm in
// millimetres and 0.001 inch in inches.
constexpr LengthMasks kArmLength{"#0.0##", "#0.0", "#0.0##"};
// The element diameter to 0.1 mm in metres, 0.01 mm in millimetres and 0.0001 inch in inches.
constexpr LengthMasks kElementDiameter{"0.0###", "0.0#", "0.0###"};

// " (M)", " (MM)", " (IN)".
std::string Mark(LengthUnit unit) { return std::string(" (") + UnitCapitals(unit) + ")"; }

std::string VswrLine(float status) { return "   VSWR = " + FormatMask(status, "##.0##"); }

std::vector<std::string> ArmLines(const Design& d, const char* diameterLabel, LengthUnit unit) {
    // Three lines in this order: diameter (MatchParam3), spacing (MatchParam2), then length
    // (MatchParam1). The caller adds the VSWR or capacitor lines after them.
    return {std::string(diameterLabel) + FormatLength(d.MatchParam3, unit, kMatchDimension) + Mark(unit),
            "   Space S = " + FormatLength(d.MatchParam2, unit, kMatchDimension) + Mark(unit),
            "   Length L = " + FormatLength(d.MatchParam1, unit, kArmLength) + Mark(unit)};
}

MatchResultBlock FirstBlock(const Design& d, LengthUnit unit) {
    return {kFirstBlockTop,
            {"   Zline = " + FormatMask(d.LineImpedance, "##0.0") + " (Ohms)",
             "   Freq = " + FormatMask(d.FrequencyMHz, "###0.0##") + " (Mhz)",
             "   Diam = " + FormatLength(d.ElementDiameter[2], unit, kElementDiameter) + Mark(unit)}};
}

std::string SuggestionLine(float ohms) { return "   Suggested Antenna Reactance: " + NumberText(ohms); }

}  // namespace

std::vector<MatchResultBlock> MatchSuggestionBlocks(MatchKind kind, const Design& design,
                                                    float suggestedReactanceOhm, LengthUnit unit) {
    // The suggestion stands where it stands after a success, below the
    // network's lines, which are left blank: clear of the figure.
    std::vector<MatchResultBlock> blocks = MatchResultBlocks(kind, design, 0.0f, suggestedReactanceOhm, unit);
    // blocks.back() is the second block. When a reactance is given, MatchResultBlocks pushes the
    // suggestion last in it, so everything before it is cleared. The cleared lines are kept so
    // they still take up their rows and the suggestion stays at its usual height.
    std::vector<std::string>& lines = blocks.back().lines;
    for (size_t i = 0; i + 1 < lines.size(); ++i) lines[i].clear();
    return blocks;
}

std::vector<MatchResultBlock> MatchResultBlocks(MatchKind kind, const Design& d, float matchStatus,
                                                std::optional<float> suggestedReactanceOhm, LengthUnit unit) {
    MatchResultBlock first = FirstBlock(d, unit);
    // Arm and hairpin networks keep y 1950; the shunt C, shunt L and direct cases move the block
    // down to 2350.
    MatchResultBlock second{kArmBlockTop, {}};
    std::vector<std::string>& lines = second.lines;
    switch (kind) {
        case MatchKind::Capacitor:
            second.topY = kShuntBlockTop;
            lines = {"   C = " + FormatMask(d.MatchParam4, "###0.0##") + " (pF)", VswrLine(matchStatus)};
            break;
        case MatchKind::Inductor:
            second.topY = kShuntBlockTop;
            lines = {"   L = " + FormatMask(d.MatchParam4, "##0.0###") + " (uH)", VswrLine(matchStatus)};
            break;
        case MatchKind::Hairpin:
            lines = ArmLines(d, "   Diam D rod = ", unit);
            lines.push_back(VswrLine(matchStatus));
            break;
        case MatchKind::TeeNoC:
        case MatchKind::GammaNoC:
            lines = ArmLines(d, "   Diam D arm = ", unit);
            lines.push_back(VswrLine(matchStatus));
            break;
        // Gamma and tee end with their capacitor instead of a VSWR line, and omega ends with C1
        // and C2; none of them prints a VSWR line.
        case MatchKind::Gamma:
        case MatchKind::Tee:
            lines = ArmLines(d, "   Diam D arm = ", unit);
            lines.push_back("   C = " + FormatMask(d.MatchParam4, "###0.0##") + " (pF)");
            break;
        case MatchKind::Omega:
            lines = ArmLines(d, "   Diam D arm = ", unit);
            lines.push_back("   C1 = " + FormatMask(d.MatchParam4, "###0.0#") + " (pF)");
            lines.push_back("   C2 = " + FormatMask(d.MatchParam5, "###0.0#") + " (pF)");
            break;
        case MatchKind::Folded:
            // The arm length is on the main window's match line.
            lines = {"   Diam D arm= " + FormatLength(d.FoldedArmDiameter, unit, kMatchDimension) + Mark(unit),
                     "   Space S = " + FormatLength(d.MatchParam2, unit, kMatchDimension) + Mark(unit),
                     "   C = " + FormatMask(d.MatchParam4, "###0.0##") + " (pF)"};
            break;
        case MatchKind::Direct:
            second.topY = kShuntBlockTop;
            lines = {VswrLine(matchStatus)};
            break;
    }
    // Appended after the type's own lines, so the suggestion is always the last line of the second
    // block, which MatchSuggestionBlocks relies on.
    if (suggestedReactanceOhm) lines.push_back(SuggestionLine(*suggestedReactanceOhm));
    return {first, second};
}

void PrintMatchResults(Canvas& picture, const std::vector<MatchResultBlock>& blocks) {
    for (const MatchResultBlock& block : blocks) {
        // Each block resets the print position to its own top, and each Print puts its line under
        // the previous one.
        picture.SetPrintPosition(0.0, block.topY);
        for (const std::string& line : block.lines) picture.Print(line);
    }
}

}  // namespace elemira
