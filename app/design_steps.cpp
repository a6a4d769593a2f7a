/*
 * Records and replays the undo steps of design commands. A ChangeStep shares the open counter in
 * ctx.steps with any step nested inside it, so only the outermost one snapshots the design and
 * series and, on closing, hands a DesignStep to the history. That happens only when values-only
 * copies of the design differ. UndoStep and RedoStep share PutBack, which restores one side of a
 * step but keeps the present file and unsaved mark. The name builders turn element numbers, search
 * variables, frequencies and match kinds into the texts the user sees.
 */
#include "app/design_steps.h"

#include <utility>

#include "core/design_state.h"
#include "core/element_names.h"
#include "core/number_text.h"

namespace elemira {

namespace {

// The design with what is not its values set alike.
Design ValuesOnly(Design d) {
    // The file, the unsaved mark and the results are blanked on both copies, so designs that
    // differ only in these compare equal; ResultEfficiency is zeroed here besides ClearResults.
    d.FilePath.clear();
    d.LastSaved.clear();
    d.Unsaved = false;
    ClearResults(d);
    d.ResultEfficiency = 0.0f;
    return d;
}

// A step changed the file when either FilePath or LastSaved differs between its two sides, as
// after an import that leaves the design with no file.
bool FileChanged(const DesignStep& step) {
    return step.before.FilePath != step.after.FilePath || step.before.LastSaved != step.after.LastSaved;
}

void PutBack(AppContext& ctx, const DesignStep& step, const Design& side, const std::optional<ResultSeries>& series) {
    Design restored = side;
    // Only a command that gave the design another file (an import makes a
    // new design of no file) takes the file back with it; a file saved
    // since belongs to the design whatever values are undone.
    if (!FileChanged(step)) {
        restored.FilePath = ctx.design.FilePath;
        restored.LastSaved = ctx.design.LastSaved;
    }
    // The unsaved mark is always the present one, whichever side is put back.
    restored.Unsaved = ctx.design.Unsaved;
    // A step recorded under one gain display and undone under another puts the design back without
    // results.
    if (step.gainDisplay != ctx.options.GainDisplay) ClearResults(restored);
    ctx.design = std::move(restored);
    // An empty optional means the step left the series alone, so the present series stays.
    if (series) ctx.series = *series;
}

}  // namespace

ChangeStep::ChangeStep(AppContext& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {
    // Post-increment: the first step opened sees 0 and becomes outermost; a step opened inside it
    // sees 1 or more.
    outermost_ = ctx_.steps.open++ == 0;
    // Nested steps and steps without a history take no snapshot, so before_ stays empty and the
    // destructor records nothing.
    if (!outermost_ || ctx_.steps.history == nullptr) return;
    before_ = ctx_.design;
    seriesBefore_ = ctx_.series;
}

ChangeStep::~ChangeStep() {
    // The counter drops for every step, nested or not, so it is back at 0 once the outermost
    // closes.
    --ctx_.steps.open;
    if (!outermost_ || !before_ || ctx_.steps.history == nullptr) return;
    // A command that changed only results, the file or the unsaved mark leaves no step.
    if (!DesignValuesDiffer(*before_, ctx_.design)) return;
    DesignStep step;
    step.name = std::move(name_);
    step.before = std::move(*before_);
    step.after = ctx_.design;
    // Both series sides are stored or neither, matching what PutBack expects.
    if (!(*seriesBefore_ == ctx_.series)) {
        step.seriesBefore = std::move(seriesBefore_);
        step.seriesAfter = ctx_.series;
    }
    step.gainDisplay = ctx_.options.GainDisplay;
    ctx_.steps.history->Record(std::move(step));
}

bool DesignValuesDiffer(const Design& a, const Design& b) { return !(ValuesOnly(a) == ValuesOnly(b)); }

void UndoStep(AppContext& ctx, const DesignStep& step) {
    PutBack(ctx, step, step.before, step.seriesBefore);
}

void RedoStep(AppContext& ctx, const DesignStep& step) {
    PutBack(ctx, step, step.after, step.seriesAfter);
}

void ForgetSteps(AppContext& ctx) {
    if (ctx.steps.history != nullptr) ctx.steps.history->Forget();
}

namespace {

std::string ElementWords(int element) {
    if (element == 1) return "reflector";
    if (element == 2) return "driven element";
    return "element " + ElementName(element);
}

}  // namespace

std::string ElementStepName(const char* verb, int element) { return std::string(verb) + " " + ElementWords(element); }

std::string OptimiseStepName(const char* what, const SearchVariable& variable) {
    std::string name = ElementWords(variable.element);
    // rfind at 0 tests for the prefix and the erase drops its 8 characters; element 1 and its
    // Length with what "gain" stay "Optimise gain: reflector length".
    if (name.rfind("element ", 0) == 0) name.erase(0, 8);
    return std::string("Optimise ") + what + ": " + name +
           (variable.dimension == VariedDimension::Spacing ? " spacing" : " length");
}

std::string ScaleStepName(float frequencyMHz) { return "Scale to " + TrimmedNumberText(frequencyMHz) + " MHz"; }

std::string MatchStepName(MatchKind kind) {
    switch (kind) {
    case MatchKind::Capacitor: return "Match: discrete C";
    case MatchKind::Inductor: return "Match: discrete L";
    case MatchKind::Hairpin: return "Match: hairpin";
    case MatchKind::Folded: return "Match: folded dipole";
    case MatchKind::Tee: return "Match: tee";
    case MatchKind::Gamma: return "Match: gamma";
    case MatchKind::Omega: return "Match: omega";
    case MatchKind::Direct: return "Match: direct connection";
    case MatchKind::TeeNoC: return "Match: tee without C";
    case MatchKind::GammaNoC: return "Match: gamma without C";
    }
    // Reached only by a kind value outside the listed cases.
    return "Match";
}

}  // namespace elemira
