#include "app/main_window_texts.h"

#include <cmath>

#include "core/element_names.h"
#include "core/number_text.h"
#include "core/result_reliability.h"
#include "files/text_encoding.h"

namespace elemira {

namespace {

std::string GainLine(const Design& design, const Options& options) {
    if (design.ResultGain == 0.0f) return {};
    std::string text = "Gain: " + FormatMask(design.ResultGain, "###0.0#");
    if (options.GainDisplay == 0) text += " dBd";
    if (options.GainDisplay == 1) text += " dBi";
    return text;
}

std::string FrontToBackLine(const Design& design) {
    if (design.ResultFB == 0.0f) return {};
    return "F/B: " + FormatMask(design.ResultFB, "###0.0#") + " dB";
}

std::string ImpedanceLine(const Design& design) {
    if (design.ResultZinR == 0.0f) return {};
    const std::string r = "Z IN: " + FormatMask(design.ResultZinR, "###0.0#");
    // A reactance of exactly 0 counts as inductive: "+ J 0." keeps the mask's point.
    if (design.ResultZinX < 0.0f) return r + " - J " + FormatMask(std::fabs(design.ResultZinX), "###0.##") + " OHMS";
    return r + " + J " + FormatMask(design.ResultZinX, "###0.##") + " OHMS";
}

// How the window shows lengths in each unit: the element table's spacings
// and lengths to 0.1 mm (0.001 inch), diameters and the match's thin
// dimensions to 10 micrometres (0.0001 inch), the boom and arm lengths to
// the millimetre.
constexpr LengthMasks kTableLength{"#0.0###", "#0.0", "#0.0##"};
constexpr LengthMasks kTableDiameter{"0.0####", "0.0#", "0.0###"};
constexpr LengthMasks kMillimetre{"0.0##", "0.0", "0.0##"};
constexpr LengthMasks kFineDimension{"0.0####", "0.0#", "0.0###"};
constexpr LengthMasks kFineDimensionBlank{" 0.0####", " 0.0#", " 0.0###"};

// "(M)", "(MM)", "(IN)".
std::string UnitMark(LengthUnit unit) { return std::string("(") + UnitCapitals(unit) + ")"; }

std::string BoomLine(const Design& design, const Options& options, LengthUnit unit) {
    if (design.BoomDiameter == 0.0f) return {};
    const char* rule = options.BoomCorrectionMethod == 1 ? "GE3SEK/DL6WU" : "NBS";
    return " Boom diam.  " + FormatLength(design.BoomDiameter, unit, kMillimetre) + " " + UnitMark(unit) +
           "    Element lengths displayed using " + rule + " correction factor";
}

// The arm-type matches share one pattern: name, then arm length, spacing and
// arm diameter, then the capacitors in pF. Spacing and diameter show to 10
// micrometres, so a typed 0.00465 reads back as 0.00465.
std::string ArmDimensions(const Design& d, const char* lengthWord, const char* spacingWord, const char* diamWord,
                          LengthUnit unit) {
    const std::string mark = UnitMark(unit);
    return std::string(lengthWord) + FormatLength(d.MatchParam1, unit, kMillimetre) + " " + mark + "  " +
           spacingWord + FormatLength(d.MatchParam2, unit, kFineDimension) + mark + " " + diamWord +
           FormatLength(d.MatchArmDiameter(), unit, kFineDimensionBlank) + mark;
}

}  // namespace

namespace {

// The element line with its columns 8 characters wide: cut to fit, as the
// window's fixed columns hold them, or widened to keep each number whole.
std::string ElementLineOf(const Design& design, int element, bool cut, LengthUnit unit) {
    const auto column = [cut](const std::string& text) { return cut || text.size() < 8 ? PadRight(text, 8) : text; };
    const std::string spacing = FormatLength(design.ElementSpacing[element], unit, kTableLength);
    const std::string length = FormatLength(design.DisplayedLength(element), unit, kTableLength);
    const std::string diameter = FormatLength(design.ElementDiameter[element], unit, kTableDiameter);
    return column(ElementName(element)) + "  " + column(spacing) + "   " + column(length) + "   " + column(diameter);
}

}  // namespace

std::string ElementLine(const Design& design, int element, LengthUnit unit) {
    return ElementLineOf(design, element, true, unit);
}

std::string WholeElementLine(const Design& design, int element, LengthUnit unit) {
    return ElementLineOf(design, element, false, unit);
}

std::string ElementTableHeader(bool twoColumns, LengthUnit unit) {
    std::string header = twoColumns ? kTwoColumnTableHeader : kOneColumnTableHeader;
    if (unit == LengthUnit::Metres) return header;
    // "(M)" becomes "(mm)" or "(in)"; the captions keep their places, as
    // the window sets each at its column.
    const std::string mark = std::string("(") + UnitSymbol(unit) + ")";
    for (std::size_t at = header.find("(M)"); at != std::string::npos; at = header.find("(M)", at + mark.size()))
        header.replace(at, 3, mark);
    return header;
}

std::string MatchLine(const Design& d, LengthUnit unit) {
    const std::string& type = d.MatchType;
    const std::string c1 = FormatMask(d.MatchParam4, "###0");
    if (type == "GAMMA")
        return " Gamma Match - " + ArmDimensions(d, "ARM LENGTH ", "SPACING ", "DIAM. ", unit) + " C. " + c1 + "(pF) ";
    if (type == "TEE")
        return " Tee Match - " + ArmDimensions(d, "ARM LENGTH ", "SPACING ", "DIAM. ", unit) + " C. " + c1 + "(pF) ";
    if (type == "FOLDED")
        return " Folded Dipole of " + ArmDimensions(d, "arm length ", "Spacing ", "Diam. ", unit) + " C. " + c1 + "(pF) ";
    if (type == "OMEGA")
        return " Omega Match - " + ArmDimensions(d, "ARM LENGTH ", "SPACING ", "DIAM. ", unit) + " C1. " + c1 +
               "(pF) C2. " + FormatMask(d.MatchParam5, "###0") + "(pF)";
    if (type == "HAIRPIN") return " Hairpin Match - " + ArmDimensions(d, "Hairpin LENGTH ", "SPACING ", "DIAM. ", unit);
    if (type == "GAMMANOC") return " Gamma (No C)Match - " + ArmDimensions(d, "ARM LENGTH ", "SPACING ", "DIAM. ", unit) + " ";
    if (type == "TEENOC") return " Tee (No C)Match - " + ArmDimensions(d, "ARM LENGTH ", "SPACING ", "DIAM. ", unit) + " ";
    if (type == "LMATCH") return " L Match using shunt L of " + FormatMask(d.MatchParam4, "###0.0##") + "(uH)";
    if (type == "CMATCH") return " C Match using shunt C of " + FormatMask(d.MatchParam4, "###0.0##") + "(pF)";
    if (type == "Direct Connection")
        return "Direct Connection of Transmission Line Impedance =  " + FormatMask(d.LineImpedance, "##0.0") + " Ohms";
    return {};
}

void BuildMainWindowTexts(const AppContext& ctx, MainWindowTexts& texts) {
    const Design& d = ctx.design;
    const Options& o = ctx.options;

    texts.fileLine = "FILE: " + d.FilePath;
    texts.lastSavedLine = "LAST SAVED: " + d.LastSaved;
    // Texts of older files and other programs may be Windows-1252 bytes:
    // shown as their characters, never as replacement marks.
    texts.title = Utf8Text(d.Title);
    texts.source = Utf8Text(d.Source);
    texts.comments = Utf8Text(d.Comments);
    texts.frequency = NumberText(d.FrequencyMHz);
    texts.mhz = "MHz";

    // The header follows element 13's length, not the count: a design cut
    // back below 13 elements by Delete keeps the old entry and the header.
    texts.tableHeader = ElementTableHeader(d.ElementLength[13] != 0.0f, ctx.Units);

    texts.gain = GainLine(d, o);
    texts.fb = FrontToBackLine(d);
    texts.zin = ImpedanceLine(d);

    texts.engine.clear();
    texts.efficiency.clear();
    texts.reliability = UnreliableClassicResult(d) ? kUnreliableResultMark : "";
    if (d.ResultModel == "Classic") {
        texts.engine = d.ResultModel + " Model";
    } else if (d.ResultModel != "NONE") {
        texts.engine = d.ResultModel + " " + d.ResultSegments + " segs.";
        texts.efficiency = "Eff: " + FormatMask(d.ResultEfficiency, "##0.0") + " %";
    }

    const int count = d.ElementCount < 0 ? 0 : (d.ElementCount > kMaxElements ? kMaxElements : d.ElementCount);
    for (int k = 0; k < kMaxElements; ++k) texts.elementVisible[k] = k < count;
    for (int i = 1; i <= count; ++i)
        if (d.ElementLength[i] != 0.0f) texts.elementLines[i - 1] = ElementLine(d, i, ctx.Units);

    texts.boom = BoomLine(d, o, ctx.Units);
    texts.match = MatchLine(d, ctx.Units);
}

}  // namespace elemira
