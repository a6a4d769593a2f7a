#include "tools/cut_list.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/element_names.h"
#include "core/number_text.h"

namespace elemira {

namespace {

double InUnit(double metres, LengthUnit unit) { return RoundForCutting(MetresToUnit(metres, unit), unit); }

bool NonNegative(float metres) { return std::isfinite(metres) && metres >= 0.0f; }

}  // namespace

double RoundDiameter(double value, LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetres: return std::round(value * 100.0) / 100.0;
    case LengthUnit::Inches: return std::round(value * 1000.0) / 1000.0;
    case LengthUnit::Metres: break;
    }
    return std::round(value * 100000.0) / 100000.0;
}

CutList MakeCutList(const Design& design, const CutListRequest& request) {
    CutList out;
    out.unit = request.unit;
    const int n = design.ElementCount;
    if (n < 2 || n > kMaxElements) {
        out.status = RunResult::Fail(kInsufficientData);
        return out;
    }
    if (!NonNegative(request.overhangM)) {
        out.status = RunResult::Fail("The boom overhang must be 0 or more.");
        return out;
    }
    if (!NonNegative(request.feedGapM)) {
        out.status = RunResult::Fail("The feed gap must be 0 or more.");
        return out;
    }
    if (!std::isfinite(request.boomCorrectionM) || !std::isfinite(request.boomDiameterM)) {
        out.status = RunResult::Fail("The boom correction is not a number.");
        return out;
    }

    const LengthUnit unit = request.unit;
    // Keyed by the stored single diameter, so rods of one size make one line.
    std::map<float, CutListMaterial> material;
    const double reflectorM = design.ElementSpacing[1];
    for (int i = 1; i <= n; ++i) {
        // The length as the main window shows it: the stored length plus
        // the boom correction, added in single precision.
        const float cutM = design.ElementLength[i] + request.boomCorrectionM;
        if (!(cutM > 0.0f) || !std::isfinite(cutM) || !std::isfinite(design.ElementSpacing[i]) ||
            !(design.ElementDiameter[i] > 0.0f) || !std::isfinite(design.ElementDiameter[i])) {
            out.status = RunResult::Fail("Element " + TrimmedNumberText(i) + " (" + ElementName(i) +
                                         ") has no length, position or diameter to cut.");
            out.elements.clear();
            return out;
        }
        CutListElement e;
        e.name = ElementName(i);
        e.cutLength = InUnit(cutM, unit);
        e.diameter = RoundDiameter(MetresToUnit(design.ElementDiameter[i], unit), unit);
        e.position = InUnit(static_cast<double>(design.ElementSpacing[i]) - reflectorM + request.overhangM, unit);
        CutListMaterial& rod = material[design.ElementDiameter[i]];
        rod.diameter = e.diameter;
        if (i == 2) {
            const double halfM = (static_cast<double>(cutM) - request.feedGapM) / 2.0;
            if (!(halfM > 0.0)) {
                out.status = RunResult::Fail("The feed gap leaves nothing of the driven element: it must be shorter than " +
                                             CutLengthText(cutM, unit, false) + " " + UnitSymbol(unit) + ".");
                out.elements.clear();
                return out;
            }
            e.split = true;
            e.halfLength = InUnit(halfM, unit);
            rod.totalLength += 2.0 * e.halfLength;
            rod.pieces += 2;
        } else {
            rod.totalLength += e.cutLength;
            rod.pieces += 1;
        }
        out.elements.push_back(e);
    }
    const double runM = static_cast<double>(design.ElementSpacing[n]) - reflectorM;
    out.boomLength = InUnit(runM + 2.0 * request.overhangM, unit);
    for (auto [diameter, rod] : material) {
        // Sums of 0.1 mm steps pick up binary noise (5644.999999...).
        rod.totalLength = RoundForCutting(rod.totalLength, unit);
        out.material.push_back(rod);
    }
    out.overhang = InUnit(request.overhangM, unit);
    out.feedGap = InUnit(request.feedGapM, unit);
    out.boomCorrection = InUnit(request.boomCorrectionM, unit);
    out.boomDiameter = RoundDiameter(MetresToUnit(request.boomDiameterM, unit), unit);
    out.boomMethod = request.boomMethod;
    return out;
}

}  // namespace elemira
