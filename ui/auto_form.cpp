/*
 * Builds the optimisers' modal dialog from a setup, lets Go or Cancel close it, and hands the
 * choice back. Each of the three option frames holds two radio buttons, and the second button of
 * each pair means spacing, H plane or average sidelobe; Choice reads them back that way. The tag
 * property starts empty. It becomes "GO" only after the choice passes AutoFormGoProblem, and
 * "CANCEL" on Cancel or Esc. QtAutoFormPresenter runs one dialog per call and returns the choice
 * only on "GO".
 */
#include "ui/control_tips.h"
#include "ui/auto_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace elemira {

namespace {

constexpr const char* kTag = "tag";

// Creates a captioned group of two radio buttons into options and checks the second. The buttons
// are named "optionName(0)" and "optionName(1)" so that the tip lookup finds the group's tip.
QGroupBox* Frame(const char* name, const char* caption, std::array<QRadioButton*, 2>& options,
                 const char* optionName, const char* first, const char* second, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    const char* captions[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        options[i] = new QRadioButton(captions[i], frame);
        options[i]->setObjectName(QString("%1(%2)").arg(optionName).arg(i));
        layout->addWidget(options[i]);
    }
    // Selected at design time: the second option of each group.
    options[1]->setChecked(true);
    return frame;
}

}  // namespace

AutoForm::AutoForm(UserInterface& ui, const AutoFormSetup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(ui) {
    setObjectName("AutoForm");
    setWindowTitle(QString::fromStdString(setup.caption));
    setModal(true);
    setProperty(kTag, QString());

    Frame2_ = Frame("Frame2", "Optimise (Minimise)", MaxSideOpt_, "MaxSideOpt", "Largest Sidelobe",
                    "Average Sidelobe", this);
    Frame3_ = Frame("Frame3", "Pattern Plane", EHOpt_, "EHOpt", "E Plane", "H Plane", this);
    Frame1_ = Frame("Frame1", "Vary", SpacLenOpt_, "SpacLenOpt", "Length", "Spacing", this);

    Label1_ = new QLabel("Element to Vary", this);
    Label1_->setObjectName("Label1");
    ElSelComb_ = new QComboBox(this);
    ElSelComb_->setObjectName("ElSelComb");
    for (const std::string& entry : setup.elements) ElSelComb_->addItem(QString::fromStdString(entry));
    Label1_->setBuddy(ElSelComb_);

    GoBut_ = new QPushButton("Go", this);
    GoBut_->setObjectName("GoBut");
    GoBut_->setDefault(true);
    GoBut_->setAutoDefault(true);
    Cancelbut_ = new QPushButton("Cancel", this);
    Cancelbut_->setObjectName("Cancelbut");
    Cancelbut_->setAutoDefault(false);
    connect(GoBut_, &QPushButton::clicked, this, [this] { GoBut_Click(); });
    connect(Cancelbut_, &QPushButton::clicked, this, [this] { Cancelbut_Click(); });

    // The caller's presets over the design-time choices.
    SpacLenOpt_[setup.varySpacing ? 1 : 0]->setChecked(true);
    EHOpt_[setup.hPlane ? 1 : 0]->setChecked(true);
    MaxSideOpt_[setup.averageSidelobe ? 1 : 0]->setChecked(true);
    // An entry outside the list's range leaves the combo box at Qt's default, the first item when
    // there is one.
    if (setup.selectedEntry >= 0 && setup.selectedEntry < ElSelComb_->count())
        ElSelComb_->setCurrentIndex(setup.selectedEntry);
    Frame2_->setVisible(setup.showPatternFrames);
    Frame3_->setVisible(setup.showPatternFrames);

    // Frames in a grid, so the Vary frame lines up under the sidelobe frame
    // and the element list under the plane frame.
    auto* element = new QVBoxLayout;
    element->addStretch();
    element->addWidget(Label1_);
    element->addWidget(ElSelComb_);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(Frame2_, 0, 0);
    grid->addWidget(Frame3_, 0, 1);
    grid->addWidget(Frame1_, 1, 0);
    grid->addLayout(element, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GoBut_);
    buttons->addWidget(Cancelbut_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Widths follow the font: with an 'M' 10 pixels wide, the list is at least 70 pixels and the
    // Vary frame at least 80.
    const int em = fontMetrics().horizontalAdvance('M');
    ElSelComb_->setMinimumWidth(em * 7);
    Frame1_->setMinimumWidth(em * 8);
    ElSelComb_->setFocus();
    GiveControlTips(*this);
}

QString AutoForm::Tag() const { return property(kTag).toString(); }

AutoFormChoice AutoForm::Choice() const {
    AutoFormChoice choice;
    choice.entry = ElSelComb_->currentIndex();
    // Each flag is true unless the first button of its pair is checked, so the second button, or
    // neither, means spacing, H plane or average sidelobe.
    choice.varySpacing = !SpacLenOpt_[0]->isChecked();
    choice.hPlane = !EHOpt_[0]->isChecked();
    choice.averageSidelobe = !MaxSideOpt_[0]->isChecked();
    return choice;
}

void AutoForm::GoBut_Click() {
    if (auto problem = AutoFormGoProblem(Choice())) {
        ui_.Message(*problem);
        return;  // the dialog stays open
    }
    // The tag is set before accept so that it already reads "GO" when exec returns.
    setProperty(kTag, QString("GO"));
    accept();
}

void AutoForm::Cancelbut_Click() {
    // Calls QDialog::reject directly rather than reject, which this class overrides to come here.
    setProperty(kTag, QString("CANCEL"));
    QDialog::reject();
}

void AutoForm::reject() { Cancelbut_Click(); }

// The dialog lives only for this call; exec blocks until Go or Cancel closes it. The entry is -1
// if the list was empty.
std::optional<AutoFormChoice> QtAutoFormPresenter::Show(const AutoFormSetup& setup) {
    AutoForm form(ui_, setup, owner_);
    form.exec();
    if (form.Tag() != "GO") return std::nullopt;
    return form.Choice();
}

}  // namespace elemira
