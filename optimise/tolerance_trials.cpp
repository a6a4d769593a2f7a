#include "optimise/tolerance_trials.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace elemira {

namespace {

// The smallest of 1, 2, 2.5 and 5 times a power of ten not below raw: bin
// widths a reader takes in at a glance.
double RoundStep(double raw) {
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * decade >= raw * (1.0 - 1e-12)) return m * decade;
    return 10.0 * decade;
}

// sorted holds the builds' values in rising order.
void FillHistogram(QuantitySpread& s, const std::vector<float>& sorted) {
    // The scale takes in the builds within three interquartile ranges of the
    // middle half (Tukey's far-out fences): a normal spread keeps all but
    // about 1 in 400 000 of them on the scale, while a few far outliers (a
    // VSWR of 1000 where the driven element met a director) no longer
    // squeeze the others into one bar. The worst figure still tells them.
    const size_t n = sorted.size();
    const double q1 = sorted[(n - 1) / 4];
    const double q3 = sorted[(3 * (n - 1) + 3) / 4];
    const double fence = 3.0 * (q3 - q1);
    double lo = std::max(static_cast<double>(sorted.front()), q1 - fence);
    double hi = std::min(static_cast<double>(sorted.back()), q3 + fence);
    lo = std::min(lo, static_cast<double>(s.nominal));
    hi = std::max(hi, static_cast<double>(s.nominal));
    // A spread too narrow to draw (a zero tolerance) gets bins of a width
    // that shows it as one bar in the middle.
    const double minimumSpan = std::max(1e-3, std::fabs(s.nominal) * 1e-4) * kHistogramBins;
    if (hi - lo < minimumSpan) {
        const double middle = 0.5 * (lo + hi);
        lo = middle - 0.5 * minimumSpan;
        hi = middle + 0.5 * minimumSpan;
    }
    double step = RoundStep((hi - lo) / kHistogramBins);
    double low = std::floor(lo / step) * step;
    while (low + step * kHistogramBins <= hi) {
        step = RoundStep(step * 1.0001);
        low = std::floor(lo / step) * step;
    }
    // Centre the occupied bins: the free bins split between both ends.
    const int used = static_cast<int>(std::ceil((hi - low) / step));
    low -= std::floor((kHistogramBins - used) / 2.0) * step;
    // A quantity that cannot be negative gets no negative axis.
    if (sorted.front() >= 0.0f && s.nominal >= 0.0f) low = std::max(low, 0.0);
    s.lowEdge = low;
    s.highEdge = low + step * kHistogramBins;
    s.counts.fill(0);
    s.offScale = 0;
    for (float v : sorted) {
        const int bin = static_cast<int>(std::floor((v - low) / step));
        if (bin < 0 || bin >= kHistogramBins)
            ++s.offScale;
        else
            ++s.counts[bin];
    }
}

bool Finite(const BuildFigures& f) {
    return std::isfinite(f.gainDb) && std::isfinite(f.fbDb) && std::isfinite(f.vswr) && f.vswr >= 1.0f;
}

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 with spacings crossing, 1 with a length at 0".
std::string CausesText(const ToleranceSummary& s) {
    std::string text;
    const auto add = [&text](int count, const char* what) {
        if (count > 0) text += (text.empty() ? "" : ", ") + std::to_string(count) + what;
    };
    add(s.failedSpacings, " with spacings crossing");
    add(s.failedLengths, " with a length at 0");
    add(s.failedModel, " the model could not compute");
    return text;
}

}  // namespace

std::optional<std::string> ToleranceRequestProblem(const ToleranceRequest& r) {
    const auto badTolerance = [](float mm) { return !(mm >= 0.0f && mm <= kMaxToleranceMm); };
    if (badTolerance(r.lengthToleranceMm) || badTolerance(r.spacingToleranceMm))
        return "A tolerance is a number of mm from 0 to " + TrimmedNumberText(kMaxToleranceMm) + ".";
    if (r.trials < 1 || r.trials > kMaxToleranceTrials)
        return "The number of trial builds is a whole number from 1 to " + std::to_string(kMaxToleranceTrials) + ".";
    return std::nullopt;
}

std::optional<uint64_t> ParseSeed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (digits.size() > 20) return std::nullopt;
    uint64_t seed = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (seed > (UINT64_MAX - digit) / 10) return std::nullopt;
        seed = seed * 10 + digit;
    }
    return seed;
}

BuildErrors::BuildErrors(const Design& design, const ToleranceRequest& request)
    : design_(design),
      lengthM_(static_cast<double>(request.lengthToleranceMm) / 1000.0),
      spacingM_(static_cast<double>(request.spacingToleranceMm) / 1000.0),
      random_(request.seed) {}

void BuildErrors::Next(Design& copy) {
    const int n = std::min<int>(design_.ElementCount, kMaxElements);
    // Every draw is made even for a tolerance of 0, so the builds of one
    // seed do not depend on which tolerances are set.
    for (int i = 1; i <= n; ++i) {
        const double lengthError = lengthM_ * random_.Symmetric();
        copy.ElementLength[i] = static_cast<float>(design_.ElementLength[i] + lengthError);
        if (i == 1) continue;
        const double spacingError = spacingM_ * random_.Symmetric();
        copy.ElementSpacing[i] = static_cast<float>(design_.ElementSpacing[i] + spacingError);
    }
}

BuildProblem ProblemOfBuild(const Design& build) {
    const int n = std::min<int>(build.ElementCount, kMaxElements);
    for (int i = 1; i <= n; ++i)
        if (!(build.ElementLength[i] > 0.0f)) return BuildProblem::Length;
    for (int i = 2; i <= n; ++i)
        if (!(build.ElementSpacing[i] > build.ElementSpacing[i - 1])) return BuildProblem::Spacing;
    return BuildProblem::None;
}

ToleranceOutcome RunToleranceTrials(const Design& design, const ToleranceRequest& request,
                                    const BuildEvaluator& evaluate,
                                    const std::function<bool(int done, int total)>& progress) {
    ToleranceOutcome out;
    if (design.ElementCount < 2 || design.ElementCount > kMaxElements)
        return {ToleranceOutcome::Kind::Failed, kInsufficientData, {}};
    if (auto problem = ToleranceRequestProblem(request)) return {ToleranceOutcome::Kind::Failed, *problem, {}};

    const BuildRun nominal = evaluate(design);
    if (nominal.kind == BuildRun::Kind::Stopped) return {ToleranceOutcome::Kind::Stopped, {}, {}};
    if (nominal.kind == BuildRun::Kind::Failed) return {ToleranceOutcome::Kind::Failed, nominal.message, {}};
    if (!Finite(nominal.figures))
        return {ToleranceOutcome::Kind::Failed, "The design as drawn gives no finite gain, F/B and VSWR.", {}};

    ToleranceSummary& s = out.summary;
    s.lengthToleranceMm = request.lengthToleranceMm;
    s.spacingToleranceMm = request.spacingToleranceMm;
    s.trials = request.trials;
    s.seed = request.seed;

    std::vector<float> gains, fbs, vswrs;
    gains.reserve(static_cast<size_t>(request.trials));
    fbs.reserve(static_cast<size_t>(request.trials));
    vswrs.reserve(static_cast<size_t>(request.trials));
    BuildErrors errors(design, request);
    Design build = design;
    for (int k = 0; k < request.trials; ++k) {
        if (progress && !progress(k, request.trials)) return {ToleranceOutcome::Kind::Stopped, {}, {}};
        errors.Next(build);
        switch (ProblemOfBuild(build)) {
        case BuildProblem::Length: ++s.failedLengths; continue;
        case BuildProblem::Spacing: ++s.failedSpacings; continue;
        case BuildProblem::None: break;
        }
        const BuildRun run = evaluate(build);
        if (run.kind == BuildRun::Kind::Stopped) return {ToleranceOutcome::Kind::Stopped, {}, {}};
        if (run.kind == BuildRun::Kind::Failed || !Finite(run.figures)) {
            ++s.failedModel;
            continue;
        }
        gains.push_back(run.figures.gainDb);
        fbs.push_back(run.figures.fbDb);
        vswrs.push_back(run.figures.vswr);
    }
    if (progress) progress(request.trials, request.trials);
    if (gains.empty())
        return {ToleranceOutcome::Kind::Failed,
                "None of the " + std::to_string(request.trials) + " trial builds could be computed: " +
                    CausesText(s) + ".",
                {}};
    s.gain = SpreadOf(std::move(gains), nominal.figures.gainDb, false);
    s.fb = SpreadOf(std::move(fbs), nominal.figures.fbDb, false);
    s.vswr = SpreadOf(std::move(vswrs), nominal.figures.vswr, true);
    return out;
}

QuantitySpread SpreadOf(std::vector<float> values, float nominal, bool higherIsWorse) {
    QuantitySpread s;
    s.nominal = nominal;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    FillHistogram(s, values);
    const size_t n = values.size();
    s.median = n % 2 == 1 ? values[n / 2]
                          : static_cast<float>(0.5 * (static_cast<double>(values[n / 2 - 1]) + values[n / 2]));
    // Nearest rank from the worse end: the ceil(0.05 n)-th worst build.
    const size_t rank = static_cast<size_t>(std::ceil(0.05 * static_cast<double>(n)));
    const size_t fromWorse = std::max<size_t>(rank, 1) - 1;
    if (higherIsWorse) {
        s.worst = values.back();
        s.p5 = values[n - 1 - fromWorse];
    } else {
        s.worst = values.front();
        s.p5 = values[fromWorse];
    }
    return s;
}

std::string FailedBuildsText(const ToleranceSummary& s) {
    if (s.Failed() == 0) return "no failed builds";
    return Plural(s.Failed(), "failed build", "failed builds") + ": " + CausesText(s);
}

}  // namespace elemira
