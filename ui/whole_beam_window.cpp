/*
 * Builds and runs the whole-beam optimisation dialog: a settings column of group boxes, and a
 * results column of progress, figures, band curves and buttons. Start reads the controls into a
 * WholeBeamRequest and calls OptimiseWholeBeam synchronously on the GUI thread. The watch
 * callbacks pump the event loop, so Stop and Cancel clicks are heard during the run and set stop_.
 * The state shared across calls is running_, stop_, closeAfterRun_ and result_. Cancel during a
 * run only asks for a stop and defers the close until OptimiseWholeBeam returns. Apply needs a
 * finished result that ran, and hands it to ApplyWholeBeam before accepting.
 */
#include "ui/whole_beam_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/whole_beam_texts.h"
#include "core/element_names.h"
#include "core/number_text.h"
#include "optimise/tolerance_trials.h"
#include "plots/band_curves.h"
#include "ui/picture_widget.h"

namespace elemira {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Every settings box is made here: the text is preset and the object name set for lookup. The
// fixed width is 70 px by default, 50 for the weights and 120 for the seed.
QLineEdit* Box(QWidget* parent, const char* name, const std::string& text, int width = 70) {
    auto* box = new QLineEdit(Text(text), parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

// A number as typed: the leading number of the text, 0 when there is none.
float Number(const QLineEdit* box) { return static_cast<float>(LeadingNumber(box->text().toStdString())); }

std::string Plain(float v) { return TrimmedNumberText(v); }

// The proposed band: the design frequency and 0.7 % either side, to 0.1 MHz.
std::pair<float, float> ProposedBand(float mhz) {
    // The negated test also catches NaN, giving the empty band 0 to 0.
    if (!(mhz > 0.0f)) return {0.0f, 0.0f};
    // Example: 14.2 MHz gives 14.1006 → 14.1 and 14.2994 → 14.3. At 1 MHz both ends round to 1.0,
    // so the upper end becomes 1.1 and the band is never empty.
    const float from = std::round(mhz * 0.993f * 10.0f) / 10.0f;
    const float to = std::round(mhz * 1.007f * 10.0f) / 10.0f;
    return {from, to > from ? to : from + 0.1f};
}

// The order matches the items added to methodCombo in BuildSettings, and Request indexes this
// array by the combo's current index.
const SearchMethod kMethods[] = {SearchMethod::EvolutionThenSimplex, SearchMethod::DifferentialEvolution,
                                 SearchMethod::NelderMead};
// The order matches engineCombo, whose items are filled from this same array.
const WholeBeamEngine kEngines[] = {WholeBeamEngine::Classic, WholeBeamEngine::Nec2, WholeBeamEngine::ClassicThenNec2};

}  // namespace

WholeBeamWindow::WholeBeamWindow(AppContext& ctx, UserInterface& ui, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(ui), gainUnit_(ctx.options.GainDisplay == 0 ? "dBd" : "dBi") {
    setObjectName("WholeBeam");
    setWindowTitle("Whole Beam Optimisation");
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildSettings());
    layout->addWidget(BuildResults(), 1);
    // SetRunning(false) enables Start and disables Stop. Apply stays off until a run has produced
    // a result.
    SetRunning(false);
    applyButton->setEnabled(false);
}

QWidget* WholeBeamWindow::BuildSettings() {
    const Design& d = ctx_.design;
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    // Band.
    auto* band = new QGroupBox("Band", panel);
    auto* bandRow = new QHBoxLayout(band);
    const auto [from, to] = ProposedBand(d.FrequencyMHz);
    fromBox = Box(band, "fromBox", Plain(from));
    toBox = Box(band, "toBox", Plain(to));
    pointsBox = new QSpinBox(band);
    pointsBox->setObjectName("pointsBox");
    // A band needs at least two points. Up to kMaxBandPoints may be chosen.
    pointsBox->setRange(2, kMaxBandPoints);
    pointsBox->setValue(kDefaultBandPoints);
    bandRow->addWidget(new QLabel("From MHz", band));
    bandRow->addWidget(fromBox);
    bandRow->addWidget(new QLabel("To MHz", band));
    bandRow->addWidget(toBox);
    bandRow->addWidget(new QLabel("Points", band));
    bandRow->addWidget(pointsBox);
    column->addWidget(band);

    // Goals and weights.
    auto* goals = new QGroupBox("Goals at every point", panel);
    auto* grid = new QGridLayout(goals);
    maxVswrBox = Box(goals, "maxVswrBox", Plain(kDefaultMaxVswr));
    lineOpt = new QRadioButton("on the feed line, ohms", goals);
    lineOpt->setObjectName("lineOpt");
    feedROpt = new QRadioButton("on a feed resistance, ohms", goals);
    feedROpt->setObjectName("feedROpt");
    lineOpt->setChecked(true);
    // A design without a positive line impedance proposes 50 ohms.
    lineBox = Box(goals, "lineBox", Plain(d.LineImpedance > 0.0f ? d.LineImpedance : 50.0f));
    feedRBox = Box(goals, "feedRBox", "50");
    minFbBox = Box(goals, "minFbBox", Plain(kDefaultMinFbDb));
    minGainCheck = new QCheckBox("Gain at least (" + Text(gainUnit_) + ")", goals);
    minGainCheck->setObjectName("minGainCheck");
    // The box is empty by default, and Request reads its value only while minGainCheck is ticked.
    minGainBox = Box(goals, "minGainBox", "");
    gainWeightBox = Box(goals, "gainWeightBox", "1", 50);
    fbWeightBox = Box(goals, "fbWeightBox", "1", 50);
    vswrWeightBox = Box(goals, "vswrWeightBox", "1", 50);
    grid->addWidget(new QLabel("", goals), 0, 0);
    grid->addWidget(new QLabel("Goal", goals), 0, 1);
    grid->addWidget(new QLabel("Weight", goals), 0, 2);
    grid->addWidget(new QLabel("Mean gain as high as it goes", goals), 1, 0);
    grid->addWidget(gainWeightBox, 1, 2);
    grid->addWidget(minGainCheck, 2, 0);
    grid->addWidget(minGainBox, 2, 1);
    grid->addWidget(new QLabel("F/B at least (dB)", goals), 3, 0);
    grid->addWidget(minFbBox, 3, 1);
    grid->addWidget(fbWeightBox, 3, 2);
    grid->addWidget(new QLabel("VSWR at most", goals), 4, 0);
    grid->addWidget(maxVswrBox, 4, 1);
    grid->addWidget(vswrWeightBox, 4, 2);
    grid->addWidget(lineOpt, 5, 0);
    grid->addWidget(lineBox, 5, 1);
    grid->addWidget(feedROpt, 6, 0);
    grid->addWidget(feedRBox, 6, 1);
    column->addWidget(goals);

    // What may move.
    auto* vary = new QGroupBox("What may move", panel);
    auto* varyLayout = new QVBoxLayout(vary);
    // There is one row per element. Row r stands for element r + 1, which is how Request maps it
    // into the vary arrays.
    varyGrid = new QTableWidget(d.ElementCount, 2, vary);
    varyGrid->setObjectName("varyGrid");
    varyGrid->setHorizontalHeaderLabels({"Length", "Spacing"});
    for (int e = 1; e <= d.ElementCount; ++e) {
        varyGrid->setVerticalHeaderItem(e - 1, new QTableWidgetItem(Text(ElementName(e))));
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem();
            // Element 1's spacing cell gets no flags and no check state. Request always writes
            // false for that spacing.
            const bool reflectorSpacing = c == 1 && e == 1;
            item->setFlags(reflectorSpacing ? Qt::NoItemFlags : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            if (!reflectorSpacing) item->setCheckState(Qt::Checked);
            if (reflectorSpacing) item->setToolTip("The spacings are measured from the reflector: it stays at 0.");
            varyGrid->setItem(e - 1, c, item);
        }
    }
    varyGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Room for eight elements before the grid scrolls.
    const int shown = std::min(d.ElementCount, int16_t{8});
    varyGrid->setMinimumHeight(varyGrid->horizontalHeader()->sizeHint().height() +
                               shown * varyGrid->verticalHeader()->defaultSectionSize() + 2 * varyGrid->frameWidth());
    varyLayout->addWidget(varyGrid);
    column->addWidget(vary, 1);

    // Limits.
    auto* limits = new QGroupBox("Limits", panel);
    auto* limitsForm = new QFormLayout(limits);
    // The boom limit starts at the design's current boom length in metres, shown with up to three
    // decimals.
    boomMaxBox = Box(limits, "boomMaxBox", FormatMask(BoomLengthM(d), "0.0##"));
    // Empty: 0.05 wavelength at the centre of the band, whatever band is set.
    minGapBox = Box(limits, "minGapBox", "");
    minGapBox->setPlaceholderText("0.05 wl");
    minRBox = Box(limits, "minRBox", Plain(kDefaultMinROhm));
    limitsForm->addRow("Boom at most (m)", boomMaxBox);
    limitsForm->addRow("Gap between neighbours at least (m)", minGapBox);
    limitsForm->addRow("Input resistance at least (ohms)", minRBox);
    limitsForm->addRow(new QLabel("Lengths stay within 20 % of their start.", limits));
    column->addWidget(limits);

    // Engine and search.
    auto* search = new QGroupBox("Search", panel);
    auto* searchForm = new QFormLayout(search);
    engineCombo = new QComboBox(search);
    engineCombo->setObjectName("engineCombo");
    for (WholeBeamEngine e : kEngines) engineCombo->addItem(Text(WholeBeamEngineText(e)));
    // AutoEngine 0 selects the first entry of kEngines and anything else the second. The third
    // entry is only chosen by hand.
    engineCombo->setCurrentIndex(ctx_.options.AutoEngine == 0 ? 0 : 1);
    methodCombo = new QComboBox(search);
    methodCombo->setObjectName("methodCombo");
    // Same order as kMethods.
    methodCombo->addItems({"Evolution, then simplex", "Differential evolution", "Nelder-Mead simplex"});
    seedBox = Box(search, "seedBox", "1", 120);
    budgetBox = Box(search, "budgetBox", std::to_string(kDefaultBeamEvaluations));
    searchForm->addRow("Engine", engineCombo);
    searchForm->addRow("Method", methodCombo);
    searchForm->addRow("Seed", seedBox);
    searchForm->addRow("Evaluations", budgetBox);
    column->addWidget(search);
    return panel;
}

QWidget* WholeBeamWindow::BuildResults() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    progressLabel = new QLabel("Set the goals and press Start.", panel);
    progressLabel->setObjectName("progressLabel");
    progressBar = new QProgressBar(panel);
    progressBar->setObjectName("progressBar");
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    bestLabel = new QLabel(panel);
    bestLabel->setObjectName("bestLabel");
    // Longer and shorter lines as the run goes must not resize the window.
    bestLabel->setWordWrap(true);
    progressLabel->setWordWrap(true);
    curves = new PictureWidget(QSize(480, 300), panel);
    curves->setObjectName("curves");
    figuresTable = new QTableWidget(6, 2, panel);
    figuresTable->setObjectName("figuresTable");
    figuresTable->setHorizontalHeaderLabels({"Start", "Best"});
    // The table is read-only: it only shows figures that ShowFigures rewrites.
    figuresTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figuresTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figuresTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    figuresTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    endLabel = new QLabel(panel);
    endLabel->setObjectName("endLabel");
    endLabel->setWordWrap(true);

    startButton = new QPushButton("&Start", panel);
    startButton->setObjectName("startButton");
    startButton->setDefault(true);
    stopButton = new QPushButton("S&top", panel);
    stopButton->setObjectName("stopButton");
    applyButton = new QPushButton("&Apply", panel);
    applyButton->setObjectName("applyButton");
    cancelButton = new QPushButton("Cancel", panel);
    cancelButton->setObjectName("cancelButton");
    connect(startButton, &QPushButton::clicked, this, [this] { startButton_Click(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stopButton_Click(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyButton_Click(); });
    // Cancel goes through reject, so a running optimisation is stopped before the dialog closes.
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startButton);
    buttons->addWidget(stopButton);
    buttons->addStretch(1);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);

    column->addWidget(progressLabel);
    column->addWidget(progressBar);
    column->addWidget(bestLabel);
    column->addWidget(curves, 1);
    column->addWidget(figuresTable);
    column->addWidget(endLabel);
    column->addLayout(buttons);
    // Fills the table, best line and curves from empty figures, so labels and the table height
    // exist before any run.
    ShowFigures({}, {}, false);
    return panel;
}

// Reads every control as it stands now. Numbers go through Number, so empty or non-numeric text
// becomes 0, not an error. The feed resistance, minimum gain and minimum gap are set only when
// their radio button, check box or text call for them; otherwise they keep WholeBeamRequest's
// defaults.
WholeBeamRequest WholeBeamWindow::Request() const {
    WholeBeamRequest r;
    BandGoals& g = r.goals;
    g.fromMHz = Number(fromBox);
    g.toMHz = Number(toBox);
    g.points = pointsBox->value();
    g.maxVswr = Number(maxVswrBox);
    g.lineOhm = Number(lineBox);
    if (feedROpt->isChecked()) g.feedROhm = Number(feedRBox);
    g.minFbDb = Number(minFbBox);
    if (minGainCheck->isChecked()) g.minGainDb = Number(minGainBox);
    g.gainWeight = Number(gainWeightBox);
    g.fbWeight = Number(fbWeightBox);
    g.vswrWeight = Number(vswrWeightBox);
    for (int row = 0; row < varyGrid->rowCount(); ++row) {
        // The vary arrays are indexed by element number from 1. The row > 0 test keeps element 1's
        // spacing fixed whatever the cell holds.
        r.vary.length[row + 1] = varyGrid->item(row, 0)->checkState() == Qt::Checked;
        r.vary.spacing[row + 1] = row > 0 && varyGrid->item(row, 1)->checkState() == Qt::Checked;
    }
    r.limits.boomMaxM = Number(boomMaxBox);
    if (!minGapBox->text().trimmed().isEmpty()) r.limits.minGapM = Number(minGapBox);
    r.limits.minROhm = Number(minRBox);
    // currentIndex is -1 when nothing is selected, and max with 0 keeps the array index in range.
    r.engine = kEngines[std::max(0, engineCombo->currentIndex())];
    r.method = kMethods[std::max(0, methodCombo->currentIndex())];
    // A seed that does not parse falls back to 1.
    r.seed = ParseSeed(seedBox->text().toStdString()).value_or(1);
    // The typed budget is capped at one above kMaxBeamEvaluations before the int cast, so a very
    // large number such as 1e12 cannot overflow int.
    r.evaluations = static_cast<int>(std::min<double>(LeadingNumber(budgetBox->text().toStdString()), kMaxBeamEvaluations + 1.0));
    r.jobs = 0;
    return r;
}

void WholeBeamWindow::SetRunning(bool running) {
    running_ = running;
    // Every group box in the settings column is disabled during a run, so the request cannot
    // change mid-run. Cancel stays enabled.
    for (QWidget* w : findChildren<QGroupBox*>()) w->setEnabled(!running);
    startButton->setEnabled(!running);
    stopButton->setEnabled(running);
    // Apply is switched off when a run starts but is not switched back on here. startButton_Click
    // enables it only after a run that ran.
    if (running) applyButton->setEnabled(false);
}

void WholeBeamWindow::ShowFigures(const BandFigures& start, const BandFigures& best, bool goalsMet) {
    const std::vector<FigureRow> rows = WholeBeamFigureRows(start, best, gainUnit_);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        figuresTable->setVerticalHeaderItem(r, new QTableWidgetItem(Text(rows[r].label)));
        auto* s = new QTableWidgetItem(Text(rows[r].start));
        auto* b = new QTableWidgetItem(Text(rows[r].best));
        s->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figuresTable->setItem(r, 0, s);
        figuresTable->setItem(r, 1, b);
    }
    // All six rows in view, no more.
    figuresTable->setFixedHeight(figuresTable->horizontalHeader()->sizeHint().height() +
                                 figuresTable->verticalHeader()->length() + 2 * figuresTable->frameWidth());
    bestLabel->setText(Text(WholeBeamBestLine(best, gainUnit_, goalsMet)));
    BandCurvesData data;
    // The frequency axis comes from the best points, else the start points, else the band worked
    // out at Start (bandMHz_). Before any Start all three are empty.
    for (const BandPoint& p : (best.points.empty() ? start.points : best.points)) data.mhz.push_back(p.mhz);
    if (data.mhz.empty()) data.mhz = bandMHz_;
    for (const BandPoint& p : start.points) {
        data.startGainDb.push_back(p.gainDb);
        data.startVswr.push_back(p.vswr);
    }
    for (const BandPoint& p : best.points) {
        data.bestGainDb.push_back(p.gainDb);
        data.bestVswr.push_back(p.vswr);
    }
    // The VSWR limit line is read from the box as it is now, not from the request that started the
    // run.
    data.maxVswr = Number(maxVswrBox);
    data.gainUnit = gainUnit_;
    // data is captured by value, so the drawing stays valid after this call returns and on every
    // repaint.
    curves->SetDrawing([data](Canvas& canvas) { DrawBandCurves(canvas, data); });
}

void WholeBeamWindow::ShowProgress(const WholeBeamProgress& p) {
    // max(1, budget) keeps a zero budget from giving a 0..0 busy bar. The value is capped at the
    // budget.
    progressBar->setRange(0, std::max(1, p.budget));
    progressBar->setValue(std::min(p.evaluations, p.budget));
    progressLabel->setText(Text(WholeBeamProgressLine(p)));
    ShowFigures(p.start, p.best, p.goalsMet);
}

// The whole optimisation runs inside this call. The event loop turns only from the watch
// callbacks, and re-entry is refused by the running_ test.
void WholeBeamWindow::startButton_Click() {
    if (running_) return;
    const WholeBeamRequest request = Request();
    // Kept so that ShowFigures has a frequency axis before any points arrive.
    bandMHz_ = BandFrequencies(request.goals);
    // Clears the previous run's stop request, deferred close and result, so a second Start begins
    // clean.
    stop_ = false;
    closeAfterRun_ = false;
    result_.reset();
    endLabel->clear();
    progressLabel->setText("Starting ...");
    SetRunning(true);
    WholeBeamWatch watch;
    // The optimiser polls this flag. It is set by Stop and by reject during a run.
    watch.stopRequested = [this] { return stop_; };
    // The window stays alive while engines work, and between batches of
    // Classic runs, so Stop and Cancel are heard.
    watch.processEvents = [] { QApplication::processEvents(); };
    watch.progress = [this](const WholeBeamProgress& p) {
        ShowProgress(p);
        QApplication::processEvents();
    };
    WholeBeamResult result = OptimiseWholeBeam(ctx_, request, watch);
    SetRunning(false);
    // Cancel was pressed during the run. The result is dropped and the dialog closes, so the
    // design stays as it was.
    if (closeAfterRun_) {
        QDialog::reject();
        return;
    }
    endLabel->setText(Text(WholeBeamEndLine(result)));
    // A refused run shows the refusal message. Apply stays disabled and result_ stays empty.
    if (!result.ran) {
        progressLabel->setText("Not started.");
        ui_.Message(result.refusal);
        return;
    }
    // Fills the bar even when Stop ended the run before the budget was used up.
    progressBar->setValue(progressBar->maximum());
    ShowFigures(result.start, result.final, result.goalsMet);
    // A failure is reported, but the result is still kept, so Apply remains possible.
    if (!result.failure.empty()) ui_.Message(result.failure);
    result_ = std::move(result);
    applyButton->setEnabled(true);
}

// Only raises the flag. The run ends when the optimiser next polls stopRequested, and
// startButton_Click does the rest.
void WholeBeamWindow::stopButton_Click() { stop_ = true; }

void WholeBeamWindow::applyButton_Click() {
    // Ignored while running and before a run that ran, so a direct call cannot apply nothing.
    if (running_ || !result_ || !result_->ran) return;
    // The returned step is kept for AppliedStep, and accept closes the dialog as Accepted.
    applied_ = ApplyWholeBeam(ctx_, ui_, *result_);
    accept();
}

void WholeBeamWindow::reject() {
    // While running, nothing closes here. The close is left to startButton_Click after
    // OptimiseWholeBeam returns.
    if (running_) {
        // The run ends at its next look at the stop request; the window
        // closes then, the design untouched.
        stop_ = true;
        closeAfterRun_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace elemira
