#pragma once
// What the optimisers and the driven-element resonance share around the one
// search (optimise/one_dimension_search.h): the trial that moves one
// dimension of the design and recalculates it, with its failure kept for one
// message instead of shown at once, the main window showing every trial
// under the busy pointer, and the texts of an early end.

#include <functional>
#include <string>
#include <vector>

#include "app/context.h"
#include "core/user_interface.h"
#include "optimise/one_dimension_search.h"
#include "optimise/varied_dimension.h"

namespace elemira {

// The user interface a trial runs under: everything goes to the real one
// (the refresh, the engine's progress) except messages, which are kept, so a
// failing trial is told once, by the search's caller, not once per trial.
// The engine's wait window opens with the first run and stays open from one
// run to the next, until the TrialUi is closed (CloseWait, or its end): the
// user sees one window for a whole search, and its Give Up ends the run in
// progress and marks the search stopped. A search holds the busy pointer
// (HoldBusyPointer): a run's end then leaves it on, and the search turns it
// off when it ends.
class TrialUi : public UserInterface {
public:
    explicit TrialUi(UserInterface& real) : real_(real) {}
    ~TrialUi() override { CloseWait(); }
    TrialUi(const TrialUi&) = delete;
    TrialUi& operator=(const TrialUi&) = delete;

    MessageAnswer Message(const std::string& text, MessageButtons buttons, const std::string& title) override;
    std::string Input(const std::string& prompt, const std::string& title, const std::string& proposed) override {
        return real_.Input(prompt, title, proposed);
    }
    std::string ChooseFile(const FileDialogSpec& spec) override { return real_.ChooseFile(spec); }
    void ProcessEvents() override { real_.ProcessEvents(); }
    void SetBusy(bool busy) override {
        if (busy || !holdBusy_) real_.SetBusy(busy);
    }
    void HoldBusyPointer() { holdBusy_ = true; }
    void RefreshMainWindow() override { real_.RefreshMainWindow(); }
    void SetClipboardText(const std::string& text) override { real_.SetClipboardText(text); }
    // Opens the real wait window the first time; later runs only hand in
    // their own Give Up.
    void BeginEngineWait(std::function<void()> giveUp) override;
    // The run has ended: nothing is left for Give Up to kill, but the
    // window stays for the next run.
    void EndEngineWait() override { giveUp_ = nullptr; }
    void EngineProgress(int done, int total) override { real_.EngineProgress(done, total); }
    void EngineWaitText(const std::string& text) override { real_.EngineWaitText(text); }

    // Closes the wait window, when one was opened.
    void CloseWait();
    // Give Up was pressed in the wait window.
    bool StopRequested() const { return stopRequested_; }

    // The first message kept since the last call ("" when none), and forgets
    // them all.
    std::string TakeMessage();

private:
    UserInterface& real_;
    std::vector<std::string> kept_;
    bool holdBusy_ = false;
    bool waitOpen_ = false;
    bool stopRequested_ = false;
    std::function<void()> giveUp_;  // the run in progress, if any
};

// The recalculation of BasicCalculation for one trial: ClassicCalculate or
// NecBasicRun as Options::BasicEngine says, messages kept in ui. Value (the
// number itself unused) when the design's results are fresh, Failed with the
// message the user would have seen, Stopped when the user gave up the NEC-2
// run. A Classic result below the reliable input resistance
// (core/result_reliability.h) fails the trial: its gain runs away, and a
// search would walk into it. An engine code other than 0 or 1 fails the
// trial (a search on results that never change would only walk to its step
// limit).
TrialOutcome BasicTrialRun(AppContext& ctx, TrialUi& ui);

// Evaluates one trial after its dimension is set: a calculation and the
// value read from its results.
using TrialEvaluation = std::function<TrialOutcome(TrialUi& ui)>;

// The search on `variable` from its present value. Each trial refuses a
// value out of bounds (TrialBoundsProblem) as a failed trial, else sets the
// dimension and evaluates; the main window is refreshed after every trial
// and the busy pointer shows throughout. At the end the dimension is where
// the closing trial left it, the main window refreshed, Unsaved set (unless
// the first trial failed or was stopped, which leaves the dimension as it
// was) and the pointer normal. Give Up in the wait window of a NEC-2 trial
// stops the search at once: the design and the result series go back to
// those of the best trial, with no further run. No message is shown: the
// record's failure is the caller's.
SearchRecord SearchDimension(AppContext& ctx, UserInterface& ui, const SearchVariable& variable,
                             const TrialEvaluation& evaluate);

// The line a closing message adds for an early end: "" after a parabolic
// finish.
std::string EarlyEndNote(SearchEnd end);

// The message ResonateDriven shows at the step limit.
std::string StepLimitMessage();

}  // namespace elemira
