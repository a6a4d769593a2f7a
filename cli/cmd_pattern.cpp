// elemira-cli pattern DESIGN: the radiation pattern in the E and H planes as
// Calculate, Pattern computes it (241 points from forward to backward, 0.75
// degrees apart) with both -3 dB beamwidths; optionally the plot data as CSV
// and the plot as a PNG or SVG picture. With --compare OTHER.yag the other
// design's pattern is computed the same way: its series under "compare" and
// its curves beside the design's in the picture.
//
// Levels are on the plot's scale: 60 is the forward gain, 57 the -3 dB
// point, 0 anything 60 dB or more down.
#include <array>
#include <iostream>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_compare.h"
#include "cli/cli_plot_output.h"
#include "core/half_power_beamwidth.h"
#include "core/number_text.h"
#include "plots/csv_export.h"
#include "app/plot_commands.h"

namespace elemira::cli {
namespace {

using Levels = std::array<float, 251>;

struct PatternOutput {
    const Levels* e = nullptr;  // null for a plane the engine did not cut
    const Levels* h = nullptr;
    // Degrees, where each cut crosses -3 dB between its computed points, to
    // a tenth of a degree; 0 for a cut that never does or was not made.
    double beamwidthEDeg = 0.0;
    double beamwidthHDeg = 0.0;
};

PatternOutput ClassicOutput(const ResultSeries& s) {
    return {&s.ClassicPatternE, &s.ClassicPatternH, ShownBeamwidthDegrees(s.ClassicPatternE, s.ClassicBeamwidthE),
            ShownBeamwidthDegrees(s.ClassicPatternH, s.ClassicBeamwidthH)};
}

PatternOutput NecOutput(const ResultSeries& s, int16_t plane) {
    PatternOutput out{nullptr, nullptr, ShownBeamwidthDegrees(s.NecPatternE, s.NecBeamwidthE),
                      ShownBeamwidthDegrees(s.NecPatternH, s.NecBeamwidthH)};
    if (plane == 0 || plane == 2) out.e = &s.NecPatternE;
    if (plane == 1 || plane == 2) out.h = &s.NecPatternH;
    return out;
}

void JsonLevels(JsonWriter& json, const Levels* levels) {
    if (!levels) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (int j = 0; j < kPatternPoints; ++j) json.Number((*levels)[j]);
    json.EndArray();
}

void JsonPattern(JsonWriter& json, const std::string& prefix, const PatternOutput& p) {
    json.Key(prefix + "pattern_e");
    JsonLevels(json, p.e);
    json.Key(prefix + "pattern_h");
    JsonLevels(json, p.h);
    json.Key(prefix + "beamwidth_e_deg").Number(p.beamwidthEDeg);
    json.Key(prefix + "beamwidth_h_deg").Number(p.beamwidthHDeg);
}

std::string LevelText(const Levels* levels, int j) {
    return levels ? PadRight(FormatMask((*levels)[j], "#0.00"), 10) : PadRight("-", 10);
}

void PrintPattern(const std::string& heading, const PatternOutput& p) {
    std::cout << heading << '\n' << "Angle(deg) E level   H level\n";
    for (int j = 0; j < kPatternPoints; ++j) {
        std::string row = PadRight(FormatMask(0.75 * j, "##0.00"), 11) + LevelText(p.e, j) + LevelText(p.h, j);
        row.erase(row.find_last_not_of(' ') + 1);
        std::cout << row << '\n';
    }
    std::cout << "3DB BEAMWIDTHS  E = " << FormatMask(p.beamwidthEDeg, "##0.#") << " (DEG)   H= "
              << FormatMask(p.beamwidthHDeg, "##0.#") << " (DEG)\n";
}

// --graph and --plane over the options.
bool ApplyPatternFlags(const CliArgs& args, Options& o) {
    if (auto graph = args.Get("--graph")) {
        if (*graph == "linear")
            o.GraphType = 2;
        else if (*graph == "polar")
            o.GraphType = o.GraphType == 1 ? 1 : 0;
        else {
            std::cerr << "elemira-cli: --graph takes polar or linear\n";
            return false;
        }
    }
    if (auto plane = args.Get("--plane")) {
        if (*plane == "e")
            o.PatternPlane = 0;
        else if (*plane == "h")
            o.PatternPlane = 1;
        else if (*plane == "both")
            o.PatternPlane = 2;
        else {
            std::cerr << "elemira-cli: --plane takes e, h or both\n";
            return false;
        }
    }
    return true;
}

int RunPattern(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    if (!UsableCompareFlag(args)) return 2;
    if (!LoadCliContext(args, ctx, ui)) return 1;
    if (!ApplyPatternFlags(args, ctx.options)) return 2;
    if (!PictureSize(args)) return 2;
    CliComparison comparison;
    if (!LoadComparison(args, comparison)) return 1;
    ImagePlotPresenter plots = PicturePresenter(args);
    CompareWhenShown(plots, comparison, ui);
    if (!CalculatePattern(ctx, ui, plots)) {
        if (!ui.failed) std::cerr << "elemira-cli: no pattern: it never falls 3 dB below the forward gain\n";
        return 1;
    }
    if (comparison.Failed()) {
        if (!ui.failed) std::cerr << "elemira-cli: no pattern of the compared design\n";
        return 1;
    }
    // A picture or CSV that could not be made is reported, and the results
    // are printed all the same; the run then ends with 1.
    const int status = FinishPlotOutputs(args, ctx, plots, plots.kind);

    const int16_t engine = ctx.options.PatternEngine;
    const PatternOutput main = engine == 1 ? NecOutput(ctx.series, ctx.options.PatternPlane) : ClassicOutput(ctx.series);
    if (args.Has("--json")) {
        JsonWriter json;
        json.BeginObject().Key("model").String(engine == 1 ? "Nec 2" : "Classic");
        JsonPattern(json, "", main);
        if (engine == 2) JsonPattern(json, "nec_", NecOutput(ctx.series, ctx.options.PatternPlane));
        const int16_t plane = ctx.options.PatternPlane;
        JsonComparison(json, comparison, [engine, plane](JsonWriter& out, const ResultSeries& series, const Design&) {
            JsonPattern(out, "", engine == 1 ? NecOutput(series, plane) : ClassicOutput(series));
            if (engine == 2) JsonPattern(out, "nec_", NecOutput(series, plane));
        });
        json.EndObject();
        std::cout << json.Text() << '\n';
        return status;
    }
    PrintPattern(engine == 1 ? "Nec 2" : "Classic", main);
    if (engine == 2) PrintPattern("Nec 2", NecOutput(ctx.series, ctx.options.PatternPlane));
    if (comparison.run) {
        const ResultSeries& other = comparison.run->series;
        const std::string name = "Compared, " + ComparedDesignLabel(comparison.run->design) + ": ";
        PrintPattern(name + (engine == 1 ? "Nec 2" : "Classic"),
                     engine == 1 ? NecOutput(other, ctx.options.PatternPlane) : ClassicOutput(other));
        if (engine == 2) PrintPattern(name + "Nec 2", NecOutput(other, ctx.options.PatternPlane));
    }
    return status;
}

const CliRegistration reg{{"pattern",
                           "pattern DESIGN [--json] [--csv FILE --graph polar|linear] [--plane e|h|both] "
                           "[--png FILE] [--svg FILE] [--size WxH] [--compare OTHER.yag]  E and H plane pattern and "
                           "beamwidths; --compare computes another design's the same way beside it",
                           RunPattern,
                           WithCommonOptions({"--csv", "--graph", "--plane", "--png", "--svg", "--size", "--compare"}),
                           {"--json"}}};

}  // namespace
}  // namespace elemira::cli
