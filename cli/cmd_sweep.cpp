// elemira-cli sweep DESIGN --from F --to F: gain, front-to-back ratio and
// input impedance of the bare antenna over a frequency range, as Calculate,
// Sweep computes them (50 steps); optionally the plot data as CSV and the
// plot as a PNG or SVG picture; with --smith that picture is the Smith chart
// of the input impedance instead. With --hosts FILE the NEC-2 sweep's deck
// is solved on a machine of that GNU parallel hosts file. With --compare
// OTHER.yag the other design is swept the same way: its points under
// "compare" and its curves beside the design's in the picture.
#include <iostream>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_compare.h"
#include "cli/cli_plot_output.h"
#include "core/number_text.h"
#include "plots/csv_export.h"
#include "app/plot_commands.h"
#include "core/sweep_points.h"

namespace elemira::cli {
namespace {

struct SweepRow {
    float mhz, gain, fb, r, x;
    SweepPointStatus status = SweepPointStatus::Computed;
};

std::vector<SweepRow> Rows(const ResultSeries& s, bool nec) {
    std::vector<SweepRow> rows;
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    for (size_t i = 0; i < freqs.size(); ++i) {
        if (nec)
            rows.push_back({freqs[i], s.NecSweepGain[i], s.NecSweepFB[i], s.NecSweepR[i], s.NecSweepX[i]});
        else
            rows.push_back({freqs[i], s.ClassicSweepGain[i], s.ClassicSweepFB[i], s.ClassicSweepR[i],
                            s.ClassicSweepX[i], s.ClassicSweepStatus[i]});
    }
    return rows;
}

void JsonRows(JsonWriter& json, const std::string& key, const std::vector<SweepRow>& rows) {
    json.Key(key).BeginArray();
    for (const SweepRow& r : rows) {
        // A frequency the model could not compute has no values: null.
        const bool has = HasValue(r.status);
        auto value = [&](const char* name, float v) -> JsonWriter& {
            return has ? json.Key(name).Number(v) : json.Key(name).Null();
        };
        json.BeginObject().Key("mhz").Number(r.mhz);
        value("gain", r.gain);
        value("fb", r.fb);
        value("r", r.r);
        value("x", r.x);
        json.EndObject();
    }
    json.EndArray();
}

void PrintRows(const std::string& heading, const std::string& gainUnit, const std::vector<SweepRow>& rows) {
    std::cout << heading << '\n'
              << PadRight("MHz", 12) << PadRight("Gain " + gainUnit, 11) << PadRight("F/B dB", 10)
              << PadRight("R ohms", 10) << "X ohms\n";
    for (const SweepRow& r : rows) {
        std::cout << PadRight(FormatMask(r.mhz, "###0.0###"), 12);
        if (!HasValue(r.status)) {
            std::cout << "left out\n";
            continue;
        }
        std::cout << PadRight(FormatMask(r.gain, "#0.00"), 11) << PadRight(FormatMask(r.fb, "#0.00"), 10)
                  << PadRight(FormatMask(r.r, "##0.00"), 10) << FormatMask(r.x, "##0.00")
                  << (r.status == SweepPointStatus::Unreliable ? "  unreliable" : "") << '\n';
    }
}

int RunSweep(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    const auto from = args.Get("--from");
    const auto to = args.Get("--to");
    if (!from || !to || from->empty() || to->empty()) {
        std::cerr << "elemira-cli: sweep needs --from MHZ and --to MHZ\n";
        return 2;
    }
    std::optional<double> fromMHz, toMHz;
    if (!CliNumber(args, "--from", fromMHz) || !CliNumber(args, "--to", toMHz)) return 2;
    const auto sizePx = PictureSize(args);
    if (!sizePx) return 2;
    const bool smith = args.Has("--smith");
    if (smith && args.Get("--png").value_or("").empty() && args.Get("--svg").value_or("").empty()) {
        std::cerr << "elemira-cli: --smith draws the Smith chart into --png FILE or --svg FILE\n";
        return 2;
    }
    if (!UsableCompareFlag(args)) return 2;
    if (!LoadCliContext(args, ctx, ui)) return 1;
    if (const auto hosts = args.Get("--hosts")) {
        if (ctx.options.SweepEngine == 0) {
            std::cerr << "elemira-cli: --hosts sends the NEC-2 sweep to other machines: use it with --engine nec2\n";
            return 2;
        }
        ctx.NecHostsFile = *hosts;
        // --timeout bounds the deck on its host; the run here has no
        // engine of its own for the whole-run deadline to end.
        ctx.NecHostsTimeoutSeconds = ui.timeoutSeconds;
        ui.deadline.reset();
    }
    CliComparison comparison;
    if (!LoadComparison(args, comparison)) return 1;
    // The range is typed into the range prompts, as a user would.
    ui.inputAnswers = {*from, *to};
    ImagePlotPresenter plots = PicturePresenter(args);
    CompareWhenShown(plots, comparison, ui);
    // The Smith chart is drawn from the finished sweep below, not the plot.
    const std::vector<ImagePlotPresenter::Picture> smithPictures = smith ? plots.pictures
                                                                         : std::vector<ImagePlotPresenter::Picture>{};
    if (smith) plots.pictures.clear();
    // The run says whether it worked; a message it shows on success names
    // the frequencies left out, which is information, not a failure.
    ui.messagesAreFailures = false;
    const size_t shownBefore = ui.shownMessages.size();
    if (!CalculateSweep(ctx, ui, plots)) {
        if (ui.shownMessages.size() == shownBefore) std::cerr << "elemira-cli: the sweep was not computed\n";
        return 1;
    }
    if (comparison.Failed()) {
        std::cerr << "elemira-cli: the compared design was not swept\n";
        return 1;
    }
    // A picture or CSV that could not be made is reported, and the results
    // are printed all the same; the run then ends with 1.
    int status = FinishPlotOutputs(args, ctx, plots, PlotKind::Sweep);
    for (const ImagePlotPresenter::Picture& picture : smithPictures) {
        const PlotSource source(ctx.design, ctx.options, ctx.series, plots.references);
        const RunResult saved = SavePlotPicture(PlotKind::Smith, source, picture.format, picture.path, *sizePx);
        if (!saved) {
            std::cerr << saved.message << '\n';
            status = 1;
        }
    }

    const int16_t engine = ctx.options.SweepEngine;
    const std::string gainUnit = ctx.options.GainDisplay == 1 ? "dBi" : "dBd";
    if (args.Has("--json")) {
        JsonWriter json;
        json.BeginObject().Key("model").String(engine == 1 ? "Nec 2" : "Classic").Key("gain_unit").String(gainUnit);
        auto points = [engine](JsonWriter& out, const ResultSeries& series, const Design&) {
            JsonRows(out, "points", Rows(series, engine == 1));
            if (engine == 2) JsonRows(out, "nec_points", Rows(series, true));
        };
        points(json, ctx.series, ctx.design);
        JsonComparison(json, comparison, points);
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

const CliRegistration reg{{"sweep",
                           "sweep DESIGN --from F --to F [--json] [--csv FILE] [--png FILE] [--svg FILE] [--size WxH] "
                           "[--smith] [--hosts FILE] [--compare OTHER.yag]  gain, F/B and impedance over a "
                           "frequency range; --smith draws the impedance on a Smith chart in the picture; --hosts "
                           "solves the NEC-2 sweep on a host of that GNU parallel hosts file; --compare sweeps "
                           "another design the same way beside it",
                           RunSweep,
                           WithCommonOptions({"--from", "--to", "--csv", "--png", "--svg", "--size", "--hosts",
                                              "--compare"}),
                           {"--json", "--smith"}}};

}  // namespace
}  // namespace elemira::cli
