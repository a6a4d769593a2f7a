// The Whole Beam window over the six-element example: its presets, the
// request its controls describe, a run with its progress and figures, Stop
// keeping the best, Apply as one named step, Cancel leaving the design as it
// was, and a refusal told. Grabs are kept in /tmp/elemira_whole_beam for a
// look.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QComboBox>
#include <QtTest>

#include "app/context.h"
#include "core/design_state.h"
#include "core/number_text.h"
#include "files/design_file.h"
#include "support/scripted_ui.h"
#include "ui/picture_widget.h"
#include "ui/whole_beam_window.h"

using namespace elemira;

namespace {

// Folder for the window grabs, made once in initTestCase.
const QString kShots = "/tmp/elemira_whole_beam";

AppContext SixElements() {
    AppContext ctx;
    ctx.design = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";
    // qFatal stops the run, since QVERIFY cannot return a value from this function; Unsaved is
    // then cleared so a later true shows the window changed the design.
    if (!ReadDesignFile(path, ctx.design).Ok()) qFatal("cannot read %s", path.c_str());
    ctx.design.Unsaved = false;
    ctx.options.GainDisplay = 1;
    return ctx;
}

// The window over the example, shown, with the Classic model chosen.
struct OpenWindow {
    // Members are initialised in declaration order: ctx, then before as a copy of the unchanged
    // design, then ui, then w over ctx and ui; putting w earlier would hand it members not yet
    // built.
    AppContext ctx = SixElements();
    Design before = ctx.design;
    testing::ScriptedUi ui;
    WholeBeamWindow w{ctx, ui};
    OpenWindow() {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) qFatal("the window was not shown");
        // Index 0 of engineCombo is the Classic model, which the run test later sees in its
        // "Classic: " progress text.
        w.engineCombo->setCurrentIndex(0);
    }
};

}  // namespace

// Tests of the Whole Beam window; each builds its own window, mostly through OpenWindow, and runs
// are driven by real button clicks.
class WholeBeamWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QDir().mkpath(kShots); }

    void opensWithThePresetsAndDescribesItsRequest() {
        AppContext ctx = SixElements();
        // AutoEngine 1 makes the window preselect NEC-2 in its engine list.
        ctx.options.AutoEngine = 1;
        testing::ScriptedUi ui;
        WholeBeamWindow w(ctx, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.fromBox->text(), QString("143.3"));
        QCOMPARE(w.toBox->text(), QString("145.3"));
        QCOMPARE(w.pointsBox->value(), 3);
        QCOMPARE(w.engineCombo->currentText(), QString("NEC-2"));  // the Auto engine of the options
        QCOMPARE(w.boomMaxBox->text(), QString("2.1"));
        QCOMPARE(w.varyGrid->rowCount(), 6);
        // The grid has one row per element of the six; row 2 is D1.
        QCOMPARE(w.varyGrid->verticalHeaderItem(2)->text(), QString("D1"));
        // The reflector's spacing cannot be chosen.
        QVERIFY(!(w.varyGrid->item(0, 1)->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!w.applyButton->isEnabled());
        QVERIFY(!w.stopButton->isEnabled());

        w.toBox->setText("146");
        w.pointsBox->setValue(5);
        // Row r of the grid is element r+1 and column 0 its length: unchecking row 3 clears
        // vary.length[4], while row 0's spacing, not checkable, leaves vary.spacing[1] false.
        w.varyGrid->item(3, 0)->setCheckState(Qt::Unchecked);
        w.minGainBox->setText("11.5");
        w.minGainCheck->setChecked(true);
        // Index 2 of the engine list is ClassicThenNec2 and index 2 of the method list NelderMead.
        w.engineCombo->setCurrentIndex(2);
        w.methodCombo->setCurrentIndex(2);
        w.seedBox->setText("42");
        w.budgetBox->setText("250");
        const WholeBeamRequest r = w.Request();
        QCOMPARE(r.goals.toMHz, 146.0f);
        QCOMPARE(r.goals.points, 5);
        QVERIFY(!r.vary.length[4] && r.vary.length[3] && r.vary.spacing[4] && !r.vary.spacing[1]);
        QCOMPARE(*r.goals.minGainDb, 11.5f);
        QVERIFY(r.engine == WholeBeamEngine::ClassicThenNec2);
        QVERIFY(r.method == SearchMethod::NelderMead);
        QCOMPARE(r.seed, uint64_t{42});
        QCOMPARE(r.evaluations, 250);
        // An empty gap box leaves the optional unset; typing 0.12 fills it.
        QVERIFY(!r.limits.minGapM);  // empty: 0.05 wavelength at the centre of whatever band is set
        QCOMPARE(*r.limits.boomMaxM, 2.1f);
        w.minGapBox->setText("0.12");
        QCOMPARE(*w.Request().limits.minGapM, 0.12f);
        QVERIFY(w.grab().save(kShots + "/whole_beam_presets.png"));
    }

    void aRunShowsItsProgressAndApplyIsOneNamedStep() {
        OpenWindow o;
        auto& [ctx, before, ui, w] = o;
        w.fromBox->setText("144");
        w.toBox->setText("146");
        // A run here ends on its own, bringing the progress bar to its maximum.
        w.budgetBox->setText("1500");
        // A look while it runs.
        bool grabbed = false;
        // The click on Start runs the search inside the event loop, so this zero-delay timer fires
        // during the run; grabbed shows it did. With w as context the timer is dropped if the
        // window is gone.
        QTimer::singleShot(0, &w, [&] {
            QVERIFY(w.Running());
            QVERIFY(w.stopButton->isEnabled() && !w.startButton->isEnabled());
            grabbed = w.grab().save(kShots + "/whole_beam_running.png");
        });
        QTest::mouseClick(w.startButton, Qt::LeftButton);
        QVERIFY(grabbed);
        QVERIFY(!w.Running());
        QVERIFY(w.Result() && w.Result()->ran);
        const WholeBeamResult& r = *w.Result();
        QCOMPARE(w.progressBar->value(), w.progressBar->maximum());
        QVERIFY(w.progressLabel->text().startsWith("Classic: "));
        QVERIFY(w.bestLabel->text().startsWith("Best so far: gain "));
        QVERIFY(!w.endLabel->text().isEmpty());
        // Start and best side by side.
        QCOMPARE(w.figuresTable->verticalHeaderItem(0)->text(), QString("Gain min (dBi)"));
        // Column 0 holds the start figures and column 1 the final ones, formatted through
        // FormatMask with #0.00 and #0.000; row 4 is the VSWR maximum.
        QCOMPARE(w.figuresTable->item(0, 0)->text(), QString::fromStdString(FormatMask(r.start.gainMin, "#0.00")));
        QCOMPARE(w.figuresTable->item(4, 1)->text(), QString::fromStdString(FormatMask(r.final.vswrMax, "#0.000")));
        QVERIFY(w.applyButton->isEnabled());
        // Nothing has changed the design yet.
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QVERIFY(!ctx.design.Unsaved);
        QVERIFY(w.grab().save(kShots + "/whole_beam_after_run.png"));

        QTest::mouseClick(w.applyButton, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.AppliedStep());
        QCOMPARE(w.AppliedStep()->name, std::string("Whole-beam optimisation"));
        // The applied step carries its name and the design before the change, equal to the copy
        // taken at opening.
        QCOMPARE(w.AppliedStep()->before.ElementLength, before.ElementLength);
        QCOMPARE(ctx.design.ElementLength, r.design.ElementLength);
        QCOMPARE(ctx.design.ElementSpacing, r.design.ElementSpacing);
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(ctx.design.ResultModel, std::string("Classic"));
        QVERIFY(ui.messages.empty());
    }

    void stopKeepsTheBestAndCancelLeavesTheDesign() {
        OpenWindow o;
        auto& [ctx, before, ui, w] = o;
        // A budget of a million evaluations cannot run out before the zero-delay Stop click, so a
        // count below it proves the stop.
        w.budgetBox->setText("1000000");
        QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.stopButton, Qt::LeftButton); });
        QTest::mouseClick(w.startButton, Qt::LeftButton);
        QVERIFY(w.Result());
        QVERIFY(w.Result()->end == VectorSearchEnd::Stopped);
        QVERIFY(w.Result()->evaluations < 1000000);
        QVERIFY(w.endLabel->text().startsWith("Stopped: the best design so far is kept"));
        QVERIFY(w.applyButton->isEnabled());
        QVERIFY(w.startButton->isEnabled());

        QTest::mouseClick(w.cancelButton, Qt::LeftButton);
        // Cancel rejects the dialog without a step, and the lengths, spacings and saved state
        // match before.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.AppliedStep());
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QCOMPARE(ctx.design.ElementSpacing, before.ElementSpacing);
        QVERIFY(!ctx.design.Unsaved);
    }

    void cancelDuringARunClosesWhenItHasStopped() {
        OpenWindow o;
        auto& [ctx, before, ui, w] = o;
        w.budgetBox->setText("1000000");
        // The click arrives during the run; the check after Start returns shows the close came
        // only then, with the design untouched.
        QTimer::singleShot(0, &w, [&] {
            QTest::mouseClick(w.cancelButton, Qt::LeftButton);
            QVERIFY(w.isVisible());  // still running: it closes when the run has stopped
        });
        QTest::mouseClick(w.startButton, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QVERIFY(!ctx.design.Unsaved);
    }

    void aRefusalIsToldAndNothingCanBeApplied() {
        OpenWindow o;
        auto& [ctx, before, ui, w] = o;
        w.fromBox->setText("146");
        w.toBox->setText("144");
        // The reversed band 146 to 144 is refused before any run: one message, nothing to apply,
        // Start offered again.
        QTest::mouseClick(w.startButton, Qt::LeftButton);
        QCOMPARE(int(ui.messages.size()), 1);
        QCOMPARE(ui.messages[0].text, std::string("The band must run from a lower to a higher frequency, both above 0 MHz."));
        QVERIFY(!w.applyButton->isEnabled());
        QVERIFY(w.startButton->isEnabled());
    }
};

QTEST_MAIN(WholeBeamWindowTest)
#include "whole_beam_window_qtest.moc"
