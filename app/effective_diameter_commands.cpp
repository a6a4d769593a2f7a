#include "app/effective_diameter_commands.h"

#include <optional>

#include "app/ask_number.h"
#include "app/design_steps.h"
#include "tools/effective_diameter.h"

namespace elemira {

namespace {

constexpr float kProposedSideM = 0.001f;

// An answer the calculators can use: a number above 0. Cancel gives 0,
// which they refuse like any other answer not above 0.
float Answer(const std::optional<float>& value) { return value.value_or(0.0f); }

bool Usable(const std::optional<float>& value) { return value && *value > 0.0f; }

void Keep(AppContext& ctx, UserInterface& ui, const EffectiveDiameter& result) {
    ctx.design.ScaleDiameter = result.diameterM;
    if (result.ok) ui.Message(result.message);
    ui.RefreshMainWindow();
}

// Both cross-sections are asked the same way; the second prompt is not shown
// once the first has taken the fallback.
template <EffectiveDiameter (*Calculator)(const CrossSection&)>
void CrossSectionEquivalent(AppContext& ctx, UserInterface& ui, const char* title) {
    CrossSection section;
    section.fallbackDiameterM = ctx.design.ElementDiameter[2];
    const std::optional<float> a = AskNumber(ui, "SHORT SIDE  (M) : ", title, kProposedSideM);
    section.sideAM = Answer(a);
    if (Usable(a)) section.sideBM = Answer(AskNumber(ui, "LONG SIDE   (M) : ", title, kProposedSideM));
    Keep(ctx, ui, Calculator(section));
}

}  // namespace

void RectangleEquivalent(AppContext& ctx, UserInterface& ui) {
    ChangeStep step(ctx, "Effective diameter: rectangular");
    CrossSectionEquivalent<RectangleEffectiveDiameter>(ctx, ui, "RECTANGLE EQUIVALENCE ");
}

void LShapeEquivalent(AppContext& ctx, UserInterface& ui) {
    ChangeStep step(ctx, "Effective diameter: L-shaped");
    CrossSectionEquivalent<LShapeEffectiveDiameter>(ctx, ui, "L SHAPE EQUIVALENCE ");
}

void FoldedEquivalent(AppContext& ctx, UserInterface& ui) {
    constexpr const char* kTitle = "FOLDED DIPOLE TYPE EQUIVALENCE ";
    ChangeStep step(ctx, "Effective diameter: folded");
    Design& d = ctx.design;
    const FoldedElement proposal = FoldedEffectiveDefaults(d);
    FoldedElement folded;
    folded.fallbackDiameterM = proposal.fallbackDiameterM;

    const std::optional<float> element = AskNumber(ui, "ELEMENT DIAM  (M) : ", kTitle, proposal.elementDiameterM);
    folded.elementDiameterM = Answer(element);
    if (Usable(element)) {
        // The proposals are kept in the match fields as they are offered,
        // so the next use offers them again even after a Cancel.
        d.MatchParam3 = proposal.armDiameterM;
        const std::optional<float> arm = AskNumber(ui, "ARM DIAM.     (M) : ", kTitle, d.MatchParam3);
        folded.armDiameterM = Answer(arm);
        if (Usable(arm)) {
            d.MatchParam2 = proposal.armSpacingM;
            folded.armSpacingM = Answer(AskNumber(ui, "ARM SPACING   (M) : ", kTitle, d.MatchParam2));
        }
    }
    Keep(ctx, ui, FoldedEffectiveDiameter(folded));
}

}  // namespace elemira
