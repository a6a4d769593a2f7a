#include "app/compare_design.h"

#include <filesystem>
#include <utility>

#include "app/match_commands.h"
#include "app/plot_commands.h"
#include "core/design_state.h"
#include "core/number_text.h"
#include "core/round_trip_text.h"
#include "files/design_file.h"
#include "match/match_types.h"

namespace elemira {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The other design's run answers its own range prompts with the range the
// held design was computed over, and says of each message which design it
// is about; everything else goes to the user as it would.
class ComparisonUi : public UserInterface {
public:
    ComparisonUi(UserInterface& ui, const ResultSeries& range, std::string name)
        : ui_(ui), from_(RoundTripText(range.RangeFromMHz)), to_(RoundTripText(range.RangeToMHz)),
          name_(std::move(name)) {}

    MessageAnswer Message(const std::string& text, MessageButtons buttons, const std::string& title) override {
        return ui_.Message("Compared design " + name_ + ":\n" + text, buttons, title);
    }
    std::string Input(const std::string& prompt, const std::string&, const std::string&) override {
        if (prompt.rfind("FREQUENCY FROM", 0) == 0) return from_;
        if (prompt.rfind("FREQUENCY TO", 0) == 0) return to_;
        return "";  // nothing else is asked again
    }
    std::string ChooseFile(const FileDialogSpec&) override { return ""; }
    void ProcessEvents() override { ui_.ProcessEvents(); }
    void SetBusy(bool busy) override { ui_.SetBusy(busy); }
    void BeginEngineWait(std::function<void()> giveUp) override { ui_.BeginEngineWait(std::move(giveUp)); }
    void EndEngineWait() override { ui_.EndEngineWait(); }
    void EngineProgress(int done, int total) override { ui_.EngineProgress(done, total); }
    void EngineWaitText(const std::string& text) override { ui_.EngineWaitText(text); }

private:
    UserInterface& ui_;
    std::string from_, to_, name_;
};

// Nothing is drawn for the other design: its series are taken afterwards.
class NoPlot : public PlotPresenter {
public:
    void ShowPlot(PlotKind, AppContext&) override {}
};

// The held design's network, designed again for the other design from the
// same inputs; or the same feed line connected directly. False when the
// network cannot be designed for it (the message was shown).
bool DesignSameMatch(AppContext& scratch, UserInterface& ui, const Design& held) {
    Design& d = scratch.design;
    d.LineImpedance = held.LineImpedance;
    d.StepUpRatio = held.StepUpRatio;
    d.MatchSectionZ0 = held.MatchSectionZ0;
    d.MatchParam2 = held.MatchParam2;
    d.MatchParam3 = held.MatchParam3;
    d.MatchParam5 = held.MatchParam5;
    d.MatchType.clear();
    const std::optional<MatchKind> kind = MatchKindOfStoredType(held.MatchType);
    if (!kind || *kind == MatchKind::Direct) return true;  // the overall run connects the line itself
    return DesignMatch(scratch, ui, *kind).Succeeded();
}

}  // namespace

ComparedDesignFile ReadComparedDesign(const std::string& path) {
    ComparedDesignFile out;
    Design design = StartUpDesign();
    const DesignReadResult result = ReadDesignFile(path, design);
    if (!result.Ok()) {
        out.message = "Cannot read the design file " + path + ": " + result.problem;
        return out;
    }
    design.FilePath = path;
    design.Unsaved = false;
    design.ScaleDiameter = design.ElementDiameter[2];
    out.design = std::move(design);
    return out;
}

ComparedRun RunForComparison(const AppContext& ctx, UserInterface& ui, PlotKind kind, const Design& other) {
    AppContext scratch = ctx;
    scratch.steps = StepLog{};  // the other design's runs are no change of the held one
    scratch.design = other;
    ComparisonUi otherUi(ui, ctx.series, FileName(other.FilePath));
    NoPlot noPlot;
    ComparedRun run;
    switch (kind) {
    case PlotKind::Polar:
    case PlotKind::Linear: run.ok = CalculatePattern(scratch, otherUi, noPlot); break;
    case PlotKind::Sweep:
    case PlotKind::Smith: run.ok = CalculateSweep(scratch, otherUi, noPlot); break;
    case PlotKind::Overall:
        run.ok = DesignSameMatch(scratch, otherUi, ctx.design) && CalculateOverall(scratch, otherUi, noPlot);
        break;
    }
    run.design = std::move(scratch.design);
    run.series = scratch.series;
    return run;
}

std::string ComparedDesignLabel(const Design& other) {
    const std::string file = FileName(other.FilePath);
    return file.empty() ? other.Title : other.Title + " (" + file + ")";
}

}  // namespace elemira
