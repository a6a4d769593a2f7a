#include "reports/report_lines.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/length_units.h"
#include "core/number_text.h"
#include "core/result_reliability.h"

namespace elemira {
namespace {

using Lines = std::vector<ReportLine>;

constexpr char kTab = '\t';

void Add(Lines& lines, std::string text) { lines.push_back(ReportLine{std::move(text)}); }

void AddEmpty(Lines& lines, int count) {
    for (int i = 0; i < count; ++i) Add(lines, "");
}

std::string F(float value, std::string_view mask) { return FormatMask(value, mask); }

// Lengths in the report's unit: the element table to the millimetre in
// metres, to 0.1 mm in millimetres and to the nearest 1/64 inch in inches
// (what a builder marks); diameters and the match's thin dimensions finer.
constexpr LengthMasks kTableLength{"#0.###", "#0.0", kInchFractionMask};
constexpr LengthMasks kTableSpacing{"#0.0##", "#0.0", kInchFractionMask};
constexpr LengthMasks kTableDiameter{"#0.###", "#0.0#", "0.0###"};
constexpr LengthMasks kBoom{"0.0##", "0.0", "0.0##"};
constexpr LengthMasks kBoomExact{"0.####", "0.0#", "0.0###"};
constexpr LengthMasks kArmLength{"#0.0##", "#0.0", "#0.0##"};
constexpr LengthMasks kFine{"0.0####", "0.0#", "0.0###"};

// "(M)", "(MM)", "(IN)".
std::string Mark(LengthUnit unit) { return std::string("(") + UnitCapitals(unit) + ")"; }

// The feed-line impedance as the clipboard text writes it: the plain number
// without the sign blank and, unlike NumberText, with a zero before the point
// ("0.5"), as a number reads inside a sentence.
std::string ClipboardImpedance(float ohms) {
    std::string text = TrimmedNumberText(ohms);
    const size_t first = text.rfind('-', 0) == 0 ? 1 : 0;
    if (text.size() > first && text[first] == '.') text.insert(first, "0");
    return text;
}

// The matching-impedance item: on paper the number keeps its sign blank and
// gets a trailing blank, as numbers are printed everywhere else.
std::string Impedance(const Design& d, ReportMedium medium) {
    if (medium == ReportMedium::Printer) return NumberText(d.LineImpedance) + " ";
    return ClipboardImpedance(d.LineImpedance);
}

void AddElementTable(Lines& lines, const Design& d, ReportMedium medium, LengthUnit unit) {
    const std::array<const char*, 4> heading = {"   ELEMENT NO. ", "LENGTH ", "SPACING", "DIAMETER "};
    if (medium == ReportMedium::Printer)
        lines.push_back(ReportLine(heading.begin(), heading.end()));
    else
        Add(lines, std::string(heading[0]) + kTab + heading[1] + kTab + heading[2] + kTab + heading[3]);

    for (int i = 1; i <= d.ElementCount; ++i) {
        // The table shows the lengths the builder cuts: with the boom
        // correction, which adds nothing when there is no boom.
        const std::string number = F(static_cast<float>(i), "##");
        const std::string length = FormatLength(d.DisplayedLength(i), unit, kTableLength);
        const std::string spacing = FormatLength(d.ElementSpacing[i], unit, kTableSpacing);
        const std::string diameter = FormatLength(d.ElementDiameter[i], unit, kTableDiameter);
        if (medium == ReportMedium::Printer) {
            lines.push_back(ReportLine{"       ", number, length, spacing, diameter});
        } else {
            const std::string gap = {kTab, kTab};
            Add(lines, "    " + std::string(1, kTab) + number + gap + length + gap + spacing + gap + diameter);
        }
    }
}

void AddBoomLines(Lines& lines, const Design& d, const Options& o, LengthUnit unit) {
    if (d.BoomDiameter == 0.0f) return;
    const char* rule = o.BoomCorrectionMethod == 1 ? "    Element lengths displayed using GE3SEK/DL6WU correction factor"
                                                   : "    Element lengths displayed using NBS correction factor";
    Add(lines, "     BOOM DIAM   " + FormatLength(d.BoomDiameter, unit, kBoom) + " " + Mark(unit) + rule);
    Add(lines, "     BOOM DIAM   " + FormatLength(d.BoomDiameter, unit, kBoomExact) + " " + Mark(unit) + "   " +
                   "  CORRECTION FACTOR   " + F(d.BoomCorrectionFactor, "0.##"));
}

void AddResults(Lines& lines, const Design& d, const Options& o) {
    if (d.ResultGain == 0.0f) return;
    // The reactance mask carries the sign: " J -12.5" for a capacitive input.
    Add(lines, "     INPUT IMPEDANCE = " + F(d.ResultZinR, "###0.0#") + " J " + F(d.ResultZinX, "####0.0#") + " OHMS");
    Add(lines, "     FORWARD GAIN = " + F(d.ResultGain, "#0.0") + (o.GainDisplay == 1 ? " dBi" : " dBd"));
    Add(lines, "     FRONT-TO-BACK RATIO = " + F(d.ResultFB, "#0.0") + " dB");
    AddEmpty(lines, 2);
    if (d.ResultModel == "Classic") {
        Add(lines, "     Calculated using the " + d.ResultModel + " Model");
        if (UnreliableClassicResult(d)) Add(lines, "     UNRELIABLE: " + UnreliableResultMessage(d.ResultZinR));
    } else if (d.ResultModel != "NONE") {
        Add(lines, "     Calculated using the " + d.ResultModel + " with " + d.ResultSegments + " segs.");
        Add(lines, "     Calculated Eff: " + F(d.ResultEfficiency, "##0.0") + " %");
        Add(lines, "     Using " + d.ResultConductor + " Elements");
    }
    AddEmpty(lines, 2);
}

// Tee and gamma, with or without capacitors: the same four lines under a
// heading; the tee's lines stand one blank further in.
void AddArmMatch(Lines& lines, const Design& d, ReportMedium medium, LengthUnit unit, const std::string& indent,
                 const std::string& name, bool withCapacitor) {
    const std::string mark = Mark(unit);
    if (withCapacitor)
        Add(lines, indent + name + " MATCH PARAMETERS   ");
    else if (medium == ReportMedium::Printer)
        Add(lines, indent + name + " (No C) MATCH PARAMETERS   ");
    else
        Add(lines, indent + name + " MATCH PARAMETERS (No C)  ");
    Add(lines, indent + "ARM DIAMETER " + mark + " " + FormatLength(d.MatchParam3, unit, kFine) + "   SPACING " +
                   mark + " " + FormatLength(d.MatchParam2, unit, kFine));
    std::string length = indent + "ARM LENGTH " + mark + " " + FormatLength(d.MatchParam1, unit, kArmLength);
    if (withCapacitor) length += "   REQUIRED CAP (pF) " + F(d.MatchParam4, "####0.0");
    Add(lines, length);
    Add(lines, indent + "MATCHING IMPEDANCE  " + Impedance(d, medium));
}

void AddMatchBlock(Lines& lines, const Design& d, ReportMedium medium, LengthUnit unit) {
    const std::string& type = d.MatchType;
    const std::string in = "     ";
    const std::string m = Mark(unit);
    const std::string p1 = FormatLength(d.MatchParam1, unit, kArmLength);
    // Spacings and diameters to 10 micrometres, as they were typed.
    const std::string p2 = FormatLength(d.MatchParam2, unit, kFine);
    const std::string p3 = FormatLength(d.MatchArmDiameter(), unit, kFine);
    const std::string z = Impedance(d, medium);

    if (type == "TEE" || type == "TEENOC") {
        AddArmMatch(lines, d, medium, unit, in + " ", "TEE", type == "TEE");
    } else if (type == "GAMMA" || type == "GAMMANOC") {
        AddArmMatch(lines, d, medium, unit, in, "GAMMA", type == "GAMMA");
    } else if (type == "OMEGA") {
        Add(lines, in + "OMEGA MATCH PARAMETERS   ");
        Add(lines, in + "ARM DIAMETER " + m + " " + p3 + "   SPACING " + m + " " + p2);
        Add(lines, in + "ARM LENGTH " + m + " " + p1 + "   REQUIRED CAP C1(pF) " + F(d.MatchParam4, "####0.0"));
        Add(lines, in + "REQUIRED CAP C2(pF) " + F(d.MatchParam5, "####0.0") + "  MATCHING IMPEDANCE  " + z);
    } else if (type == "LMATCH") {
        Add(lines, in + "L MATCH PARAMETERS   ");
        Add(lines, in + "REQUIRED INDUCTANCE (uH) " + F(d.MatchParam4, "####0.0###"));
        Add(lines, in + "MATCHING IMPEDANCE  " + z);
    } else if (type == "CMATCH") {
        Add(lines, in + "C MATCH PARAMETERS   ");
        Add(lines, in + "REQUIRED CAPACITANCE (pF) " + F(d.MatchParam4, "####0.0###"));
        Add(lines, in + "MATCHING IMPEDANCE  " + z);
    } else if (type == "FOLDED") {
        Add(lines, in + "FOLDED DIPOLE MATCH PARAMETERS   ");
        Add(lines, in + "ARM DIAMETER " + m + " " + p3 + "   SPACING " + m + " " + p2);
        Add(lines, in + "REQUIRED CAP (pF) " + F(d.MatchParam4, "####0.0"));
        Add(lines, in + "MATCHING IMPEDANCE  " + z);
    } else if (type == "HAIRPIN") {
        Add(lines, in + "HAIRPIN MATCH PARAMETERS   ");
        Add(lines, in + "HAIRPIN ROD DIAMETER " + m + " " + p3 + "ROD SPACING " + m + " " + p2);
        Add(lines, in + "HAIRPIN LENGTH " + m + " " + p1);
        Add(lines, in + "MATCHING IMPEDANCE  " + z);
    }
    // A direct connection, or no match at all, adds nothing.
}

}  // namespace

ReportStamp ReportStampAt(const std::tm& localTime) {
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%m-%d-%Y", &localTime);
    std::strftime(time, sizeof time, "%H:%M:%S", &localTime);
    return {date, time};
}

std::vector<ReportLine> ReportLines(const Design& d, const Options& o, const ReportStamp& stamp,
                                    ReportMedium medium, LengthUnit unit) {
    Lines lines;
    if (medium == ReportMedium::Printer) AddEmpty(lines, 2);
    Add(lines, "     ");
    AddEmpty(lines, 2);
    // "NONE" marks a design read from a file that carried no date; a design
    // never saved ("NEVER") still names its (absent) file.
    if (d.LastSaved != "NONE") Add(lines, "     FILE: " + d.FilePath + "       LAST SAVED: " + d.LastSaved);
    if (d.Title != "NONE") Add(lines, "     TITLE: " + d.Title + "     SOURCE: " + d.Source);
    if (d.Comments != "NONE") Add(lines, "     COMMENTS: " + d.Comments);
    Add(lines, "     PRINTED " + stamp.date + "    " + stamp.time);
    AddEmpty(lines, 2);

    AddElementTable(lines, d, medium, unit);
    AddEmpty(lines, 1);
    const char* dimensions = unit == LengthUnit::Millimetres ? "MILLIMETERS"
                             : unit == LengthUnit::Inches    ? "INCHES"
                                                             : "METERS";
    Add(lines, std::string("     NOTE ALL DIMENSIONS IN ") + dimensions + ", WITH SPACES MEASURED FROM THE REFLECTOR ");
    AddBoomLines(lines, d, o, unit);
    AddEmpty(lines, 1);
    Add(lines, "     FREQUENCY = " + F(d.FrequencyMHz, "###0.0#") + "( MHz)");
    AddEmpty(lines, 1);

    AddResults(lines, d, o);
    AddMatchBlock(lines, d, medium, unit);
    return lines;
}

}  // namespace elemira
