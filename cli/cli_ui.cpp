#include "cli/cli_ui.h"

#include <iostream>

#include "nec/engine_runner.h"

namespace elemira::cli {

void CliUi::ProcessEvents() {
    if (engine == nullptr || !deadline || timedOut || std::chrono::steady_clock::now() < *deadline) return;
    timedOut = true;
    std::cerr << "elemira-cli: the NEC-2 run took longer than " << timeoutSeconds << " seconds and was ended\n";
    GiveUpNecEngine(*engine, *this);
}

MessageAnswer CliUi::Message(const std::string& text, MessageButtons buttons, const std::string&) {
    std::cerr << text << '\n';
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
