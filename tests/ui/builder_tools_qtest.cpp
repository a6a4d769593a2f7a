// The sensitivity table window and the tolerance window over the example
// designs: element names, marked cells, verdict, Copy and Export; the
// histograms picture; the work window's Cancel. Each window is kept as a
// grab in /tmp/elemira_builder_tools for a look.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "app/context.h"
#include "app/sensitivity_command.h"
#include "app/tolerance_command.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "optimise/sensitivity_texts.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"
#include "ui/qt_user_interface.h"
#include "ui/sensitivity_window.h"
#include "ui/tolerance_window.h"
#include "ui/wait_term.h"

using namespace elemira;

namespace {

const QString kShots = "/tmp/elemira_builder_tools";

AppContext Example(const char* file) {
    AppContext ctx;
    ctx.design = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + file;
    if (!ReadDesignFile(path, ctx.design).Ok()) qFatal("cannot read %s", path.c_str());
    return ctx;
}

SensitivityReport ReportOf(AppContext& ctx) {
    testing::ScriptedUi ui;
    const SensitivityOutcome out = RunSensitivity(ctx, ui, 0);
    if (out.kind != SensitivityOutcome::Kind::Done) qFatal("sensitivity failed: %s", out.message.c_str());
    return SensitivityReportOf(ctx, out.table, 0);
}

}  // namespace

class BuilderToolsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QDir().mkpath(kShots); }

    void sensitivityWindowShowsNamesMarksAndVerdict() {
        for (const char* file : {"six_element_2m.yag", "long_yagi_2m_24el.yag"}) {
            AppContext ctx = Example(file);
            const SensitivityReport report = ReportOf(ctx);
            testing::ScriptedUi ui;
            SensitivityWindow w(report, ui, "/tmp");
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTableWidget* t = w.sensitivityTable;
            QCOMPARE(t->rowCount(), int(ctx.design.ElementCount));
            QCOMPARE(t->columnCount(), 8);
            QCOMPARE(t->verticalHeaderItem(0)->text(), QString("Ref."));
            QCOMPARE(t->verticalHeaderItem(1)->text(), QString("Drv."));
            QCOMPARE(t->verticalHeaderItem(2)->text(), QString("D1"));
            QCOMPARE(t->item(0, 4)->text(), QString::fromUtf8("\u2014"));
            const auto marks = MarkedCells(report.table);
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < 8; ++c) QCOMPARE(t->item(r, c)->font().bold(), marks[r][c]);
            QCOMPARE(w.verdictLabel->text(), QString::fromStdString(report.verdict));
            // The whole table is in view: no vertical scrolling on a big screen.
            QVERIFY(!t->verticalScrollBar()->isVisible());
            QVERIFY(w.grab().save(kShots + "/sensitivity_" + QString(file).section('.', 0, 0) + ".png"));

            QTest::mouseClick(w.copyButton, Qt::LeftButton);
            QCOMPARE(ui.clipboardTexts.size(), size_t(1));
            QCOMPARE(ui.clipboardTexts[0], SensitivityTabText(report.table));
            const std::string csv = QDir::temp().filePath("elemira_sensitivity_qtest.csv").toStdString();
            ui.fileAnswers = {csv};
            QTest::mouseClick(w.exportButton, Qt::LeftButton);
            QCOMPARE(ui.fileDialogs.size(), size_t(1));
            QFile written(QString::fromStdString(csv));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll().toStdString(), SensitivityCsvText(report.table));
            QTest::mouseClick(w.doneButton, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
    }

    void toleranceWindowShowsTheHistograms() {
        for (const char* file : {"six_element_2m.yag", "long_yagi_2m_24el.yag"}) {
            AppContext ctx = Example(file);
            testing::ScriptedUi ui;
            const ToleranceOutcome out = RunTolerance(ctx, ui, {1.0f, 2.0f, 1000, 2026}, 50.0f);
            QVERIFY(out.kind == ToleranceOutcome::Kind::Done);
            ToleranceWindow w(out.summary, ctx.design.Title);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QImage picture = w.Picture1->canvas().Image();
            QCOMPARE(picture.size(), QSize(600, 400));
            // Red marks and blue bars are on the picture.
            int red = 0, blue = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
                    blue += c.blue() > 200 && c.red() < 90 && c.green() < 90;
                }
            QVERIFY(red > 200);
            QVERIFY(blue > 5000);
            QVERIFY(w.grab().save(kShots + "/tolerance_" + QString(file).section('.', 0, 0) + ".png"));
            QApplication::clipboard()->clear();
            QTest::mouseClick(w.copyButton, Qt::LeftButton);
            QCOMPARE(QApplication::clipboard()->image().size(), QSize(600, 400));
        }
    }

    // Calculate, Sensitivity and Calculate, Tolerance from the main window,
    // as a user runs them: each opens its window over the main window, and
    // the design, its results and Unsaved are as they were.
    void menuItemsOpenTheirWindowsAndLeaveTheDesign() {
        AppContext ctx = Example("six_element_2m.yag");
        testing::ScriptedUi ui;
        MainWindow window(ctx, ui);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ctx.design.LineImpedance = 50.0f;
        const Design before = ctx.design;
        QStringList seen;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* table = qobject_cast<SensitivityWindow*>(modal)) {
                seen << "sensitivity:" + table->verdictLabel->text();
                table->doneButton->click();
            } else if (auto* histograms = qobject_cast<ToleranceWindow*>(modal)) {
                seen << "tolerance";
                QVERIFY(histograms->grab().save(kShots + "/tolerance_from_menu.png"));
                histograms->doneButton->click();
            }
        });
        closer.start(20);
        window.findChild<QAction*>("sensmenu")->trigger();
        ui.inputAnswers = {"1", "2", "1000", "2026"};
        window.findChild<QAction*>("tolmenu")->trigger();
        closer.stop();
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen[0].startsWith("sensitivity:Every dimension may be cut to"));
        QCOMPARE(seen[1], QString("tolerance"));
        QVERIFY(ui.messages.empty());
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QCOMPARE(ctx.design.ElementSpacing, before.ElementSpacing);
        QCOMPARE(ctx.design.Unsaved, before.Unsaved);
        QCOMPARE(ctx.design.LineImpedance, 50.0f);
    }

    void workWindowCancelsAndBlocksTheOtherWindows() {
        bool cancelled = false;
        QPointer<WaitTermWindow> w = ShowWorkWindow(nullptr, "Computing 1000 trial builds", [&] { cancelled = true; });
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->Command1->text(), QString("Cancel"));
        QCOMPARE(w->Label1->text(), QString("Computing 1000 trial builds"));
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        w->SetProgress(250, 1000);
        QCOMPARE(w->Progress->value(), 250);
        QVERIFY(w->grab().save(kShots + "/work_window.png"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(cancelled);
        QTRY_VERIFY(w.isNull());
    }

    void qtInterfaceRunsTheToleranceWorkWindow() {
        AppContext ctx = Example("six_element_2m.yag");
        QtUserInterface ui;
        // Cancel as soon as the bar has moved: the run ends without a result.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* work = qobject_cast<WaitTermWindow*>(top); work && work->isVisible() && work->Progress->value() > 0)
                    work->Command1->click();
        });
        press.start(0);
        const ToleranceOutcome out = RunTolerance(ctx, ui, {1.0f, 1.0f, kMaxToleranceTrials, 1}, 50.0f);
        QVERIFY(out.kind == ToleranceOutcome::Kind::Stopped);
        press.stop();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                 [](QWidget* t) { return qobject_cast<WaitTermWindow*>(t) && t->isVisible(); }));
    }
};

QTEST_MAIN(BuilderToolsTest)
#include "builder_tools_qtest.moc"
