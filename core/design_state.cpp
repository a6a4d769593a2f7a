/*
 * Builds the design's fresh states and checks the element spacings. SetEmptyDesignFields runs
 * ClearElementsTextsAndResults, which ends in ClearResults, and then sets index 0, the frequency
 * and the file markers; StartUpDesign adds the boom and efficiency defaults on top of that.
 * SpacingProblem and OverlapProblem only read the design and return a message. CheckSpacings shows
 * SpacingProblem's message through the UserInterface, and MayReplaceDesign asks the user only when
 * Unsaved is set.
 */
#include "core/design_state.h"

#include <algorithm>
#include <cmath>

#include "core/design.h"
#include "core/user_interface.h"

#include "core/number_text.h"
#include "core/user_interface.h"

namespace elemira {
namespace {

// Index 0 of the element arrays is not an element; these values only keep
// anything that reads it by mistake away from a zero length or diameter.
constexpr float kIndexZeroLength = 1.0f;
constexpr float kIndexZeroDiameter = 0.005f;

}  // namespace

void SetEmptyDesignFields(Design& d) {
    ClearElementsTextsAndResults(d);
    d.ElementLength[0] = kIndexZeroLength;
    d.ElementDiameter[0] = kIndexZeroDiameter;
    d.FrequencyMHz = kSpeedOfLight;
    d.LastSaved = "NEVER";
    d.FilePath = "NONE";
}

void ClearElementsTextsAndResults(Design& d) {
    // Starts at 1, so index 0 keeps whatever the caller set; SetEmptyDesignFields sets it
    // afterwards.
    for (int i = 1; i <= kMaxElements; ++i) {
        d.ElementLength[i] = 0.0f;
        d.ElementSpacing[i] = 0.0f;
        d.ElementDiameter[i] = 0.0f;
    }
    d.ElementCount = 0;
    d.Title = "NONE";
    d.Source = "NONE";
    d.Comments = "NONE";
    ClearResults(d);
}

void ClearBoomCorrection(Design& d) {
    d.BoomDiameter = 0.0f;
    d.BoomCorrectionFactor = 1.0f;
}

void ClearResults(Design& d) {
    d.ResultGain = 0.0f;
    d.ResultFB = 0.0f;
    d.ResultZinR = 0.0f;
    d.ResultZinX = 0.0f;
    d.ResultModel = "NONE";
    d.ResultSegments = "";
    d.ResultConductor = "";
}

bool MayReplaceDesign(const Design& design, UserInterface& ui) {
    if (!design.Unsaved) return true;
    // Any answer other than Ok keeps the design.
    return ui.Message("Data not saved, Do you wish to continue?", MessageButtons::OkCancel, kDefaultTitle) ==
           MessageAnswer::Ok;
}

Design StartUpDesign() {
    Design d;
    SetEmptyDesignFields(d);
    d.BoomDiameter = 0.0f;
    d.BoomCorrectionFactor = 1.0f;
    d.ResultEfficiency = 100.0f;
    d.Unsaved = false;
    return d;
}

std::optional<std::string> SpacingProblem(const Design& design) {
    // The clamp keeps i + 1 at or below 24; a count below 2 runs no pass and reports nothing.
    const int count = std::min<int>(design.ElementCount, kMaxElements);
    for (int i = 1; i < count; ++i) {
        const float here = design.ElementSpacing[i];
        const float next = design.ElementSpacing[i + 1];
        // Equality is tested first, so a tie names both elements: spacings 0, 0.5, 0.5 give
        // "Spacings 2 and 3 are the same", while 0, 0.6, 0.4 give "Spacing 3 is out of order".
        if (here == next)
            return " Spacings " + NumberText(i) + " and " + NumberText(i + 1) + " are the same, this is not allowed. !";
        if (here > next) return " Spacing " + NumberText(i + 1) + " is out of order, this is not allowed. !";
    }
    return std::nullopt;
}

std::optional<std::string> OverlapProblem(const Design& design) {
    const int count = std::min<int>(design.ElementCount, kMaxElements);
    // Every pair is tested, not just neighbours, and the test is done in double. Spacings 0 and
    // 0.004 with diameters of 0.01 each give apart 0.004 against radii 0.01, so elements 1 and 2
    // overlap.
    for (int i = 1; i <= count; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            const double apart = std::fabs(static_cast<double>(design.ElementSpacing[j]) - design.ElementSpacing[i]);
            const double radii = (static_cast<double>(design.ElementDiameter[i]) + design.ElementDiameter[j]) / 2;
            if (apart < radii)
                return "Elements " + TrimmedNumberText(i) + " and " + TrimmedNumberText(j) +
                       " overlap: their spacing is less than the sum of their radii.";
        }
    }
    return std::nullopt;
}

bool CheckSpacings(const Design& design, UserInterface& ui) {
    if (auto problem = SpacingProblem(design)) {
        // The answer is ignored; the caller only sees false.
        ui.Message(*problem, MessageButtons::Ok, kDefaultTitle);
        return false;
    }
    return true;
}

}  // namespace elemira
