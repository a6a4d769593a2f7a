#pragma once
// A UserInterface for tests: answers come from queues set up by the test, and
// everything the program showed or asked is recorded. An empty queue answers
// like a user pressing Cancel (or No), which also ends dialog loops.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/user_interface.h"

namespace elemira::testing {

class ScriptedUi : public UserInterface {
public:
    // Queued answers.
    std::deque<MessageAnswer> messageAnswers;  // for OkCancel and YesNo boxes
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    // The filter chosen with each file answer (index into the filters); an
    // empty queue answers -1, a filter not known.
    std::deque<int> filterAnswers;

    // What the program did.
    struct ShownMessage {
        std::string text;
        MessageButtons buttons;
        std::string title;
    };
    std::vector<ShownMessage> messages;
    struct AskedInput {
        std::string prompt;
        std::string title;
        std::string proposed;
    };
    std::vector<AskedInput> inputs;
    std::vector<FileDialogSpec> fileDialogs;
    std::vector<std::string> clipboardTexts;
    int refreshCount = 0;
    int processEventsCount = 0;
    int engineWaits = 0;
    std::vector<std::pair<int, int>> progress;  // (done, total) as reported
    std::vector<std::string> waitTexts;
    bool busy = false;

    // Called from ProcessEvents, e.g. to press "Give Up" during an engine run.
    std::function<void()> onProcessEvents;
    std::function<void()> giveUp;  // set while an engine wait is shown

    MessageAnswer Message(const std::string& text, MessageButtons buttons,
                          const std::string& title) override;
    std::string Input(const std::string& prompt, const std::string& title,
                      const std::string& proposed) override;
    std::string ChooseFile(const FileDialogSpec& spec) override;
    ChosenFile ChooseFileWithFilter(const FileDialogSpec& spec) override;
    void ProcessEvents() override;
    void SetBusy(bool on) override { busy = on; }
    void RefreshMainWindow() override { ++refreshCount; }
    void SetClipboardText(const std::string& text) override { clipboardTexts.push_back(text); }
    void BeginEngineWait(std::function<void()> giveUpAction) override;
    void EndEngineWait() override { giveUp = nullptr; }
    void EngineProgress(int done, int total) override { progress.emplace_back(done, total); }
    void EngineWaitText(const std::string& text) override { waitTexts.push_back(text); }
    // A long calculation of the program's own: its window, bar and Cancel.
    int works = 0;
    std::vector<std::string> workTexts;
    std::vector<std::pair<int, int>> workProgress;
    std::function<void()> cancelWork;  // set while the work window is shown
    void BeginWork(const std::string& text, std::function<void()> cancel) override {
        ++works;
        workTexts.push_back(text);
        cancelWork = std::move(cancel);
    }
    void WorkProgress(int done, int total) override { workProgress.emplace_back(done, total); }
    void EndWork() override { cancelWork = nullptr; }

    // Texts of all messages, in order.
    std::vector<std::string> MessageTexts() const;
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
};

}  // namespace elemira::testing
