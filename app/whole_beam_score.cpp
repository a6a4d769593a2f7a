#include "app/whole_beam_score.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace elemira {

std::optional<float> VswrOn(float rOhm, float xOhm, float z0Ohm) {
    // rho = |Z - Z0| / |Z + Z0| for a real Z0; VSWR = (1 + rho) / (1 - rho).
    const double r = rOhm, x = xOhm, z0 = z0Ohm;
    const double rho = std::sqrt(((r - z0) * (r - z0) + x * x) / ((r + z0) * (r + z0) + x * x));
    if (!std::isfinite(rho) || !(rho < 1.0)) return std::nullopt;
    const double vswr = (1.0 + rho) / (1.0 - rho);
    if (!std::isfinite(vswr) || vswr > 3.0e38) return std::nullopt;
    return static_cast<float>(vswr);
}

bool CompleteFigures(BandFigures& f, const BandGoals& goals) {
    if (f.points.empty()) return false;
    const float z0 = goals.feedROhm.value_or(goals.lineOhm);
    double gainSum = 0.0;
    f.gainMin = f.gainMax = f.points.front().gainDb;
    f.fbMin = f.points.front().fbDb;
    f.vswrMax = 0.0f;
    for (BandPoint& p : f.points) {
        const auto vswr = VswrOn(p.rOhm, p.xOhm, z0);
        if (!vswr) return false;
        p.vswr = *vswr;
        gainSum += p.gainDb;
        f.gainMin = std::min(f.gainMin, p.gainDb);
        f.gainMax = std::max(f.gainMax, p.gainDb);
        f.fbMin = std::min(f.fbMin, p.fbDb);
        f.vswrMax = std::max(f.vswrMax, p.vswr);
    }
    f.gainMean = static_cast<float>(gainSum / static_cast<double>(f.points.size()));
    return true;
}

BandScore ScoreOf(const BandFigures& f, const BandGoals& goals) {
    // A goal whose weight is 0 is no goal: it costs nothing and is not asked for.
    const bool vswrGoal = goals.vswrWeight > 0.0f;
    const bool fbGoal = goals.fbWeight > 0.0f;
    const bool gainGoal = goals.minGainDb && goals.gainWeight > 0.0f;
    double penalty = 0.0;
    bool met = true;
    for (const BandPoint& p : f.points) {
        // A VSWR far off is counted as if it were 50: past that the search
        // needs no finer account, and the sum stays tame.
        const double vswrExcess = std::min<double>(p.vswr, 50.0) - goals.maxVswr;
        if (vswrGoal && vswrExcess > 0.0) {
            penalty += goals.vswrWeight * kVswrPenaltyPerUnit * vswrExcess;
            met = false;
        }
        const double fbShort = static_cast<double>(goals.minFbDb) - p.fbDb;
        if (fbGoal && fbShort > 0.0) {
            penalty += goals.fbWeight * kFbPenaltyPerDb * fbShort;
            met = false;
        }
        const double gainShort = gainGoal ? static_cast<double>(*goals.minGainDb) - p.gainDb : 0.0;
        if (gainShort > 0.0) {
            penalty += goals.gainWeight * kGainPenaltyPerDb * gainShort;
            met = false;
        }
    }
    BandScore s;
    s.score = penalty - goals.gainWeight * static_cast<double>(f.gainMean);
    if (!met) s.score += kMissedGoalsOffset * std::max(1.0, static_cast<double>(goals.gainWeight));
    s.goalsMet = met;
    return s;
}

std::string ResistanceLimitProblem(const BandFigures& f, float minROhm) {
    for (const BandPoint& p : f.points)
        if (p.rOhm < minROhm)
            return "The input resistance at " + FormatMask(p.mhz, "0.0##") + " MHz is " +
                   FormatMask(p.rOhm, "0.0#") + " ohms, below the minimum of " + TrimmedNumberText(minROhm) +
                   " ohms.";
    return {};
}

}  // namespace elemira
