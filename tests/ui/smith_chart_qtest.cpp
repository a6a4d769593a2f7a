// The Smith chart as the user opens it: View, Smith Chart in the window of a
// swept response, a modal window of its own over it.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "app/context.h"
#include "files/design_file.h"
#include "plots/plot_kind.h"
#include "support/scripted_ui.h"
#include "ui/plot_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

// Each test builds its own swept design with Swept and opens plot windows over it with a fresh
// ScriptedUi; pictures are saved under /tmp for a look.
class SmithChartTest : public QObject {
    Q_OBJECT

    static AppContext Swept(const char* example, const char* from, const char* to, int16_t engine = 0) {
        // QVERIFY returns from the function it is in, which a function returning AppContext cannot
        // do, so each check sits in a lambda: a failure is recorded and ends only the lambda, and
        // Swept still returns the context.
        AppContext ctx;
        [&] { QVERIFY(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + example, ctx.design).Ok()); }();
        ctx.options.SweepEngine = engine;
        ScriptedUi ui;
        // The two answers go to the sweep's start and stop frequency prompts, in that order.
        ui.inputAnswers = {from, to};
        ImagePlotPresenter none;
        [&] { QVERIFY(CalculateSweep(ctx, ui, none)); }();
        return ctx;
    }

private slots:
    // The View menu is shown or hidden through its menu action; of the five kinds drawn here only
    // Sweep makes it visible.
    void offeredOverTheSweepOnly() {
        AppContext ctx = Swept("three_element_20m.yag", "13.5", "14.9");
        ScriptedUi ui;
        PlotWindow w(ctx, ui);
        for (PlotKind kind : {PlotKind::Polar, PlotKind::Linear, PlotKind::Overall, PlotKind::Smith}) {
            w.Draw(kind);
            QVERIFY(!w.plotviewmenu->menuAction()->isVisible());
        }
        w.Draw(PlotKind::Sweep);
        QVERIFY(w.plotviewmenu->menuAction()->isVisible());
        QCOMPARE(w.smithmenu->text(), QString("&Smith Chart"));
    }

    void opensTheChartOverTheSweepWindow() {
        AppContext ctx = Swept("six_element_2m.yag", "120", "170");
        ScriptedUi ui;
        PlotWindow sweep(ctx, ui);
        sweep.Draw(PlotKind::Sweep);
        QString caption, tag;
        QImage picture;
        // The zero-delay timer fires inside the modal loop that trigger() starts; it reads the
        // chart from the active modal widget and closes it with plotexit_Click so that trigger()
        // returns. Without a modal PlotWindow the strings stay empty and the comparisons below
        // fail.
        QTimer::singleShot(0, [&] {
            auto* chart = qobject_cast<PlotWindow*>(QApplication::activeModalWidget());
            if (chart == nullptr) return;
            caption = chart->windowTitle();
            tag = QString::fromStdString(chart->Tag());
            picture = chart->grab().toImage();
            chart->plotexit_Click();
        });
        sweep.smithmenu->trigger();
        QCOMPARE(caption, QString(" ELEMIRA  VER 5.0 QZ0TRX - Smith Chart of the Sweep"));
        QCOMPARE(tag, QString("SWEEP"));  // its CSV export is the sweep's data
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save("/tmp/elemira_smith_window.png"));
    }

    void pictures() {
        const struct {
            const char* example;
            const char* from;
            const char* to;
        } cases[] = {{"three_element_20m.yag", "13.5", "14.9"},
                     {"six_element_2m.yag", "120", "170"},
                     {"long_yagi_2m_24el.yag", "140", "150"}};
        for (const auto& c : cases) {
            AppContext ctx = Swept(c.example, c.from, c.to);
            ScriptedUi ui;
            PlotWindow w(ctx, ui);
            w.Draw(PlotKind::Smith);
            // The file takes the example's name up to its first dot, e.g. six_element_2m.yag gives
            // /tmp/elemira_smith_six_element_2m.png.
            QVERIFY(w.grab().save(QString("/tmp/elemira_smith_%1.png").arg(QString(c.example).section('.', 0, 0))));
        }
    }
};

QTEST_MAIN(SmithChartTest)
#include "smith_chart_qtest.moc"
