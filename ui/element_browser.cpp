/*
 * Builds the modal Element Browser, which edits one element's spacing, length and diameter as
 * typed text and shows notes naming the current unit. OK hands the three texts to
 * ApplyElementBrowser and closes only if that accepts them; Cancel or Esc closes without storing.
 * The element number rides in the tag property, and Element parses it back. An event filter on the
 * spacing box checks the spacing whenever focus moves to another control of the browser. It keeps
 * the user in the box until the spacing passes.
 */
#include "ui/control_tips.h"
#include "ui/element_browser.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_text.h"

namespace elemira {

namespace {

QLabel* BoldLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The cursor goes to the start so that a long number shows its leading digits.
QLineEdit* NumberBox(const char* name, const std::string& text, QWidget* parent) {
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    box->setObjectName(name);
    box->setCursorPosition(0);
    return box;
}

}  // namespace

std::string BrowserNotes(LengthUnit unit) {
    // "Metres", "Millimetres", "Inches" in the first note.
    std::string name = UnitName(unit);
    // Raises a lowercase first letter to its capital by ASCII offset.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // The name plus padding makes 27 characters: a 6-letter name gets 21 spaces, and a name of 27
    // letters or more still gets one.
    return "1/. All Dimensions are in " + name + std::string(std::max(1, 27 - static_cast<int>(name.size())), ' ') +
           "2/.Spaces are measured from the Reflector  "
           "3/.Lengths DO include any Boom Corrections  4/.Diameters DO NOT include any auto Corrections, they "
           "may however be set using various tools. ";
}

ElementBrowser::ElementBrowser(AppContext& ctx, UserInterface& ui, const ElementBrowserFields& fields, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx), ui_(ui) {
    setObjectName("EBrowser");
    setWindowTitle("Element Browser");
    setModal(true);
    setProperty("tag", QString::fromStdString(NumberText(fields.element)));

    ElemNumber_ = BoldLabel("ElemNumber", QString::fromStdString(fields.caption), this);
    auto* label1 = BoldLabel("Label1", "   Spacing             Length            Diameter", this);
    label1->setTextFormat(Qt::PlainText);
    Spacetext_ = NumberBox("Spacetext", fields.spacing, this);
    LengthText_ = NumberBox("LengthText", fields.length, this);
    DiamText_ = NumberBox("DiamText", fields.diameter, this);
    Spacetext_->setReadOnly(fields.spacingLocked);
    // A locked spacing box is also kept out of the focus chain, so neither Tab nor a click lands
    // in it.
    Spacetext_->setFocusPolicy(fields.spacingLocked ? Qt::NoFocus : Qt::StrongFocus);
    auto* label3 = BoldLabel("Label3", "Notes:", this);
    auto* label2 = new QLabel(QString::fromStdString(BrowserNotes(ctx.Units)), this);
    label2->setObjectName("Label2");
    label2->setWordWrap(true);
    label2->setTextFormat(Qt::PlainText);

    Command1_ = new QPushButton("OK", this);
    Command1_->setObjectName("Command1");
    Command1_->setDefault(true);
    Command1_->setAutoDefault(true);
    Command2_ = new QPushButton("Cancel", this);
    Command2_->setObjectName("Command2");
    Command2_->setAutoDefault(false);
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Cancel stores nothing; Esc reaches it through QDialog::reject.
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Spacetext_);
    boxes->addWidget(LengthText_);
    boxes->addWidget(DiamText_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1_);
    buttons->addWidget(Command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ElemNumber_);
    layout->addSpacing(6);
    layout->addWidget(label1);
    layout->addLayout(boxes);
    layout->addSpacing(6);
    layout->addWidget(label3);
    layout->addWidget(label2);
    layout->addLayout(buttons);

    const int em = fontMetrics().horizontalAdvance('M');
    for (QLineEdit* box : {Spacetext_, LengthText_, DiamText_}) box->setFixedWidth(em * 9);
    label1->setMinimumWidth(em * 27);
    label2->setFixedWidth(em * 27);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Spacetext_->installEventFilter(this);
    (fields.spacingLocked ? LengthText_ : Spacetext_)->setFocus();
    GiveControlTips(*this);
}

int ElementBrowser::Element() const {
    return static_cast<int>(LeadingNumber(property("tag").toString().toStdString()));
}

void ElementBrowser::Command1_Click() {
    ElementBrowserFields typed;
    typed.element = Element();
    typed.spacing = Spacetext_->text().toStdString();
    typed.length = LengthText_->text().toStdString();
    typed.diameter = DiamText_->text().toStdString();
    typed.spacingLocked = Spacetext_->isReadOnly();
    if (ApplyElementBrowser(ctx_, ui_, typed)) accept();
}

void ElementBrowser::Spacetext_LostFocus() {
    // checkingSpacing_ stops the check from running again while its own message and refocus are
    // under way.
    if (Spacetext_->isReadOnly() || checkingSpacing_) return;
    // Leaving for Cancel stores nothing, so there is nothing to check; the
    // check would otherwise swallow the click and trap the user in the box.
    if (QApplication::focusWidget() == Command2_) return;
    const auto problem = SpacingBoxProblem(ctx_.design, Element(), Spacetext_->text().toStdString(), ctx_.Units);
    if (!problem) return;
    checkingSpacing_ = true;
    ui_.Message(*problem);
    // Focus goes back to the box, so the bad spacing must be corrected before moving on.
    Spacetext_->setFocus(Qt::OtherFocusReason);
    checkingSpacing_ = false;
}

bool ElementBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Spacetext_ && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the browser counts as leaving the
        // box; a message box or another window taking the focus does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or a popup, such as the message box shown here, does not
        // count as a move within the browser.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Spacetext_LostFocus();
    }
    // The base result is returned, so the focus event is still delivered to the box.
    return QDialog::eventFilter(watched, event);
}

}  // namespace elemira
