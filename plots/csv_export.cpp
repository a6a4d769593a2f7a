#include "plots/csv_export.h"

#include <cstdio>
#include <vector>

#include "core/half_power_beamwidth.h"
#include "core/number_text.h"
#include "core/sweep_points.h"
#include "core/text_file_writer.h"

namespace elemira {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kSeparator = " , ";
constexpr const char* kBanner = "Elemira Version 5.0 Orrelan QZ0TRX ";

std::string Join(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += kSeparator;
        line += fields[i];
    }
    return line;
}

// A text as one CSV field: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line break (RFC 4180), so a spreadsheet keeps it in
// one cell and the columns after it in place.
std::string TextField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

// The title, source and comments lines, each followed by the empty fields
// that fill out the table's width.
std::string DesignLines(const Design& d, const std::string& fields, const std::string& commentFields) {
    return TextField(d.Title) + fields + kCrLf + TextField(d.Source) + fields + kCrLf + TextField(d.Comments) +
           commentFields + kCrLf;
}

// A frequency or an angle: the shortest decimal that reads back as the
// single value the series belongs to (0.75, not .750000020772722), after
// the sign blank of the other numbers.
std::string ExactField(float value) { return (value < 0 ? "" : " ") + ShortestText(value); }

constexpr double kDegreesPerRadian = 180.0 / 3.141592654;
float Degrees(float radians) { return static_cast<float>(static_cast<double>(radians) * kDegreesPerRadian); }

std::string GainName(const Options& o) { return o.GainDisplay == 1 ? "Gain dBi" : "Gain dBd"; }

bool ClassicChosen(int16_t engine) { return engine == 0 || engine == 2; }
bool NecChosen(int16_t engine) { return engine == 1 || engine == 2; }
bool EChosen(int16_t plane) { return plane == 0 || plane == 2; }
bool HChosen(int16_t plane) { return plane == 1 || plane == 2; }

// A value field when its engine (or plane) is chosen, an empty field otherwise.
std::string Field(bool chosen, float value) { return chosen ? NumberText(value) : std::string(); }

// A pattern level as dB relative to the forward gain: 0 at the peak, -60 at
// the floor (the series keep it lifted by 60 for the plots).
std::string LevelField(bool chosen, float stored) { return chosen ? NumberText(stored - 60.0f) : std::string(); }

// A beamwidth in degrees, the unit the plots show it in: where the cut
// crosses -3 dB between its computed points, to a tenth of a degree.
std::string BeamwidthField(bool chosen, const std::array<float, 251>& cut, float stored) {
    return chosen ? ExactField(static_cast<float>(ShownBeamwidthDegrees(cut, stored))) : std::string();
}

std::string SweepText(const PlotSource& ctx) {
    const Design& d = ctx.design;
    const ResultSeries& s = ctx.series;
    const int16_t engine = ctx.options.SweepEngine;
    const std::string g = GainName(ctx.options);
    std::string out;
    out += DesignLines(d, ",,,,,,,,,", ",,,,,,,,,");
    out += " Freq. (MHz), Classic " + g + " , Classic F/B dB  , Classic ZR , Classic ZI , Nec 2 " + g +
           ", Nec 2 F/B dB  , Nec 2 ZR , Nec 2 ZI, Nec 2 Efficiency " + kCrLf;
    const bool classicChosen = ClassicChosen(engine);
    const bool nec = NecChosen(engine);
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    for (size_t i = 0; i < freqs.size(); ++i) {
        // A frequency the Classic model could not compute has no values.
        const bool classic = classicChosen && HasValue(s.ClassicSweepStatus[i]);
        out += Join({ExactField(freqs[i]), Field(classic, s.ClassicSweepGain[i]), Field(classic, s.ClassicSweepFB[i]),
                     Field(classic, s.ClassicSweepR[i]), Field(classic, s.ClassicSweepX[i]),
                     Field(nec, s.NecSweepGain[i]), Field(nec, s.NecSweepFB[i]), Field(nec, s.NecSweepR[i]),
                     Field(nec, s.NecSweepX[i]), Field(nec, s.NecSweepEfficiency[i])});
        out += kCrLf;
    }
    return out;
}

std::string OverallText(const PlotSource& ctx) {
    const Design& d = ctx.design;
    const ResultSeries& s = ctx.series;
    const int16_t engine = ctx.options.SweepEngine;
    const std::string g = GainName(ctx.options);
    std::string out;
    out += std::string(kBanner) + ",,,, " + kCrLf;
    out += DesignLines(d, ",,,,", ",,,, ");
    out += " Freq. (MHz), Classic Matched " + g + " , Classic VSWR  ,  Nec 2 Matched " + g + ", Nec 2 VSWR " +
           kCrLf;
    const bool classicChosen = ClassicChosen(engine);
    const bool nec = NecChosen(engine);
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    for (size_t i = 0; i < freqs.size(); ++i) {
        const bool classic = classicChosen && HasValue(s.ClassicSweepStatus[i]);
        out += Join({ExactField(freqs[i]), Field(classic, s.ClassicSweepGain[i]),
                     Field(classic, s.ClassicOverallVSWR[i]), Field(nec, s.NecSweepGain[i]),
                     Field(nec, s.NecOverallVSWR[i])});
        out += kCrLf;
    }
    return out;
}

std::string PatternText(const PlotSource& ctx) {
    const Design& d = ctx.design;
    const ResultSeries& s = ctx.series;
    const bool classic = ClassicChosen(ctx.options.PatternEngine);
    const bool nec = NecChosen(ctx.options.PatternEngine);
    const bool e = EChosen(ctx.options.PatternPlane);
    const bool h = HChosen(ctx.options.PatternPlane);
    std::string out;
    out += std::string(kBanner) + ",,,," + kCrLf;
    out += DesignLines(d, ",,,,", ",,,,");
    out += std::string(" Angle (Degrees),Classic E Rel Gain dB ,Classic H Rel Gain dB  ,Nec 2 E Rel Gain dB,"
                       "Nec 2 H Rel Gain dB ") +
           kCrLf;
    const std::vector<float> angles = PatternExportAngles();
    for (size_t j = 0; j < angles.size(); ++j) {
        // The angle of the point as the Classic pattern computed it: the
        // accumulated single-precision step, in degrees (90.00034 at j = 120).
        out += Join({ExactField(Degrees(angles[j])), LevelField(classic && e, s.ClassicPatternE[j]),
                     LevelField(classic && h, s.ClassicPatternH[j]), LevelField(nec && e, s.NecPatternE[j]),
                     LevelField(nec && h, s.NecPatternH[j])});
        out += kCrLf;
    }
    out += std::string(" , , , , ") + kCrLf;
    out += "Beamwidths (Degrees) , " +
           Join({BeamwidthField(classic && e, s.ClassicPatternE, s.ClassicBeamwidthE),
                 BeamwidthField(classic && h, s.ClassicPatternH, s.ClassicBeamwidthH),
                 BeamwidthField(nec && e, s.NecPatternE, s.NecBeamwidthE),
                 BeamwidthField(nec && h, s.NecPatternH, s.NecBeamwidthH)}) +
           kCrLf;
    return out;
}

}  // namespace

std::string PlotCsvText(const PlotSource& ctx, const std::string& tag) {
    if (tag == "SWEEP") return SweepText(ctx);
    if (tag == "OVERALL") return OverallText(ctx);
    if (tag == "LINEAR" || tag == "POLAR") return PatternText(ctx);
    return {};
}

RunResult ExportPlotCsv(const PlotSource& ctx, const std::string& tag, const std::string& path) {
    const std::string text = PlotCsvText(ctx, tag);
    // Through a temporary file: a full disk leaves the old export whole.
    if (!WriteTextFile(path, text)) return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

}  // namespace elemira
