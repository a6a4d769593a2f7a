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

#include "core/user_interface.h"
#include "nec/engine_state.h"

namespace elemira::cli {

class CliUi : public UserInterface {
public:
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    std::deque<MessageAnswer> messageAnswers;
    bool failed = false;
    bool messagesAreFailures = true;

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
};

}  // namespace elemira::cli
