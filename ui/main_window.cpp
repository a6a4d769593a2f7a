#include "ui/control_tips.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUndoStack>
#include <QVBoxLayout>

#include "nec/engine_runner.h"
#include "ui/antenna_view.h"
#include "ui/design_undo.h"
#include "ui/element_browser.h"
#include "ui/element_table.h"
#include "ui/main_window_table_header.h"
#include "ui/qt_user_interface.h"

namespace elemira {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A label that never widens the fixed window: a long path or match line is
// cut at the window's edge instead.
QLabel* Line(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    // An empty result line keeps its row, so nothing moves when results come.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

MainWindow::MainWindow(AppContext& ctx, UserInterface& ui, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), ui_(ui) {
    setObjectName("Elemira5");
    if (auto* qtUi = dynamic_cast<QtUserInterface*>(&ui_)) {
        qtUi->SetOwner(this);
        qtUi->onRefresh = [this] { Refresh(); };
    }
    // The design's steps go on the window's one undo stack.
    undoStack_ = new QUndoStack(this);
    history_ = std::make_unique<UndoStackHistory>(ctx_, *undoStack_);
    ctx_.steps.history = history_.get();
    BuildControls();
    BuildMenus();
    BuildDesktopParts();
    setAcceptDrops(true);
    Refresh();
    // Where the window stood last time, or centred at its own size.
    RestorePlace();
    GiveControlTips(*this);
}

MainWindow::~MainWindow() {
    // The undo stack is a child, deleted by QWidget's destructor after this
    // window's own parts are gone; the steps it clears then must not reach
    // the menus through this window.
    if (undoStack_) QObject::disconnect(undoStack_, nullptr, this, nullptr);
    if (auto* qtUi = dynamic_cast<QtUserInterface*>(&ui_)) qtUi->onRefresh = nullptr;
    if (ctx_.steps.history == history_.get()) ctx_.steps.history = nullptr;
}

QLineEdit* MainWindow::HeaderBox(const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);  // edited through prompts only
    box->installEventFilter(this);
    Highlight(box, false);
    return box;
}

void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    titletext_ = HeaderBox("titletext");
    sourcetext_ = HeaderBox("sourcetext");
    commenttext_ = HeaderBox("commenttext");
    freqtext_ = HeaderBox("freqtext");
    filebox_ = Line("filebox", "File:", central);
    lastsavedbox_ = Line("lastsavedbox", "Last Saved:", central);
    mhzlab_ = Line("mhzlab", "MHz", central);
    mhzlab_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Gainbox_ = Line("Gainbox", "Gain:", central);
    fbbox_ = Line("fbbox", "F/B", central);
    zinbox_ = Line("zinbox", "Z in:", central);
    CalcType_ = Line("CalcType", "Classic", central);
    effval_ = Line("effval", "Eff : ", central);
    reliabilitybox_ = Line("reliabilitybox", "", central);
    reliabilitybox_->setStyleSheet("color: #c00000; font-weight: bold;");
    boombox_ = Line("boombox", "Boom Diam:", central);
    matchbox_ = Line("matchbox", "Match:", central);

    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    header->setVerticalSpacing(3);
    auto label = [&](const char* name, const char* caption) {
        auto* l = new QLabel(caption, central);
        l->setObjectName(name);
        return l;
    };
    header->addWidget(label("titlelab", "Title: "), 0, 0);
    header->addWidget(titletext_, 0, 1, 1, 4);
    header->addWidget(label("sourcelab", "Source:"), 1, 0);
    header->addWidget(sourcetext_, 1, 1, 1, 4);
    header->addWidget(label("Label1", "Comments:"), 2, 0);
    header->addWidget(commenttext_, 2, 1, 1, 4);
    header->addWidget(filebox_, 3, 0, 1, 3);
    header->addWidget(lastsavedbox_, 3, 3, 1, 2);
    header->addWidget(label("Freqlab", "Frequency:"), 4, 0);
    auto* freq = new QHBoxLayout;
    freq->setSpacing(4);
    freq->addWidget(freqtext_);
    freq->addWidget(mhzlab_);
    freq->addSpacing(12);  // keeps the gain line clear of the unit
    header->addLayout(freq, 4, 1);
    header->addWidget(Gainbox_, 4, 2);
    header->addWidget(fbbox_, 4, 3);
    header->addWidget(CalcType_, 4, 4);
    header->addWidget(zinbox_, 5, 1, 1, 2);
    // The mark goes with Classic results only and the efficiency with NEC-2
    // results only: the mark may use the efficiency's cell as well.
    header->addWidget(reliabilitybox_, 5, 3, 1, 2);
    header->addWidget(effval_, 5, 4);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(2, 3);
    header->setColumnStretch(3, 3);
    header->setColumnStretch(4, 3);

    // The element table takes what room the window gives beyond the header
    // and the results: it is where more room helps.
    table_ = new ElementTable(central);
    tableHeader_ = table_->Header();
    for (int k = 0; k < kMaxElements; ++k) {
        QLineEdit* line = table_->Line(k);
        line->installEventFilter(this);
        Highlight(line, false);
        Elementlabel_[k] = line;
    }
    // The table's strip is wide enough for the table beside a vertical
    // scroll bar, so a short window never scrolls sideways as well; the
    // antenna to scale fills the strip under it.
    const int stripWidth = table_->minimumSizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    antennaView_ = new AntennaView(stripWidth, central);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(header);
    // On a screen too small for the table at its first size (a large
    // scaling on a laptop) it scrolls rather than pushing the window's
    // bottom off the screen.
    auto* tableArea = new QScrollArea(central);
    tableArea->setObjectName("tablearea");
    tableArea->setFrameShape(QFrame::NoFrame);
    tableArea->setWidgetResizable(true);
    tableArea->setWidget(table_);
    tableArea->setMinimumHeight(table_->Line(0)->height() * 4);
    tableArea->setMinimumWidth(stripWidth);
    layout->addWidget(tableArea, 1);
    layout->addWidget(antennaView_, 0, Qt::AlignHCenter);
    layout->addWidget(boombox_);
    layout->addWidget(matchbox_);
}

void MainWindow::Refresh() {
    BuildMainWindowTexts(ctx_, texts_);
    auto box = [](QLineEdit* edit, const std::string& text) {
        edit->setText(Q(text));
        edit->setCursorPosition(0);  // show the start of a long title
    };
    filebox_->setText(Q(texts_.fileLine));
    lastsavedbox_->setText(Q(texts_.lastSavedLine));
    box(titletext_, texts_.title);
    box(sourcetext_, texts_.source);
    box(commenttext_, texts_.comments);
    box(freqtext_, texts_.frequency);
    mhzlab_->setText(Q(texts_.mhz));
    tableHeader_->setText(Q(texts_.tableHeader));
    Gainbox_->setText(Q(texts_.gain));
    fbbox_->setText(Q(texts_.fb));
    zinbox_->setText(Q(texts_.zin));
    CalcType_->setText(Q(texts_.engine));
    effval_->setText(Q(texts_.efficiency));
    reliabilitybox_->setText(Q(texts_.reliability));
    for (int k = 0; k < kMaxElements; ++k) {
        box(Elementlabel_[k], texts_.elementLines[k]);
        Elementlabel_[k]->setVisible(texts_.elementVisible[k]);
    }
    boombox_->setText(Q(texts_.boom));
    matchbox_->setText(Q(texts_.match));
    // Empty lines give their room to the table.
    boombox_->setVisible(!boombox_->text().isEmpty());
    matchbox_->setVisible(!matchbox_->text().isEmpty());
    // An element deleted from under the focus is no longer highlighted.
    if (focusedElement_ > ctx_.design.ElementCount) focusedElement_ = 0;
    antennaView_->Show(ctx_.design, focusedElement_, ctx_.Units);
    KeepSavedStateAndRecentFile();
    ShowTitleAndMark();
    ShowEngineInStatusBar();
}

template <typename F>
void MainWindow::Run(F&& command) {
    // The wait window of an engine run is not modal: an edit now would
    // change the design the run's results are about to be stored into.
    RunCommand(command);
}

void MainWindow::Highlight(QLineEdit* box, bool on) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, on ? palette().color(QPalette::Highlight) : QColor(Qt::white));
    p.setColor(QPalette::Text, on ? QColor(Qt::white) : QColor(Qt::black));
    box->setPalette(p);
}

int MainWindow::ElementLineIndex(QObject* watched) const {
    for (int k = 0; k < kMaxElements; ++k)
        if (Elementlabel_[k] == watched) return k;
    return -1;
}

void MainWindow::OpenElementBrowser(int lineIndex, OpenedBy how) {
    Run([&] {
        EditElement(ctx_, ui_, lineIndex, how, [&](const ElementBrowserFields& fields) {
            ElementBrowser browser(ctx_, ui_, fields, this);
            browser.exec();
        });
    });
}

// File, Exit is the window's close, so that the title-bar button and Alt+F4
// ask exactly as the menu does.
void MainWindow::Exitmenu_Click() { close(); }

// The program cannot end under a running engine: the run would go on after
// the window had gone and report into nothing. The user gives it up first.
// Otherwise unsaved changes are only dropped when the user says so.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (EngineBusy(ctx_.engine, ui_) || !ExitRequested(ctx_, ui_)) {
        event->ignore();
        return;
    }
    KeepPlace();
    QMainWindow::closeEvent(event);
}

void MainWindow::addelem_Click() {
    Run([&] { AddElement(ctx_, ui_); });
}

// Edit Selected and Delete Element act on the control that has the focus,
// as if the key were pressed there.
void MainWindow::delelem_Click() {
    if (QWidget* target = focusWidget()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &key);
    }
}

void MainWindow::editit_Click() {
    if (QWidget* target = focusWidget()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(target, &key);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QMainWindow::eventFilter(watched, event);
    const int line = ElementLineIndex(watched);

    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        Highlight(box, true);
        if (line >= 0 && focusedElement_ != line + 1) {
            focusedElement_ = line + 1;
            antennaView_->Show(ctx_.design, focusedElement_, ctx_.Units);
        }
        break;
    case QEvent::FocusOut: {
        // A menu or a dialog taking the focus for a moment is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            Highlight(box, false);
            if (line >= 0 && focusedElement_ == line + 1) {
                focusedElement_ = 0;
                antennaView_->Show(ctx_.design, 0, ctx_.Units);
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (line >= 0) OpenElementBrowser(line, OpenedBy::DoubleClick);
        else if (box == titletext_) Run([&] { EditTitle(ctx_, ui_); });
        else if (box == sourcetext_) Run([&] { EditSource(ctx_, ui_); });
        else if (box == commenttext_) Run([&] { EditComments(ctx_, ui_); });
        else if (box == freqtext_) Run([&] { EditFrequency(ctx_, ui_, OpenedBy::DoubleClick); });
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (line >= 0) {
            if (IsEnter(key)) OpenElementBrowser(line, OpenedBy::EnterKey);
            else if (key->key() == Qt::Key_Delete) Run([&] { DeleteElement(ctx_, ui_, line); });
            else break;
            return true;
        }
        if (box == titletext_) {
            // Any character typed opens the title prompt; moving on with Tab
            // does not, nor a key with Ctrl, Alt or Meta, which is a command
            // (Ctrl+O is File, Open wherever the focus is).
            const int k = key->key();
            const bool command =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (command || key->text().isEmpty() || !key->text().at(0).isPrint() || k == Qt::Key_Tab ||
                k == Qt::Key_Backtab || k == Qt::Key_Escape || k == Qt::Key_Delete)
                break;
            Run([&] { EditTitle(ctx_, ui_); });
            return true;
        }
        if (!IsEnter(key)) break;
        if (box == sourcetext_) Run([&] { EditSource(ctx_, ui_); });
        else if (box == commenttext_) Run([&] { EditComments(ctx_, ui_); });
        else if (box == freqtext_) Run([&] { EditFrequency(ctx_, ui_, OpenedBy::EnterKey); });
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace elemira
