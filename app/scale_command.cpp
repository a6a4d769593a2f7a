#include "app/scale_command.h"

#include <optional>
#include <utility>

#include "app/ask_number.h"
#include "app/basic_calculation.h"
#include "app/design_steps.h"
#include "core/design_state.h"
#include "match/match_refit.h"
#include "tools/scaling.h"

namespace elemira {

namespace {
constexpr const char* kScaleTitle = "SCALE PARAMETERS";
}  // namespace

bool ScaleDesign(AppContext& ctx, UserInterface& ui) {
    Design& d = ctx.design;
    if (d.ElementCount <= 1) {
        ui.Message(kInsufficientData);
        return false;
    }

    const std::optional<float> frequencyMHz = AskNumber(ui, "NEW FREQUENCY  (MHz) : ", kScaleTitle, d.FrequencyMHz);
    if (!frequencyMHz) return false;
    // A typed 0, a negative number or a text without a number: the user
    // meant something, so say why nothing happened.
    if (!(*frequencyMHz > 0.0f)) {
        ui.Message("Scaling refused: the new frequency must be a number above 0 MHz. The design is unchanged.");
        return false;
    }
    const std::optional<float> diameterM = AskNumber(ui, "NEW ELEMENT DIAM.(M) : ", kScaleTitle, d.ScaleDiameter);
    if (!diameterM) return false;
    if (!(*diameterM > 0.0f)) {
        ui.Message("Scaling refused: the new element diameter must be a number above 0 m. The design is unchanged.");
        return false;
    }

    ScaleOutcome outcome = ScaledDesign(d, ScaleRequest{*frequencyMHz, *diameterM, ctx.options.ScalingMethod});
    if (!outcome.ok) {
        ui.Message(outcome.message);
        return false;
    }
    ChangeStep step(ctx, ScaleStepName(*frequencyMHz));
    const float oldFrequencyMHz = d.FrequencyMHz;
    d = std::move(outcome.design);
    // The results describe the beam at the old frequency: they go before the
    // new ones come, so a failed recalculation leaves none rather than
    // wrong ones.
    ClearResults(d);
    BasicCalculation(ctx, ui);
    // The match's arm length and capacitors were worked out for the old
    // beam: designed again for the new one, or cleared with the reason.
    const MatchRefit refit = RefitMatchAfterScaling(d, oldFrequencyMHz);
    if (!refit.message.empty()) ui.Message(refit.message);
    ui.RefreshMainWindow();
    return true;
}

}  // namespace elemira
