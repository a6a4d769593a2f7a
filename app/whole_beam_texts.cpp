#include "app/whole_beam_texts.h"

#include "core/number_text.h"

namespace elemira {

namespace {

std::string Db(float v) { return FormatMask(v, "#0.00"); }

}  // namespace

std::vector<FigureRow> WholeBeamFigureRows(const BandFigures& s, const BandFigures& b, const std::string& unit) {
    const bool haveStart = !s.points.empty();
    const bool haveBest = !b.points.empty();
    auto row = [&](std::string label, float sv, float bv, const char* mask) {
        return FigureRow{std::move(label), haveStart ? FormatMask(sv, mask) : std::string(),
                         haveBest ? FormatMask(bv, mask) : std::string()};
    };
    return {
        row("Gain min (" + unit + ")", s.gainMin, b.gainMin, "#0.00"),
        row("Gain mean (" + unit + ")", s.gainMean, b.gainMean, "#0.00"),
        row("Gain max (" + unit + ")", s.gainMax, b.gainMax, "#0.00"),
        row("F/B min (dB)", s.fbMin, b.fbMin, "#0.00"),
        row("VSWR max", s.vswrMax, b.vswrMax, "#0.000"),
        row("Boom (m)", s.boomM, b.boomM, "0.000"),
    };
}

std::string WholeBeamEngineText(WholeBeamEngine engine) {
    switch (engine) {
        case WholeBeamEngine::Classic: return "Classic";
        case WholeBeamEngine::Nec2: return "NEC-2";
        case WholeBeamEngine::ClassicThenNec2: return "Classic, then NEC-2";
    }
    return "";
}

std::string WholeBeamProgressLine(const WholeBeamProgress& p) {
    return WholeBeamEngineText(p.engine) + ": " + std::to_string(p.evaluations) + " of " + std::to_string(p.budget) +
           " evaluations";
}

std::string WholeBeamBestLine(const BandFigures& b, const std::string& unit, bool goalsMet) {
    if (b.points.empty()) return {};
    return "Best so far: gain " + Db(b.gainMin) + " to " + Db(b.gainMax) + " " + unit + ", F/B " +
           FormatMask(b.fbMin, "#0.0") + " dB or more, VSWR " + FormatMask(b.vswrMax, "#0.00") + " or less" +
           (goalsMet ? ", goals met" : "");
}

std::string WholeBeamEndLine(const WholeBeamResult& r) {
    if (!r.ran) return r.refusal;
    const std::string after =
        " after " + std::to_string(r.evaluations) + " evaluations in " + FormatMask(r.seconds, "0.0") + " s.";
    switch (r.end) {
        case VectorSearchEnd::GoalsMet: return "Goals met and no further gain" + after;
        case VectorSearchEnd::Converged: return "No further improvement, goals not met," + after;
        case VectorSearchEnd::BudgetSpent:
            return std::string(r.goalsMet ? "Goals met; " : "Goals not met; ") + "all evaluations used" + after;
        case VectorSearchEnd::Stopped: return "Stopped: the best design so far is kept" + after;
        case VectorSearchEnd::Failed: return "Ended by an engine failure: the best design so far is kept" + after;
        case VectorSearchEnd::StartRejected: return r.refusal;
    }
    return {};
}

}  // namespace elemira
