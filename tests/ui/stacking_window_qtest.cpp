// Calculate, Stacking and the cut list commands from the main window: the
// stacking window's choices, a stack of the six-element example through
// the real NEC-2 engine drawn in its picture, and the menu items in place.
// The window is kept as a grab in /tmp/elemira_stacking for a look.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "app/context.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"
#include "ui/stacking_window.h"

using namespace elemira;

namespace {

const QString kShots = "/tmp/elemira_stacking";

// Pixels of the picture that are not white.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
    return inked;
}

}  // namespace

class StackingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QDir().mkpath(kShots); }

    void aBoxIsFourBeamsAndTwoBeamsStandInALine() {
        AppContext ctx;
        testing::ScriptedUi ui;
        StackingWindow w(ctx, ui);
        QCOMPARE(w.Request().count, 2);
        QCOMPARE(w.Request().layout, StackLayout::Vertical);
        QCOMPARE(w.Request().distanceM, 0.0f);  // empty: DL6WU's
        w.layoutCombo->setCurrentIndex(int(StackLayout::Box));
        QCOMPARE(w.Request().count, 4);
        w.countCombo->setCurrentIndex(0);
        QCOMPARE(w.Request().layout, StackLayout::Vertical);
        w.layoutCombo->setCurrentIndex(int(StackLayout::Horizontal));
        w.distanceText->setText("2.5");
        QCOMPARE(w.Request().layout, StackLayout::Horizontal);
        QCOMPARE(w.Request().distanceM, 2.5f);
        w.distanceText->setText("DL6WU");  // no number: the rule's distance
        QCOMPARE(w.Request().distanceM, 0.0f);
    }

    void calculateDrawsTheStackOfTheExample() {
        testing::FakeEngineDir work;
        AppContext ctx;
        ctx.ProgramDir = std::string(ELEMIRA_BIN_DIR) + "/";
        ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
        ctx.engine.pollIntervalMs = 10;
        ctx.design = StartUpDesign();
        QVERIFY(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag", ctx.design).Ok());
        testing::ScriptedUi ui;
        StackingWindow w(ctx, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int before = InkedPixels(w.Picture1->canvas().Image());
        QVERIFY(w.Calculate());
        QVERIFY(ui.messages.empty());
        QVERIFY(w.Result().has_value());
        const StackResult& r = *w.Result();
        QVERIFY(r.gainStack - r.gainSingle > 2.5f);
        // The graph, the pattern and the figures: far more ink than the hint.
        QVERIFY(InkedPixels(w.Picture1->canvas().Image()) > 4 * before);
        QVERIFY(w.grab().save(kShots + "/stacking_six_element.png"));

        // Refused: told, the last stack stays shown.
        w.layoutCombo->setCurrentIndex(int(StackLayout::Horizontal));
        w.distanceText->setText("0.5");
        QVERIFY(!w.Calculate());
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.LastMessage().find("would touch") != std::string::npos);
        QCOMPARE(w.Result()->layout, StackLayout::Vertical);
    }

    void theMenusHoldTheNewCommands() {
        AppContext ctx;
        testing::ScriptedUi ui;
        MainWindow window(ctx, ui);
        for (const char* name : {"stackmenu", "printcutmenu", "exportcutmenu", "copycutmenu"}) {
            auto* action = window.findChild<QAction*>(name);
            QVERIFY2(action != nullptr, name);
            QVERIFY2(action->isEnabled(), name);
        }
        QCOMPARE(window.findChild<QAction*>("stackmenu")->text(), QString::fromUtf8("Stac&king\u2026"));
        // Copy Cut List of an empty design: "Insufficient Data", no prompt.
        window.findChild<QAction*>("copycutmenu")->trigger();
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
        QVERIFY(ui.inputs.empty());
    }
};

QTEST_MAIN(StackingWindowTest)
#include "stacking_window_qtest.moc"
