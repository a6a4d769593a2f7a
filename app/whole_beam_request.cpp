#include "app/whole_beam_request.h"

#include <algorithm>
#include <cmath>

#include "core/element_names.h"
#include "core/number_text.h"

namespace elemira {

namespace {

// Comparisons of single-precision dimensions against their limits allow
// this much (metres): a start that sits exactly on a limit keeps it.
constexpr float kSlackM = 1e-5f;

std::string Metres(float m) { return FormatMask(m, "0.0###") + " m"; }

bool Finite(float v) { return std::isfinite(v); }

// A goal or limit that is not a sensible number: the refusal, or "".
std::string GoalProblem(const BandGoals& g, const BeamLimits& l) {
    if (!Finite(g.fromMHz) || !Finite(g.toMHz) || !(g.fromMHz > 0.0f) || !(g.toMHz > g.fromMHz))
        return "The band must run from a lower to a higher frequency, both above 0 MHz.";
    if (g.points < 2 || g.points > kMaxBandPoints) return "The band takes from 2 to 11 points.";
    if (!Finite(g.lineOhm) || !(g.lineOhm > 0.0f)) return "The feed line impedance must be above 0 ohms.";
    if (g.feedROhm && (!Finite(*g.feedROhm) || !(*g.feedROhm > 0.0f)))
        return "The feed resistance must be above 0 ohms.";
    if (!Finite(g.maxVswr) || !(g.maxVswr >= 1.0f)) return "The maximum VSWR must be at least 1.";
    if (!Finite(g.minFbDb)) return "The minimum F/B must be a number of dB.";
    if (g.minGainDb && !Finite(*g.minGainDb)) return "The minimum gain must be a number of dB.";
    for (const float w : {g.gainWeight, g.fbWeight, g.vswrWeight})
        if (!Finite(w) || w < 0.0f) return "The weights must be numbers of at least 0.";
    if (l.boomMaxM && (!Finite(*l.boomMaxM) || !(*l.boomMaxM > 0.0f))) return "The maximum boom must be above 0 m.";
    if (l.minGapM && (!Finite(*l.minGapM) || *l.minGapM < 0.0f)) return "The minimum gap must be at least 0 m.";
    if (!Finite(l.minROhm) || l.minROhm < 0.0f) return "The minimum input resistance must be at least 0 ohms.";
    return {};
}

// The room of element e's spacing: above its nearest fixed neighbour below
// and below its nearest fixed neighbour above (or the end of the longest
// boom allowed), a minimum gap for every element in between.
std::pair<double, double> SpacingRoom(const Design& d, const VariedDimensions& vary, int e, float minGap,
                                      float boomMax) {
    const int n = d.ElementCount;
    int below = e - 1;
    while (below > 1 && vary.spacing[below]) --below;
    double lo = d.ElementSpacing[below] + static_cast<double>(minGap) * (e - below);
    int above = e + 1;
    while (above <= n && vary.spacing[above]) ++above;
    double hi = above <= n ? d.ElementSpacing[above] - static_cast<double>(minGap) * (above - e)
                           : d.ElementSpacing[1] + static_cast<double>(boomMax) - static_cast<double>(minGap) * (n - e);
    // The start itself always lies in its box.
    lo = std::min(lo, static_cast<double>(d.ElementSpacing[e]));
    hi = std::max(hi, static_cast<double>(d.ElementSpacing[e]));
    return {lo, hi};
}

// A typical move of element e's spacing: a third of its nearer gap, at most
// 0.03 wavelength.
double SpacingScale(const Design& d, int e, float wavelength) {
    double gap = d.ElementSpacing[e] - d.ElementSpacing[e - 1];
    if (e < d.ElementCount) gap = std::min<double>(gap, d.ElementSpacing[e + 1] - d.ElementSpacing[e]);
    return std::min(gap / 3.0, 0.03 * wavelength);
}

}  // namespace

VariedDimensions VaryElements(int first, int last, bool lengths, bool spacings) {
    VariedDimensions v;
    for (int e = std::max(first, 1); e <= std::min(last, kMaxElements); ++e) {
        v.length[e] = lengths;
        v.spacing[e] = spacings && e >= 2;
    }
    return v;
}

std::vector<float> BandFrequencies(const BandGoals& goals) {
    std::vector<float> f;
    if (goals.points < 2) return f;
    const float step = (goals.toMHz - goals.fromMHz) / static_cast<float>(goals.points - 1);
    for (int i = 0; i < goals.points; ++i) f.push_back(goals.fromMHz + static_cast<float>(i) * step);
    return f;
}

float BoomLengthM(const Design& d) {
    return d.ElementCount >= 1 ? d.ElementSpacing[d.ElementCount] - d.ElementSpacing[1] : 0.0f;
}

WholeBeamPlanning PlanWholeBeam(const Design& design, const WholeBeamRequest& request) {
    WholeBeamPlanning out;
    const int n = design.ElementCount;
    if (n < 2) {
        out.refusal = kInsufficientData;
        return out;
    }
    if (n > kMaxElements) {
        out.refusal = "The design has more elements than the program holds.";
        return out;
    }
    if (std::string problem = GoalProblem(request.goals, request.limits); !problem.empty()) {
        out.refusal = problem;
        return out;
    }

    WholeBeamPlan plan;
    plan.frequencies = BandFrequencies(request.goals);
    const float centreMHz = 0.5f * (request.goals.fromMHz + request.goals.toMHz);
    const float wavelength = kSpeedOfLight / centreMHz;
    plan.boomMaxM = request.limits.boomMaxM.value_or(BoomLengthM(design));
    plan.minGapM = request.limits.minGapM.value_or(kDefaultMinGapWavelengths * wavelength);
    plan.minROhm = request.limits.minROhm;
    for (int e = 1; e <= n; ++e) {
        plan.lengthLowM[e] = design.ElementLength[e] * (1.0f - kLengthChange);
        plan.lengthHighM[e] = design.ElementLength[e] * (1.0f + kLengthChange);
    }
    if (auto problem = GeometryLimitProblem(design, plan)) {
        out.refusal = "The starting design is outside the limits: " + *problem;
        return out;
    }

    for (int e = 1; e <= n; ++e) {
        if (request.vary.length[e]) {
            plan.variables.push_back({e, false});
            plan.box.lower.push_back(plan.lengthLowM[e]);
            plan.box.upper.push_back(plan.lengthHighM[e]);
            plan.start.push_back(design.ElementLength[e]);
            plan.scale.push_back(0.02 * design.ElementLength[e]);
        }
        if (request.vary.spacing[e] && e >= 2) {
            const auto [lo, hi] = SpacingRoom(design, request.vary, e, plan.minGapM, plan.boomMaxM);
            if (!(lo < hi)) {
                out.refusal = "The spacing of " + ElementName(e) + " has no room to move within the limits.";
                return out;
            }
            plan.variables.push_back({e, true});
            plan.box.lower.push_back(lo);
            plan.box.upper.push_back(hi);
            plan.start.push_back(design.ElementSpacing[e]);
            plan.scale.push_back(SpacingScale(design, e, wavelength));
        }
    }
    if (plan.variables.empty()) {
        out.refusal = "There is nothing to vary: choose at least one length or spacing.";
        return out;
    }
    for (std::size_t i = 0; i < plan.variables.size(); ++i)
        if (!(plan.box.lower[i] < plan.box.upper[i])) {
            out.refusal = "The length of " + ElementName(plan.variables[i].element) + " has no room to move.";
            return out;
        }
    out.plan = std::move(plan);
    return out;
}

Design DesignAt(const Design& start, const WholeBeamPlan& plan, const SearchPoint& x) {
    Design d = start;
    for (std::size_t i = 0; i < plan.variables.size() && i < x.size(); ++i) {
        const BeamVariable& v = plan.variables[i];
        (v.spacing ? d.ElementSpacing : d.ElementLength)[v.element] = static_cast<float>(x[i]);
    }
    return d;
}

std::optional<std::string> GeometryLimitProblem(const Design& d, const WholeBeamPlan& plan) {
    for (int e = 2; e <= d.ElementCount; ++e) {
        const float gap = d.ElementSpacing[e] - d.ElementSpacing[e - 1];
        if (!(gap > 0.0f))
            return ElementName(e) + " is not beyond " + ElementName(e - 1) + " along the boom.";
        if (gap < plan.minGapM - kSlackM)
            return ElementName(e - 1) + " and " + ElementName(e) + " are " + Metres(gap) +
                   " apart, less than the minimum gap of " + Metres(plan.minGapM) + ".";
    }
    if (BoomLengthM(d) > plan.boomMaxM + kSlackM)
        return "The boom is " + Metres(BoomLengthM(d)) + ", longer than the maximum of " + Metres(plan.boomMaxM) + ".";
    for (int e = 1; e <= d.ElementCount; ++e) {
        const float l = d.ElementLength[e];
        if (!(l >= plan.lengthLowM[e] - kSlackM && l <= plan.lengthHighM[e] + kSlackM))
            return "The length of " + ElementName(e) + " is more than 20 % from its start.";
    }
    return std::nullopt;
}

const char* WholeBeamEngineName(WholeBeamEngine engine) {
    switch (engine) {
        case WholeBeamEngine::Classic: return "classic";
        case WholeBeamEngine::Nec2: return "nec2";
        case WholeBeamEngine::ClassicThenNec2: return "classic+nec2";
    }
    return "";
}

const char* SearchMethodName(SearchMethod method) {
    switch (method) {
        case SearchMethod::DifferentialEvolution: return "de";
        case SearchMethod::NelderMead: return "nm";
        case SearchMethod::EvolutionThenSimplex: return "de+nm";
    }
    return "";
}

}  // namespace elemira
