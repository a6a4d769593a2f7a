#pragma once
// The desktop program's UserInterface: Qt message boxes, input boxes and file
// dialogs, owned by the main window.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/user_interface.h"
#include "ui/wait_term.h"

namespace elemira {

class QtUserInterface : public UserInterface {
public:
    explicit QtUserInterface(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    MessageAnswer Message(const std::string& text, MessageButtons buttons,
                          const std::string& title) override;
    std::string Input(const std::string& prompt, const std::string& title,
                      const std::string& proposed) override;
    std::string ChooseFile(const FileDialogSpec& spec) override;
    // The save dialog of several formats adds the chosen filter's extension.
    ChosenFile ChooseFileWithFilter(const FileDialogSpec& spec) override;
    void ProcessEvents() override;
    void SetBusy(bool busy) override;
    // Calls onRefresh; while busy, also paints the window at once (user input
    // stays queued), so a search shows each trial.
    void RefreshMainWindow() override;
    void SetClipboardText(const std::string& text) override;
    void BeginEngineWait(std::function<void()> giveUp) override;
    void EndEngineWait() override;
    void EngineProgress(int done, int total) override;
    void EngineWaitText(const std::string& text) override;
    // The work window: WaitTerm with "Cancel", modal while it is shown.
    void BeginWork(const std::string& text, std::function<void()> cancel) override;
    void WorkProgress(int done, int total) override;
    void EndWork() override;

    // The main window installs its refresh here.
    std::function<void()> onRefresh;

private:
    QPointer<QWidget> owner_;
    bool busy_ = false;
    QPointer<WaitTermWindow> waitTerm_;
    QPointer<WaitTermWindow> work_;
};

// Filter text of a Qt file dialog ("Yagi files (*.yag);;Text files (*.txt)").
QString QtFilterText(const FileDialogSpec& spec);

}  // namespace elemira
