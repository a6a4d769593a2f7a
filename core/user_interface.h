#pragma once
// The one seam through which commands talk to the user. The desktop program
// implements it with Qt dialogs, the tests with scripted answers, and the
// command-line tool from its flags. Commands never touch widgets directly.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace elemira {


enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

inline constexpr const char* kDefaultTitle = "Elemira Version 5.0";

// Description of one standard open or save dialog.
struct FileDialogSpec {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    // (description, pattern) pairs; the first is preselected.
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultExtension;  // with the dot (".yag"), or "" for none
    std::string initialDirectory;
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool mustExist = false;        // open: refuse a name that does not exist
    // A save dialog whose filters stand for different formats: the
    // extension each filter adds to a name typed without one, in the order
    // of the filters ("" adds none). Empty: defaultExtension for every one.
    std::vector<std::string> filterExtensions;
};

// A file chosen in a dialog, with the filter in force when it was chosen:
// its index in FileDialogSpec::filters, -1 when not known.
struct ChosenFile {
    std::string path;
    int filter = -1;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Modal message box. With Ok buttons the answer is always Ok.
    virtual MessageAnswer Message(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                                  const std::string& title = kDefaultTitle) = 0;

    // Modal input box; Cancel gives "".
    virtual std::string Input(const std::string& prompt, const std::string& title,
                              const std::string& proposed) = 0;

    // Standard file dialog; "" on Cancel, close or any dialog error.
    virtual std::string ChooseFile(const FileDialogSpec& spec) = 0;
    // The same dialog, telling also which filter was chosen; a front end
    // without filters answers -1 for it.
    virtual ChosenFile ChooseFileWithFilter(const FileDialogSpec& spec) { return {ChooseFile(spec), -1}; }

    // Keeps windows alive during a long wait (engine runs, optimiser loops).
    virtual void ProcessEvents() = 0;

    // Hourglass pointer on or off.
    virtual void SetBusy(bool busy) = 0;

    // Rebuild every text of the main window from the records. Commands call
    // it where they are done; front ends without a main window ignore it.
    virtual void RefreshMainWindow() {}

    // Put a text on the clipboard (text report).
    virtual void SetClipboardText(const std::string& text) { (void)text; }

    // While the NEC-2 engine runs: show the wait window with "Give Up" when
    // giveUp is set; EndEngineWait closes it.
    virtual void BeginEngineWait(std::function<void()> giveUp) { (void)giveUp; }
    virtual void EndEngineWait() {}

    // How far the engine's work has got: `done` of `total` (the frequencies
    // of a sweep, the runs of a series). Shown as a bar in the wait window,
    // as a line by a terminal; total is at least 1, done at most total.
    virtual void EngineProgress(int done, int total) {
        (void)done;
        (void)total;
    }
    // The wait window's line while a series of runs goes on ("run 4 of 15,
    // 11 segments"); "" gives back its own.
    virtual void EngineWaitText(const std::string& text) { (void)text; }

    // A long calculation of the program's own (many Classic runs): a modal
    // window with the text, a bar and "Cancel", which calls cancel. The
    // calculation calls ProcessEvents between its steps so the button is
    // heard. WorkProgress moves the bar; EndWork closes the window.
    virtual void BeginWork(const std::string& text, std::function<void()> cancel) {
        (void)text;
        (void)cancel;
    }
    virtual void WorkProgress(int done, int total) {
        (void)done;
        (void)total;
    }
    virtual void EndWork() {}
};

}  // namespace elemira
