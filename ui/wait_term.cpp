/*
 * Provides the small progress window for runs. One WaitTermWindow class serves both the modeless
 * engine wait (ShowWaitTerm) and the application-modal work window (ShowWorkWindow). Each is
 * created on the heap, centred on the owner's screen or else the primary screen, shown and
 * returned. Because of WA_DeleteOnClose it deletes itself once closed. The closing_ flag gates
 * every way out: Finish and the button set it before close(), closeEvent refuses any close that
 * did not come through them, and a second Finish or click does nothing.
 */
#include "ui/wait_term.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace elemira {

namespace {
constexpr const char* kWaitText = "Working Please Wait.......";
}  // namespace

WaitTermWindow::WaitTermWindow(QWidget* owner, std::function<void()> giveUp)
    : QDialog(owner), giveUp_(std::move(giveUp)) {
    setObjectName("WaitTerm");
    setWindowTitle("Elemira V5.0");
    // Caption only: no minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Once close() is called, Qt deletes the window. Callers must not delete it themselves and
    // should hold it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setCursor(Qt::WaitCursor);

    Label1 = new QLabel(kWaitText, this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    // A 0..0 range makes QProgressBar show a busy indicator instead of a percentage.
    Progress->setRange(0, 0);  // busy until the run tells how far it is
    Progress->setTextVisible(false);
    Command1 = new QPushButton("Give Up", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &WaitTermWindow::Command1_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Label1);
    layout->addWidget(Progress);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    // Wide enough for the longest line a series of runs shows, so the
    // window does not jump as the text changes.
    const QSize hint = sizeHint();
    // The sample text stands for the longest progress line, with 40 px added for margins. The
    // fixed width is the largest of the layout's hint, 220 and this width.
    const int textWidth = Label1->fontMetrics().horizontalAdvance("run 15 of 15, 33 segments") + 40;
    setFixedSize(std::max({hint.width(), 220, textWidth}), std::max(hint.height(), 80));
}

void WaitTermWindow::SetProgress(int done, int total) {
    // A total below 1 leaves the display as it was. A done value outside 0..total is clamped, so
    // SetProgress(60, 51) shows "51 of 51".
    if (total < 1) return;
    Progress->setRange(0, total);
    Progress->setValue(std::clamp(done, 0, total));
    // The text uses the clamped value read back from the bar, not the raw done.
    Progress->setFormat(QString("%1 of %2").arg(Progress->value()).arg(total));
    Progress->setTextVisible(true);
}

void WaitTermWindow::SetText(const QString& text) { Label1->setText(text.isEmpty() ? QString(kWaitText) : text); }

void WaitTermWindow::Finish() {
    // Setting closing_ before close() is what lets closeEvent accept this close.
    if (closing_) return;
    closing_ = true;
    close();
}

void WaitTermWindow::Command1_Click() {
    if (closing_) return;
    // The owner is asked to stop the work first, then the window closes. An empty callback just
    // closes.
    if (giveUp_) giveUp_();
    Finish();
}

// Escape goes through the same path as the button, so it never closes the window without calling
// giveUp.
void WaitTermWindow::reject() { Command1_Click(); }

void WaitTermWindow::closeEvent(QCloseEvent* event) {
    // The window has no close box; a window-manager close while the engine
    // still runs would leave the run without its Give Up button.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

WaitTermWindow* ShowWaitTerm(QWidget* owner, std::function<void()> giveUp) {
    auto* window = new WaitTermWindow(owner, std::move(giveUp));
    // With neither an owner screen nor a primary screen, the window keeps its default position.
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
    return window;
}

WaitTermWindow* ShowWorkWindow(QWidget* owner, const QString& text, std::function<void()> cancel) {
    auto* window = new WaitTermWindow(owner, std::move(cancel));
    window->SetText(text);
    // Only the caption differs. The button still runs Command1_Click, which calls cancel and then
    // closes.
    window->Command1->setText("Cancel");
    window->setWindowModality(Qt::ApplicationModal);
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
    return window;
}

}  // namespace elemira
