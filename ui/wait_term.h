#pragma once
// "WaitTerm": the small window shown while the NEC-2 engine runs, with the
// "Give Up" button that kills a slow run. It is not modal: the main window
// stays usable, and the runner closes it when the engine has ended.

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace elemira {

class WaitTermWindow : public QDialog {
    Q_OBJECT
public:
    WaitTermWindow(QWidget* owner, std::function<void()> giveUp);

    // Closes the window at the end of a run (it deletes itself).
    void Finish();

    // How far the run has got: the bar fills to done of total and says so
    // ("12 of 51"). Until the first call it only shows that work goes on.
    void SetProgress(int done, int total);
    // The line above the bar; "" gives back "Working Please Wait.......".
    void SetText(const QString& text);

    QLabel* Label1 = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* Command1 = nullptr;

public slots:
    // "Give Up" (also the Escape key): ends the engine, then the window.
    void Command1_Click();

protected:
    void reject() override;  // Escape
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> giveUp_;
    bool closing_ = false;
};

// Shows the window centred on the screen, without making it modal. The
// caller keeps a QPointer to it and calls Finish() when the run has ended;
// after "Give Up" the window has already closed itself.
WaitTermWindow* ShowWaitTerm(QWidget* owner, std::function<void()> giveUp);

// The same window for a long calculation of the program's own: the text
// above the bar, the button reads "Cancel" and calls cancel, and the window
// is application-modal, so nothing else can change the design meanwhile.
WaitTermWindow* ShowWorkWindow(QWidget* owner, const QString& text, std::function<void()> cancel);

}  // namespace elemira
