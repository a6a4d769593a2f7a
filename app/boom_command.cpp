#include "app/boom_command.h"

#include "app/design_steps.h"
#include "core/number_text.h"
#include "tools/boom_correction.h"

namespace elemira {

void SetBoomCorrection(AppContext& ctx, UserInterface& ui) {
    ChangeStep step(ctx, "Boom correction");
    Design& d = ctx.design;
    const float proposalM = ProposedBoomDiameter(d);
    const std::string answer =
        ui.Input("BOOM DIAM. (METERS, 0 = No Boom) : ", "CONDUCTING BOOM CORRECTION", FormatMask(proposalM, "0.####"));
    // Cancel, an empty answer and a text without a number all read as 0: no boom.
    const float boomM = static_cast<float>(LeadingNumber(answer));
    // A negative diameter would shorten every shown element and print a
    // negative boom: no boom is made that way, so it is refused.
    if (boomM < 0.0f) {
        ui.Message("The boom diameter must be 0 (no boom) or a number of metres above 0. The boom correction is "
                   "unchanged.");
        return;
    }
    const BoomCorrection correction =
        ComputeBoomCorrection(BoomCorrectionInput{boomM, d.FrequencyMHz, ctx.options.BoomCorrectionMethod});
    if (!correction.ok) {
        ui.Message(correction.message + " The boom correction is unchanged.");
        return;
    }
    d.BoomDiameter = correction.BoomDiameter;
    d.BoomCorrectionFactor = correction.BoomCorrectionFactor;
    d.Unsaved = true;
    ui.RefreshMainWindow();
}

}  // namespace elemira
