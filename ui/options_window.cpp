/*
 * Lets the user edit a working copy of the program options on four pages (General, Model, Plots,
 * About) and commits it only through OK. Choice and FlagBox build the radio groups and check
 * boxes, bind each to one field of OptionsWorkingCopy through a member pointer and record the
 * binding, so ShowOptionsInControls can later push the copy's values back into every recorded
 * control. The three combo boxes and the Units group are wired by hand. Controls write only to the
 * copy, so Cancel leaves ctx.options untouched, while OK saves the copy and then the chosen length
 * unit.
 */
#include "ui/control_tips.h"
#include "ui/options_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/options_commands.h"
#include "core/number_text.h"
#include "core/version.h"
#include "options/conductors.h"
#include "ui/unit_settings.h"
#include "ui/yagi_picture.h"

namespace elemira {
namespace {

// Builds object names such as "Option1(2)" from a base name and an index.
QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

// ShowOptionFrame: of a stack of frames, only frame k is shown.
void ShowOptionFrame(QStackedLayout* stack, int k) { stack->setCurrentIndex(k); }

// lround rounds halves away from zero, so 2.5 gives 3.
int RoundedIndex(double index) { return static_cast<int>(std::lround(index)); }

// A list entry's number, as the option holds it.
int16_t EntryNumber(const QString& entry) {
    // The entry's text is read through LeadingNumber and rounded to the option's 16-bit integer,
    // so the entry "11" stores 11.
    return static_cast<int16_t>(std::lround(LeadingNumber(entry.toStdString())));
}

// The label gets its parent here; the layout it is added to only positions it.
QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

OptionsWindow::OptionsWindow(AppContext& ctx, UserInterface& ui, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(ui), OptionsWorkingCopy(ctx.options) {
    setObjectName("OptionsForm");
    setWindowTitle("Elemira Version 5.0 Program Options");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* chooser = new QGroupBox("Options", this);
    chooser->setObjectName("Frame1");
    auto* chooserRow = new QHBoxLayout(chooser);
    const char* pageNames[] = {"General", "Model", "Plots", "About"};
    auto* pageButtons = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        Option1[k] = new QRadioButton(pageNames[k], chooser);
        Option1[k]->setObjectName(Indexed("Option1", k));
        pageButtons->addButton(Option1[k], k);
        chooserRow->addWidget(Option1[k]);
    }

    auto* pageArea = new QWidget(this);
    auto* pageStack = new QStackedLayout(pageArea);
    pages_ = {GeneralFrame(), ModelFrame(), PlotsFrame(), AboutFrame()};
    for (int k = 0; k < 4; ++k) {
        pages_[k]->setObjectName(Indexed("OptionPage", k));
        pageStack->addWidget(pages_[k]);
    }
    // idToggled fires for the button switching off as well as the one switching on, so only the
    // "on" event changes the visible page.
    connect(pageButtons, &QButtonGroup::idToggled, this, [pageStack](int k, bool on) {
        if (on) ShowOptionFrame(pageStack, k);
    });

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Command1);
    buttonRow->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chooser);
    layout->addWidget(pageArea);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Form_Load: General page, then the working copy shown. The Model page
    // opens on the engine choices (Combo): the buttons above them only
    // choose which settings are seen, and a user who ticks "NEC 2" there
    // has chosen no engine.
    Option1[0]->setChecked(true);
    Option2[2]->setChecked(true);
    // Must run after all pages exist: it walks codeGroups_ and flags_, which Choice and FlagBox
    // fill while the pages are built.
    ShowOptionsInControls();
    GiveControlTips(*this);
}

// Button ids run 0, 1, 2… and are the very codes the field stores. A button toggled on writes its
// id into the working copy, and ShowOptionsInControls checks the button whose id equals the stored
// code. The box has no parent until a layout takes it.
QGroupBox* OptionsWindow::Choice(const char* caption, const char* name, const std::vector<const char*>& captions,
                                 int16_t Options::*field, Qt::Orientation orientation) {
    auto* box = new QGroupBox(QString::fromUtf8(caption));
    QBoxLayout* row = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                  : static_cast<QBoxLayout*>(new QHBoxLayout(box));
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(captions[i]), box);
        button->setObjectName(Indexed(name, i));
        group->addButton(button, i);
        row->addWidget(button);
    }
    // PlotsFrame relies on this trailing stretch being the last item when it inserts the -3dB
    // check box.
    if (orientation == Qt::Vertical) row->addStretch();
    connect(group, &QButtonGroup::idToggled, this, [this, field](int i, bool on) {
        if (on) OptionsWorkingCopy.*field = static_cast<int16_t>(i);
    });
    // Each group is remembered with its field so the working copy can be shown in it again.
    codeGroups_.push_back({group, field});
    return box;
}

QCheckBox* OptionsWindow::FlagBox(const char* caption, const char* name, bool Options::*field) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(name);
    // The check box mirrors the bool field both ways: toggling writes the field, and
    // ShowOptionsInControls sets the box from it.
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) { OptionsWorkingCopy.*field = on; });
    flags_.push_back({box, field});
    return box;
}

QWidget* OptionsWindow::GeneralFrame() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Choice("Boom Correction ", "BCAlgoOption", {"NBS(Classic)", "GE3SEK/DL6WU"},
                           &Options::BoomCorrectionMethod),
                    0, 0);
    grid->addWidget(Choice("Scaling Method", "ScaleAlgoOption", {"Lawson(Classic)", "DL6WU"},
                           &Options::ScalingMethod),
                    0, 1);
    grid->addWidget(Choice("Gain Display", "GainOption", {"dBd (Classic)", "dBi "}, &Options::GainDisplay), 1, 0);
    grid->addWidget(UnitsChoice(), 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* OptionsWindow::ModelFrame() {
    auto* page = new QWidget;
    auto* engine = new QGroupBox("Show settings for", page);
    engine->setObjectName("Frame4");
    auto* engineRow = new QHBoxLayout(engine);
    auto* engineButtons = new QButtonGroup(engine);
    const char* names[] = {"Elemira Classic", "NEC 2", "Combo"};
    for (int k = 0; k < 3; ++k) {
        Option2[k] = new QRadioButton(names[k], engine);
        Option2[k]->setObjectName(Indexed("Option2", k));
        engineButtons->addButton(Option2[k], k);
        engineRow->addWidget(Option2[k]);
    }
    auto* subArea = new QWidget(page);
    auto* subStack = new QStackedLayout(subArea);
    subPages_ = {ClassicFrame(), NecFrame(), ComboFrame()};
    for (int k = 0; k < 3; ++k) {
        subPages_[k]->setObjectName(Indexed("ModelPage", k));
        subStack->addWidget(subPages_[k]);
    }
    // The engine buttons only choose which settings are seen.
    connect(engineButtons, &QButtonGroup::idToggled, this, [subStack](int k, bool on) {
        if (on) ShowOptionFrame(subStack, k);
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(engine);
    layout->addWidget(subArea);
    return page;
}

QWidget* OptionsWindow::ClassicFrame() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Choice("Precision", "Option3", {"Single ", "Double"}, &Options::ClassicPrecision));
    layout->addStretch();
    return page;
}

QWidget* OptionsWindow::NecFrame() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    AutoEK = FlagBox("Use Extended Kernal when Segment Length to Diameter ratio < 4", "AutoEK", &Options::AutoEK);
    TermPrompt = FlagBox("Give terminate option when running NEC 2 (For slower PC's)", "TermPrompt",
                         &Options::TermPrompt);
    layout->addWidget(AutoEK);
    layout->addWidget(TermPrompt);

    NumSegCombo = new QComboBox(page);
    NumSegCombo->setObjectName("NumSegCombo");
    // Fifteen odd entries from 5 to 33, so entry i stands for 5 + 2i segments;
    // ShowOptionsInControls inverts this.
    for (int n = 5; n <= 33; n += 2) NumSegCombo->addItem(QString::fromStdString(NumberText(n)));
    connect(NumSegCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 arrives when the selection is cleared; it leaves the stored count as it was.
        if (i >= 0) OptionsWorkingCopy.SegmentsPerElement = EntryNumber(NumSegCombo->itemText(i));
    });
    ElCondCombo = new QComboBox(page);
    ElCondCombo->setObjectName("ElCondCombo");
    for (const Conductor& c : Conductors()) ElCondCombo->addItem(QString::fromStdString(c.name));
    connect(ElCondCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        const std::string entry = ElCondCombo->itemText(i).toStdString();
        OptionsWorkingCopy.ConductorName = entry;
        // Name and conductivity are always set together from the same entry, so they cannot drift
        // apart.
        OptionsWorkingCopy.Conductivity = ConductivityForEntry(entry);
    });
    auto* lists = new QGridLayout;
    lists->addWidget(Caption("Number of Segments per Element", page), 0, 0);
    lists->addWidget(NumSegCombo, 0, 1, Qt::AlignLeft);
    lists->addWidget(Caption("Element Conductivity", page), 1, 0);
    lists->addWidget(ElCondCombo, 1, 1, Qt::AlignLeft);
    lists->setColumnStretch(2, 1);
    layout->addSpacing(6);
    layout->addLayout(lists);
    layout->addStretch();
    return page;
}

QWidget* OptionsWindow::ComboFrame() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Choice("Basic Calculation", "BCalcOption", {"Classic", "NEC 2"}, &Options::BasicEngine), 0, 0);
    grid->addWidget(Choice("Pattern Plots", "PlotCalcOption", {"Classic", "NEC 2", "Both"}, &Options::PatternEngine),
                    0, 1);
    grid->addWidget(
        Choice("Sweeps and Overall", "SweepCalcOption", {"Classic", "NEC 2", "Both"}, &Options::SweepEngine), 0, 2);
    grid->addWidget(Choice("Auto Calculations", "AutoCalcOption", {"Classic", "NEC 2"}, &Options::AutoEngine), 0, 3);
    return page;
}

QWidget* OptionsWindow::PlotsFrame() {
    auto* page = new QWidget;
    QGroupBox* graph = Choice("Radiation Pattern Graph", "GraphOption",
                              {"Polar Log dB (Classic/ARRL)", "Polar Linear dB", "Linear Linear dB"},
                              &Options::GraphType);
    Show3DBOption = FlagBox("Show -3dB Line", "Show3DBOption", &Options::ShowMinus3dB);
    auto* graphLayout = static_cast<QBoxLayout*>(graph->layout());
    // Inserted before the last item of the graph box's layout, which for a vertical Choice is its
    // stretch, so the box sits directly under the graph buttons.
    graphLayout->insertWidget(graphLayout->count() - 1, Show3DBOption);

    SLFloorComb = new QComboBox(page);
    SLFloorComb->setObjectName("SLFloorComb");
    // Entries 20, 30, 40, 50 and 60, so entry i stands for 20 + 10i dB.
    for (int db = 20; db <= 60; db += 10) SLFloorComb->addItem(QString::fromStdString(NumberText(db)));
    connect(SLFloorComb, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) OptionsWorkingCopy.SidelobeFloor = EntryNumber(SLFloorComb->itemText(i));
    });
    auto* floorRow = new QHBoxLayout;
    floorRow->addWidget(Caption("Don't count sidelobes below (dB):", page));
    floorRow->addWidget(SLFloorComb);
    floorRow->addStretch();

    auto* grid = new QGridLayout(page);
    grid->addWidget(graph, 0, 0);
    grid->addWidget(Choice("E or H Plane", "EorHOption", {"E Plane Only", "H Plane Only", "Both"},
                           &Options::PatternPlane),
                    0, 1);
    grid->addLayout(floorRow, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* OptionsWindow::AboutFrame() {
    auto* page = new QWidget;
    auto* picture = new YagiPicture(page);
    auto* name = new QLabel(QString::fromUtf8(kProgramName), page);
    name->setObjectName("aboutname");
    QFont big = name->font();
    big.setPointSize(26);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QString("Version %1").arg(kProgramVersion), page);
    version->setObjectName("aboutversion");
    QFont bold = version->font();
    bold.setPointSize(16);
    bold.setBold(true);
    version->setFont(bold);
    auto* line = new QLabel("Yagi-Uda beam antenna design", page);

    auto* words = new QVBoxLayout;
    words->addStretch();
    words->addWidget(name);
    words->addWidget(version);
    words->addSpacing(8);
    words->addWidget(line);
    words->addStretch();
    auto* row = new QHBoxLayout(page);
    row->addWidget(picture);
    row->addSpacing(12);
    row->addLayout(words);
    row->addStretch();
    return page;
}

void OptionsWindow::ShowOptionsInControls() {
    for (const CodeGroup& g : codeGroups_)
        if (QAbstractButton* b = g.buttons->button(OptionsWorkingCopy.*(g.field))) b->setChecked(true);
    for (const Flag& f : flags_) f.box->setChecked(OptionsWorkingCopy.*(f.field));
    // Selecting a list entry sets its working value again, as a user's choice
    // would. A conductor name that no entry starts like (a hand-edited file)
    // selects nothing, and its name and conductivity are kept as they were.
    const Options shown = OptionsWorkingCopy;
    // Segment counts map to entries as (n - 5) / 2: 11 gives entry 3 ("11"). An even 10 gives 2.5,
    // rounded to 3, so "11" is selected and, through the handler, 11 is stored.
    NumSegCombo->setCurrentIndex(RoundedIndex((shown.SegmentsPerElement - 5) / 2.0));
    // Same scheme for the floor: 35 dB gives 1.5, rounded to 2, so "40" is selected and stored.
    SLFloorComb->setCurrentIndex(RoundedIndex((shown.SidelobeFloor - 20) / 10.0));
    int conductor = -1;
    // Entries are matched on their first two characters only, and the first match wins.
    const QString prefix = QString::fromStdString(shown.ConductorName).left(2);
    for (int i = 0; i < ElCondCombo->count() && conductor < 0; ++i)
        if (ElCondCombo->itemText(i).left(2) == prefix) conductor = i;
    ElCondCombo->setCurrentIndex(conductor);
    if (conductor < 0) {
        OptionsWorkingCopy.ConductorName = shown.ConductorName;
        OptionsWorkingCopy.Conductivity = shown.Conductivity;
    }
}

void OptionsWindow::SelectPage(int k) {
    // Any other page number is ignored. Checking the button fires the group's idToggled, which
    // shows that page.
    if (k >= 0 && k < 4) Option1[k]->setChecked(true);
}

// The unit is a preference of this desktop, kept with its settings, not an
// option of the options file: its buttons hold their own working value.
QGroupBox* OptionsWindow::UnitsChoice() {
    auto* box = new QGroupBox("Units");
    box->setObjectName("UnitsFrame");
    auto* column = new QVBoxLayout(box);
    UnitsGroup = new QButtonGroup(box);
    const char* captions[] = {"Metres", "Millimetres", "Inches"};
    // Each button's id is the unit's code, and the caption is taken by that code, so the captions
    // array must follow UnitCode's numbering. ChosenUnits turns the checked id back into a unit.
    for (LengthUnit unit : {LengthUnit::Metres, LengthUnit::Millimetres, LengthUnit::Inches}) {
        const int code = UnitCode(unit);
        auto* button = new QRadioButton(captions[code], box);
        button->setObjectName(Indexed("UnitsOption", code));
        UnitsGroup->addButton(button, code);
        column->addWidget(button);
    }
    column->addStretch();
    // The current unit is shown from ctx_.Units, not from the working copy, because it is not part
    // of Options.
    UnitsGroup->button(UnitCode(ctx_.Units))->setChecked(true);
    return box;
}

LengthUnit OptionsWindow::ChosenUnits() const { return UnitFromCode(UnitsGroup->checkedId()); }

void OptionsWindow::Command1_Click() {
    // When saving fails, the dialog stays open and neither the options nor the unit change. The
    // unit is stored only after the options were saved.
    if (!SaveOptions(ctx_, ui_, OptionsWorkingCopy)) return;
    ctx_.Units = ChosenUnits();
    SaveUnitSettings(ctx_);
    accept();
}

// Rejecting drops the working copy and any unit picked, since neither was written to ctx_.
void OptionsWindow::Command2_Click() { reject(); }

// The dialog lives only for this call. It opens on the requested page and blocks until OK or
// Cancel.
void ShowOptionsDialog(AppContext& ctx, UserInterface& ui, QWidget* parent, OptionsWindow::Page page) {
    OptionsWindow window(ctx, ui, parent);
    window.SelectPage(page);
    window.exec();
}

}  // namespace elemira
