#include "app/direct_match_command.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "app/basic_calculation.h"
#include "match/direct_match.h"

namespace elemira {

namespace {

// Passes everything through to the user and counts the messages, so the
// calculator knows whether the recalculation before it failed (a failure
// always shows its message).
class CountingUi : public UserInterface {
public:
    explicit CountingUi(UserInterface& inner) : inner_(inner) {}
    int messages = 0;

    MessageAnswer Message(const std::string& text, MessageButtons buttons, const std::string& title) override {
        ++messages;
        return inner_.Message(text, buttons, title);
    }
    std::string Input(const std::string& prompt, const std::string& title, const std::string& proposed) override {
        return inner_.Input(prompt, title, proposed);
    }
    std::string ChooseFile(const FileDialogSpec& spec) override { return inner_.ChooseFile(spec); }
    void ProcessEvents() override { inner_.ProcessEvents(); }
    void SetBusy(bool busy) override { inner_.SetBusy(busy); }
    void RefreshMainWindow() override { inner_.RefreshMainWindow(); }
    void SetClipboardText(const std::string& text) override { inner_.SetClipboardText(text); }
    void BeginEngineWait(std::function<void()> giveUp) override { inner_.BeginEngineWait(std::move(giveUp)); }
    void EndEngineWait() override { inner_.EndEngineWait(); }

private:
    UserInterface& inner_;
};

}  // namespace

DirectMatchOutcome CalcDirectMatch(AppContext& ctx, UserInterface& ui) {
    DirectMatchOutcome out;
    Design& d = ctx.design;
    if (d.ElementCount <= 1) {
        ui.Message(kInsufficientData);
        out.Reported = true;
        return out;
    }
    d.MatchType = "";
    const float z = d.LineImpedance;
    if (z <= 0.0f) return out;

    // A recalculation that failed has told the user why and left results that
    // do not belong to this design: nothing is designed from them.
    CountingUi counted(ui);
    BasicCalculation(ctx, counted);
    if (counted.messages > 0) {
        out.Reported = true;
        return out;
    }

    // Reflection coefficient of R + jX on a line of impedance Z.
    const std::optional<float> vswr = DirectConnectionVswr(d.ResultZinR, d.ResultZinX, z);
    if (!vswr) {
        ui.Message("The antenna has no input resistance, a direct connection gives no finite VSWR. Try different values");
        out.Reported = true;
        return out;
    }
    out.MatchStatus = *vswr;
    d.MatchType = "Direct Connection";
    ui.RefreshMainWindow();
    return out;
}

}  // namespace elemira
