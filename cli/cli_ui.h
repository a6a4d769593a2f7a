#pragma once
// Non-interactive UserInterface of elemira-cli: messages go to stderr, and a
// message box counts as a reported failure (the exit status becomes 1) unless
// the command says it is only information. Input boxes and file dialogs are
// answered from queues the command fills from its flags; an empty queue
// answers like Cancel.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/user_interface.h"
#include "nec/engine_state.h"

namespace elemira::cli {

class CliUi : public UserInterface {
public:
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    std::deque<MessageAnswer> messageAnswers;
    bool failed = false;
    // Every message shown, in order (also written to stderr).
    std::vector<std::string> shownMessages;
    bool messagesAreFailures = true;
    // A flag's value was not one the flag takes: the run ends with exit 2
    // (a usage error), not 1.
    bool usageError = false;

    MessageAnswer Message(const std::string& text, MessageButtons buttons,
                          const std::string& title) override;
    std::string Input(const std::string& prompt, const std::string& title,
                      const std::string& proposed) override;
    std::string ChooseFile(const FileDialogSpec& spec) override;
    // A NEC-2 run still going at the deadline is ended, as Give Up ends it;
    // timedOutSeconds then says after how long.
    EngineRunState* engine = nullptr;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    double timeoutSeconds = 0.0;
    bool timedOut = false;

    void ProcessEvents() override;
    void SetBusy(bool) override {}

    // A long NEC-2 run tells how far it is on one line of stderr, rewritten
    // in place, when stderr is a terminal; a script reading stderr sees
    // only the messages.
    bool progressToTerminal = false;
    void EngineProgress(int done, int total) override;
    void EngineWaitText(const std::string& text) override { waitText_ = text; }

    CliUi();
    ~CliUi() override;
    CliUi(const CliUi&) = delete;
    CliUi& operator=(const CliUi&) = delete;

private:
    void EndProgressLine();
    std::string waitText_;
    bool progressLineOpen_ = false;
};

}  // namespace elemira::cli
