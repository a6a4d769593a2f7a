#include "support/scripted_ui.h"

namespace elemira::testing {

MessageAnswer ScriptedUi::Message(const std::string& text, MessageButtons buttons, const std::string& title) {
    messages.push_back({text, buttons, title});
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (!messageAnswers.empty()) {
        MessageAnswer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

std::string ScriptedUi::Input(const std::string& prompt, const std::string& title, const std::string& proposed) {
    inputs.push_back({prompt, title, proposed});
    if (inputAnswers.empty()) return {};
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::string ScriptedUi::ChooseFile(const FileDialogSpec& spec) {
    fileDialogs.push_back(spec);
    if (fileAnswers.empty()) return {};
    std::string a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

ChosenFile ScriptedUi::ChooseFileWithFilter(const FileDialogSpec& spec) {
    ChosenFile chosen{ChooseFile(spec), -1};
    if (!filterAnswers.empty()) {
        chosen.filter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return chosen;
}

void ScriptedUi::ProcessEvents() {
    ++processEventsCount;
    if (onProcessEvents) onProcessEvents();
}

void ScriptedUi::BeginEngineWait(std::function<void()> giveUpAction) {
    ++engineWaits;
    giveUp = std::move(giveUpAction);
}

std::vector<std::string> ScriptedUi::MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

}  // namespace elemira::testing
