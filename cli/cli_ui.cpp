#include "cli/cli_ui.h"

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "nec/engine_runner.h"

namespace elemira::cli {

CliUi::CliUi() : progressToTerminal(isatty(STDERR_FILENO) == 1) {}

CliUi::~CliUi() { EndProgressLine(); }

void CliUi::EngineProgress(int done, int total) {
    if (!progressToTerminal) return;
    // "\r" back to the line's start, ESC [K clears what a longer line left.
    std::cerr << '\r'
              << (waitText_.empty() ? "NEC-2: " + std::to_string(done) + " of " + std::to_string(total) + " frequencies"
                                    : waitText_)
              << "\033[K" << std::flush;
    progressLineOpen_ = true;
    if (done >= total) EndProgressLine();
}

void CliUi::EndProgressLine() {
    if (!progressLineOpen_) return;
    std::cerr << '\n' << std::flush;
    progressLineOpen_ = false;
}

void CliUi::ProcessEvents() {
    if (engine == nullptr || !deadline || timedOut || std::chrono::steady_clock::now() < *deadline) return;
    timedOut = true;
    std::cerr << "elemira-cli: the NEC-2 run took longer than " << timeoutSeconds << " seconds and was ended\n";
    GiveUpNecEngine(*engine, *this);
}

MessageAnswer CliUi::Message(const std::string& text, MessageButtons buttons, const std::string&) {
    EndProgressLine();
    std::cerr << text << '\n';
    shownMessages.push_back(text);
    if (messagesAreFailures) failed = true;
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (!messageAnswers.empty()) {
        MessageAnswer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

std::string CliUi::Input(const std::string&, const std::string&, const std::string&) {
    if (inputAnswers.empty()) return {};
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::string CliUi::ChooseFile(const FileDialogSpec&) {
    if (fileAnswers.empty()) return {};
    std::string a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

}  // namespace elemira::cli
