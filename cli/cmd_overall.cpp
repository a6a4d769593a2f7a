// elemira-cli overall DESIGN --from F --to F: the antenna seen from the feed
// line over a frequency range, as Calculate, Overall computes it: the gain
// after the mismatch loss and the VSWR on the line. With --match TYPE the
// network is designed first, as the matcher would (inputs left out take the
// values it proposes), and the response is seen through it; without, the
// line of --line Z ohms is connected directly. With --compare OTHER.yag the
// other design is seen the same way, its network designed as this one's:
// its points under "compare" and its curves beside the design's in the
// picture.
#include <iostream>
#include <optional>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_compare.h"
#include "cli/cli_match.h"
#include "app/matcher_calculate.h"
#include "cli/cli_plot_output.h"
#include "core/number_text.h"
#include "plots/csv_export.h"
#include "app/plot_commands.h"
#include "core/sweep_points.h"

namespace elemira::cli {
namespace {

struct OverallRow {
    float mhz, gain, vswr;
    SweepPointStatus status = SweepPointStatus::Computed;
};

std::vector<OverallRow> Rows(const ResultSeries& s, bool nec) {
    std::vector<OverallRow> rows;
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    for (size_t i = 0; i < freqs.size(); ++i) {
        if (nec)
            rows.push_back({freqs[i], s.NecSweepGain[i], s.NecOverallVSWR[i]});
        else
            rows.push_back({freqs[i], s.ClassicSweepGain[i], s.ClassicOverallVSWR[i], s.ClassicSweepStatus[i]});
    }
    return rows;
}

void JsonRows(JsonWriter& json, const std::string& key, const std::vector<OverallRow>& rows) {
    json.Key(key).BeginArray();
    for (const OverallRow& r : rows) {
        json.BeginObject().Key("mhz").Number(r.mhz);
        // A frequency that could not be computed has no values: null.
        if (HasValue(r.status))
            json.Key("gain").Number(r.gain).Key("vswr").Number(r.vswr);
        else
            json.Key("gain").Null().Key("vswr").Null();
        json.EndObject();
    }
    json.EndArray();
}

void PrintRows(const std::string& heading, const std::string& gainUnit, const std::vector<OverallRow>& rows) {
    std::cout << heading << '\n' << PadRight("MHz", 12) << PadRight("Gain " + gainUnit, 11) << "VSWR\n";
    for (const OverallRow& r : rows) {
        std::cout << PadRight(FormatMask(r.mhz, "###0.0###"), 12);
        if (!HasValue(r.status)) {
            std::cout << "left out\n";
            continue;
        }
        std::cout << PadRight(FormatMask(r.gain, "#0.00"), 11) << FormatMask(r.vswr, "#0.000")
                  << (r.status == SweepPointStatus::Unreliable ? "  unreliable" : "") << '\n';
    }
}

int RunOverall(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    const auto from = args.Get("--from");
    const auto to = args.Get("--to");
    if (!from || !to || from->empty() || to->empty()) {
        std::cerr << "elemira-cli: overall needs --from MHZ and --to MHZ\n";
        return 2;
    }
    std::optional<double> fromMHz, toMHz, lineValue;
    if (!CliNumber(args, "--from", fromMHz) || !CliNumber(args, "--to", toMHz) || !CliNumber(args, "--line", lineValue))
        return 2;
    if (!PictureSize(args)) return 2;
    const auto matchWord = args.Get("--match");
    std::optional<CliMatchRequest> request;
    if (matchWord) {
        std::string problem;
        request = ParseMatchRequest(*matchWord, args, problem);
        if (!request) {
            std::cerr << "elemira-cli overall: " << problem << '\n';
            return 2;
        }
    }
    const float lineOhm = lineValue ? static_cast<float>(*lineValue) : 0.0f;
    if (!request && (!(lineOhm > 0.0f) || lineOhm > 1e6f)) {
        std::cerr << "elemira-cli: overall needs --line Z, the feed line impedance in ohms\n";
        return 2;
    }
    if (!UsableCompareFlag(args)) return 2;
    if (!LoadCliContext(args, ctx, ui)) return 1;
    CliComparison comparison;
    if (!LoadComparison(args, comparison)) return 1;
    ctx.design.MatchType.clear();
    if (request) {
        // The network is designed at the design frequency, then kept over
        // the range.
        SetUpCliMatch(*request, ctx, ui);
        if (ui.failed) return 1;
        if (!MatcherCalculate(ctx, ui, request->kind, request->autoAdjust).outcome.Succeeded()) {
            if (!ui.failed) std::cerr << "elemira-cli: the match could not be designed from these values\n";
            return 1;
        }
        if (ui.failed) return 1;
    } else {
        ctx.design.LineImpedance = lineOhm;
    }
    ui.inputAnswers = {*from, *to};
    ImagePlotPresenter plots = PicturePresenter(args);
    CompareWhenShown(plots, comparison, ui);
    // The run says whether it worked; a message it shows on success names
    // the frequencies left out, which is information, not a failure.
    ui.messagesAreFailures = false;
    const size_t shownBefore = ui.shownMessages.size();
    if (!CalculateOverall(ctx, ui, plots)) {
        if (ui.shownMessages.size() == shownBefore) std::cerr << "elemira-cli: the overall response was not computed\n";
        return 1;
    }
    if (comparison.Failed()) {
        std::cerr << "elemira-cli: the overall response of the compared design was not computed\n";
        return 1;
    }
    // A picture or CSV that could not be made is reported, and the results
    // are printed all the same; the run then ends with 1.
    const int status = FinishPlotOutputs(args, ctx, plots, PlotKind::Overall);

    const int16_t engine = ctx.options.SweepEngine;
    const std::string gainUnit = ctx.options.GainDisplay == 1 ? "dBi" : "dBd";
    if (args.Has("--json")) {
        JsonWriter json;
        json.BeginObject()
            .Key("model").String(engine == 1 ? "Nec 2" : "Classic")
            .Key("gain_unit").String(gainUnit)
            .Key("match").String(ctx.design.MatchType)
            .Key("line_ohm").Number(ctx.design.LineImpedance);
        JsonRows(json, "points", Rows(ctx.series, engine == 1));
        if (engine == 2) JsonRows(json, "nec_points", Rows(ctx.series, true));
        JsonComparison(json, comparison, [engine](JsonWriter& out, const ResultSeries& series, const Design& other) {
            out.Key("match").String(other.MatchType).Key("line_ohm").Number(other.LineImpedance);
            JsonRows(out, "points", Rows(series, engine == 1));
            if (engine == 2) JsonRows(out, "nec_points", Rows(series, true));
        });
        json.EndObject();
        std::cout << json.Text() << '\n';
        return status;
    }
    PrintRows(engine == 1 ? "Nec 2" : "Classic", gainUnit, Rows(ctx.series, engine == 1));
    if (engine == 2) PrintRows("Nec 2", gainUnit, Rows(ctx.series, true));
    if (comparison.run) {
        const std::string name = "Compared, " + ComparedDesignLabel(comparison.run->design) + ": ";
        PrintRows(name + (engine == 1 ? "Nec 2" : "Classic"), gainUnit, Rows(comparison.run->series, engine == 1));
        if (engine == 2) PrintRows(name + "Nec 2", gainUnit, Rows(comparison.run->series, true));
    }
    return status;
}

const CliRegistration reg{{"overall",
                           "overall DESIGN --from F --to F (--line Z | --match TYPE [--line Z] [--arm-diam D] "
                           "[--spacing S] [--c2 PF] [--auto-adjust]) [--json] [--csv FILE] [--png FILE] [--svg FILE] [--size WxH] "
                           "[--compare OTHER.yag]  matched gain and VSWR over a frequency range; --compare shows "
                           "another design the same way beside it",
                           RunOverall,
                           WithCommonOptions({"--from", "--to", "--line", "--csv", "--png", "--svg", "--size", "--match", "--arm-diam",
                                              "--spacing", "--c2", "--compare"}),
                           {"--json", "--auto-adjust"}}};

}  // namespace
}  // namespace elemira::cli
