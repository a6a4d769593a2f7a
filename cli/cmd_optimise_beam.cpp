// elemira-cli optimise-beam DESIGN --band F1:F2: Calculate, Auto Optimise,
// Whole Beam without the window. Every chosen length and spacing moves at
// once towards the goals at --points frequencies across the band, with the
// Classic model, NEC-2, or the Classic model first and NEC-2 to finish;
// the best design found is written with -o. Exit 0 also when the goals are
// not met (goals_met false). SIGINT or SIGTERM during the run stops it: the
// best found so far is written and printed, then the signal takes its
// course.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

#include "app/whole_beam_command.h"
#include "app/whole_beam_texts.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_search_output.h"
#include "core/element_names.h"
#include "core/number_text.h"
#include "optimise/tolerance_trials.h"

namespace elemira::cli {
namespace {

volatile sig_atomic_t gStopSignal = 0;

extern "C" void StopOnSignal(int signal) {
    // A second signal does not wait for the stop.
    if (gStopSignal != 0) {
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    gStopSignal = signal;
}

// While the search runs, SIGINT and SIGTERM ask it to stop; the handlers
// that were there before come back when it is over.
class StopOnSignals {
public:
    StopOnSignals() {
        gStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = StopOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~StopOnSignals() { Restore(); }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    void Restore() {
        if (restored_) return;
        restored_ = true;
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    // The signal that stopped the run takes its course, as if the run had not caught it.
    void Deliver() {
        Restore();
        if (gStopSignal != 0) raise(gStopSignal);
    }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    bool restored_ = false;
};

int Usage(const std::string& text) {
    std::cerr << "elemira-cli optimise-beam: " << text << '\n';
    return 2;
}

int Refuse(const std::string& text) {
    std::cerr << "elemira-cli optimise-beam: " << text << '\n';
    return 1;
}

// A whole number flag within lo..hi; false after a usage message.
bool WholeFlag(const CliArgs& args, const std::string& flag, long long lo, long long hi, std::optional<long long>& value) {
    value.reset();
    const auto text = args.Get(flag);
    if (!text) return true;
    long long n = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (text->empty() || ec != std::errc() || end != text->data() + text->size() || n < lo || n > hi) {
        std::cerr << "elemira-cli: " << flag << " must be a whole number from " << lo << " to " << hi << ", not '"
                  << *text << "'\n";
        return false;
    }
    value = n;
    return true;
}

// "F1:F2": two numbers; whether they make a band is the plan's to say.
bool ParseBand(const std::string& text, float& from, float& to) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    double a = 0.0, b = 0.0;
    const char* first = text.data();
    const char* mid = text.data() + colon;
    const char* last = text.data() + text.size();
    const auto r1 = std::from_chars(first, mid, a, std::chars_format::general);
    const auto r2 = std::from_chars(mid + 1, last, b, std::chars_format::general);
    if (r1.ec != std::errc() || r1.ptr != mid || r2.ec != std::errc() || r2.ptr != last) return false;
    if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > 1e30 || std::fabs(b) > 1e30) return false;
    from = static_cast<float>(a);
    to = static_cast<float>(b);
    return true;
}

// "I-J" or "I".
bool ParseElements(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    const std::string a = dash == std::string::npos ? text : text.substr(0, dash);
    const std::string b = dash == std::string::npos ? text : text.substr(dash + 1);
    const auto r1 = std::from_chars(a.data(), a.data() + a.size(), first);
    const auto r2 = std::from_chars(b.data(), b.data() + b.size(), last);
    return !a.empty() && !b.empty() && r1.ec == std::errc() && r1.ptr == a.data() + a.size() &&
           r2.ec == std::errc() && r2.ptr == b.data() + b.size();
}

// The request from the flags; a usage message and nothing on a bad flag.
// `first`/`last` come back for the check against the design.
std::optional<WholeBeamRequest> RequestFromFlags(const CliArgs& args, int& first, int& last, bool& engineGiven) {
    WholeBeamRequest r;
    const auto band = args.Get("--band");
    if (!band) {
        Usage("say which band with --band F1:F2 (MHz)");
        return std::nullopt;
    }
    if (!ParseBand(*band, r.goals.fromMHz, r.goals.toMHz)) {
        Usage("--band takes two frequencies in MHz as F1:F2, not '" + *band + "'");
        return std::nullopt;
    }
    std::optional<long long> whole;
    if (!WholeFlag(args, "--points", 2, kMaxBandPoints, whole)) return std::nullopt;
    if (whole) r.goals.points = static_cast<int>(*whole);

    bool lengths = true, spacings = true;
    if (const auto vary = args.Get("--vary")) {
        if (*vary != "lengths" && *vary != "spacings" && *vary != "both") {
            Usage("--vary takes lengths, spacings or both, not '" + *vary + "'");
            return std::nullopt;
        }
        lengths = *vary != "spacings";
        spacings = *vary != "lengths";
    }
    first = 1;
    last = kMaxElements;
    if (const auto elements = args.Get("--elements")) {
        if (!ParseElements(*elements, first, last)) {
            Usage("--elements takes a range of element numbers I-J, not '" + *elements + "'");
            return std::nullopt;
        }
    }
    r.vary = VaryElements(first, last, lengths, spacings);

    struct NumberFlag {
        const char* flag;
        double lo;  // the least value the flag takes
        bool above;  // strictly above lo
    };
    std::optional<double> v;
    const auto number = [&](const NumberFlag& f) -> bool {
        if (!CliNumber(args, f.flag, v)) return false;
        if (v && (f.above ? !(*v > f.lo) : !(*v >= f.lo))) {
            std::cerr << "elemira-cli: " << f.flag << " must be " << (f.above ? "above " : "at least ")
                      << TrimmedNumberText(f.lo) << ", not '" << *args.Get(f.flag) << "'\n";
            return false;
        }
        return true;
    };
    const auto set = [&](const NumberFlag& f, float& into) {
        if (!number(f)) return false;
        if (v) into = static_cast<float>(*v);
        return true;
    };
    const auto setOptional = [&](const NumberFlag& f, std::optional<float>& into) {
        if (!number(f)) return false;
        if (v) into = static_cast<float>(*v);
        return true;
    };
    const double anything = -1e30;
    if (!set({"--line", 0.0, true}, r.goals.lineOhm) || !setOptional({"--feed-r", 0.0, true}, r.goals.feedROhm) ||
        !set({"--max-vswr", 1.0, false}, r.goals.maxVswr) || !set({"--min-fb", anything, false}, r.goals.minFbDb) ||
        !setOptional({"--min-gain", anything, false}, r.goals.minGainDb) ||
        !set({"--gain-weight", 0.0, false}, r.goals.gainWeight) || !set({"--fb-weight", 0.0, false}, r.goals.fbWeight) ||
        !set({"--vswr-weight", 0.0, false}, r.goals.vswrWeight) ||
        !setOptional({"--boom-max", 0.0, true}, r.limits.boomMaxM) ||
        !setOptional({"--min-gap", 0.0, false}, r.limits.minGapM) || !set({"--min-r", 0.0, false}, r.limits.minROhm))
        return std::nullopt;

    engineGiven = false;
    if (const auto engine = args.Get("--engine")) {
        engineGiven = true;
        if (*engine == "classic")
            r.engine = WholeBeamEngine::Classic;
        else if (*engine == "nec2")
            r.engine = WholeBeamEngine::Nec2;
        else if (*engine == "classic+nec2")
            r.engine = WholeBeamEngine::ClassicThenNec2;
        else {
            Usage("--engine takes classic, nec2 or classic+nec2, not '" + *engine + "'");
            return std::nullopt;
        }
    }
    if (const auto method = args.Get("--method")) {
        if (*method == "de")
            r.method = SearchMethod::DifferentialEvolution;
        else if (*method == "nm")
            r.method = SearchMethod::NelderMead;
        else if (*method == "de+nm")
            r.method = SearchMethod::EvolutionThenSimplex;
        else {
            Usage("--method takes de, nm or de+nm, not '" + *method + "'");
            return std::nullopt;
        }
    }
    if (const auto seed = args.Get("--seed")) {
        const auto parsed = ParseSeed(*seed);
        if (!parsed) {
            Usage("--seed must be a whole number from 0 to 18446744073709551615, not '" + *seed + "'");
            return std::nullopt;
        }
        r.seed = *parsed;
    }
    if (!WholeFlag(args, "--evaluations", 1, kMaxBeamEvaluations, whole)) return std::nullopt;
    if (whole) r.evaluations = static_cast<int>(*whole);
    if (!WholeFlag(args, "--jobs", 1, 256, whole)) return std::nullopt;
    if (whole) r.jobs = static_cast<int>(*whole);
    return r;
}

void JsonFigures(JsonWriter& json, const char* key, const BandFigures& f) {
    json.Key(key).BeginObject()
        .Key("gain_min").Number(f.gainMin)
        .Key("gain_mean").Number(f.gainMean)
        .Key("gain_max").Number(f.gainMax)
        .Key("fb_min").Number(f.fbMin)
        .Key("vswr_max").Number(f.vswrMax)
        .Key("boom").Number(f.boomM)
        .Key("points").BeginArray();
    for (const BandPoint& p : f.points)
        json.BeginObject()
            .Key("mhz").Number(p.mhz)
            .Key("gain").Number(p.gainDb)
            .Key("fb").Number(p.fbDb)
            .Key("r").Number(p.rOhm)
            .Key("x").Number(p.xOhm)
            .Key("vswr").Number(p.vswr)
            .EndObject();
    json.EndArray().EndObject();
}

void PrintJson(const WholeBeamResult& r) {
    JsonWriter json;
    json.BeginObject().Key("engine").String(WholeBeamEngineName(r.engine)).Key("segments");
    if (r.segments > 0)
        json.Integer(r.segments);
    else
        json.Null();
    json.Key("method").String(SearchMethodName(r.method))
        .Key("seed").Integer(static_cast<long long>(r.seed))
        .Key("evaluations").Integer(r.evaluations)
        .Key("seconds").Number(r.seconds)
        .Key("end").String(VectorSearchEndText(r.end))
        .Key("goals_met").Bool(r.goalsMet)
        .Key("gain_unit").String(r.gainUnit);
    JsonFigures(json, "start", r.start);
    JsonFigures(json, "final", r.final);
    json.Key("lengths").BeginArray();
    for (int e = 1; e <= r.design.ElementCount; ++e) json.Number(r.design.ElementLength[e]);
    json.EndArray().Key("spacings").BeginArray();
    for (int e = 1; e <= r.design.ElementCount; ++e) json.Number(r.design.ElementSpacing[e]);
    json.EndArray().EndObject();
    std::cout << json.Text() << '\n';
}

void PrintText(const WholeBeamResult& r) {
    std::cout << "Whole-beam optimisation, " << WholeBeamEngineName(r.engine);
    if (r.segments > 0) std::cout << " (" << r.segments << " segments)";
    std::cout << ", " << SearchMethodName(r.method) << ", seed " << r.seed << ": " << r.evaluations
              << " evaluations in " << FormatMask(r.seconds, "0.0#") << " s, " << VectorSearchEndText(r.end)
              << (r.goalsMet ? ", goals met" : ", goals not met") << '\n';
    std::cout << PadRight("", 18) << PadRight("start", 10) << "final\n";
    for (const FigureRow& row : WholeBeamFigureRows(r.start, r.final, r.gainUnit))
        std::cout << PadRight(row.label, 18) << PadRight(row.start, 10) << row.best << '\n';
    std::cout << "\n" << PadRight("MHz", 10) << PadRight("Gain", 8) << PadRight("F/B", 8) << PadRight("R", 9)
              << PadRight("X", 9) << "VSWR\n";
    for (const BandPoint& p : r.final.points)
        std::cout << PadRight(FormatMask(p.mhz, "0.000"), 10) << PadRight(FormatMask(p.gainDb, "#0.00"), 8)
                  << PadRight(FormatMask(p.fbDb, "#0.00"), 8) << PadRight(FormatMask(p.rOhm, "#0.00"), 9)
                  << PadRight(FormatMask(p.xOhm, "#0.00"), 9) << FormatMask(p.vswr, "#0.000") << '\n';
    std::cout << "\n" << PadRight("Element", 10) << PadRight("Length m", 11) << "Spacing m\n";
    for (int e = 1; e <= r.design.ElementCount; ++e)
        std::cout << PadRight(ElementName(e), 10) << PadRight(FormatMask(r.design.ElementLength[e], "0.0000"), 11)
                  << FormatMask(r.design.ElementSpacing[e], "0.0000") << '\n';
}

// The progress line on a terminal, rewritten in place at most five times a second.
class ProgressLine {
public:
    explicit ProgressLine(bool on) : on_(on) {}
    void Show(const WholeBeamProgress& p, const std::string& unit) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        if (shown_ && now - last_ < std::chrono::milliseconds(200) && p.evaluations < p.budget) return;
        last_ = now;
        shown_ = true;
        std::cerr << "\r" << WholeBeamEngineName(p.engine) << " " << p.evaluations << "/" << p.budget
                  << "  gain " << FormatMask(p.best.gainMin, "#0.00") << ".." << FormatMask(p.best.gainMax, "#0.00")
                  << " " << unit << "  F/B " << FormatMask(p.best.fbMin, "#0.0") << "  VSWR "
                  << FormatMask(p.best.vswrMax, "#0.00") << (p.goalsMet ? "  goals met " : "            ")
                  << std::flush;
    }
    void End() {
        if (on_ && shown_) std::cerr << '\n';
        shown_ = false;
    }

private:
    bool on_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

int RunOptimiseBeam(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    for (const std::string& word : args.positional)
        if (word == "-o" && !output) return Usage("-o needs a file name");

    int first = 1, last = kMaxElements;
    bool engineGiven = false;
    std::optional<WholeBeamRequest> request = RequestFromFlags(args, first, last, engineGiven);
    if (!request) return 2;
    // --engine here takes classic+nec2 as well: the common options never see it.
    rest.options.erase("--engine");
    if (!LoadCliContext(rest, ctx, ui)) return ui.usageError ? 2 : 1;
    if (!engineGiven) request->engine = ctx.options.AutoEngine == 0 ? WholeBeamEngine::Classic : WholeBeamEngine::Nec2;
    const int n = ctx.design.ElementCount;
    if (first < 1 || last < first || (args.Has("--elements") && last > n))
        return Refuse("--elements " + *args.Get("--elements") + " names no range of the design's " +
                      std::to_string(n) + " elements");

    const std::string unit = ctx.options.GainDisplay == 0 ? "dBd" : "dBi";
    ProgressLine line(isatty(STDERR_FILENO) != 0);
    StopOnSignals signals;
    WholeBeamWatch watch;
    watch.stopRequested = [] { return gStopSignal != 0; };
    watch.progress = [&line, &unit](const WholeBeamProgress& p) { line.Show(p, unit); };
    const WholeBeamResult result = OptimiseWholeBeam(ctx, *request, watch);
    line.End();
    signals.Restore();
    if (!result.ran) {
        const int status = Refuse(result.refusal);
        signals.Deliver();
        return status;
    }
    if (!result.failure.empty()) std::cerr << "elemira-cli optimise-beam: " << result.failure << '\n';

    int status = result.failure.empty() ? 0 : 1;
    if (output) {
        ui.messagesAreFailures = true;
        ApplyWholeBeam(ctx, ui, result);
        if (!WriteOutputDesign(*output, ctx)) status = 1;
    }
    if (args.Has("--json"))
        PrintJson(result);
    else
        PrintText(result);
    std::cout.flush();
    signals.Deliver();
    return status;
}

const CliRegistration reg{{"optimise-beam",
                           "optimise-beam DESIGN --band F1:F2 [--points N] [--vary lengths|spacings|both] "
                           "[--elements I-J] [--line Z] [--feed-r R] [--max-vswr V] [--min-fb DB] [--min-gain G] "
                           "[--gain-weight W] [--fb-weight W] [--vswr-weight W] [--boom-max M] [--min-gap M] "
                           "[--min-r OHMS] [--engine classic|nec2|classic+nec2] [--segments N] [--method de|nm|de+nm] "
                           "[--seed K] [--evaluations N] [--jobs N] [-o OUT.yag] [--json]  "
                           "Whole Beam: every length and spacing at once, goals across a band",
                           RunOptimiseBeam,
                           WithCommonOptions({"--band", "--points", "--vary", "--elements", "--line", "--feed-r",
                                              "--max-vswr", "--min-fb", "--min-gain", "--gain-weight", "--fb-weight",
                                              "--vswr-weight", "--boom-max", "--min-gap", "--min-r", "--method",
                                              "--seed", "--evaluations", "--jobs", "--output"}),
                           {"--json"}}};

}  // namespace
}  // namespace elemira::cli
