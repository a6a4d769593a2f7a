// The Toolbox menu's scale, boom and effective-diameter items through the
// main window's real menu actions, with scripted prompts, on the 6-element
// 2 m beam of the examples folder.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "app/context.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

// A fresh window over the six-element 2 m example is built for each test by init and destroyed by
// cleanup, so no test sees another's scripted answers or changed design.
class ToolboxMenuTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(name); }
    QLabel* Label(const char* name) { return window->findChild<QLabel*>(name); }
    // Rows of the element list are found by the object name Elementlabel(k); row 0 reads Ref. and
    // row 5 reads D4.
    QLineEdit* ElementLine(int k) { return window->findChild<QLineEdit*>(QString("Elementlabel(%1)").arg(k)); }
    // A missing or disabled action fails the test; QVERIFY2 returns from Trigger before trigger()
    // can run on a null pointer.
    void Trigger(const char* name) {
        QAction* action = window->findChild<QAction*>(name);
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    void Grab(const QString& name) { QVERIFY(window->grab().save("/tmp/" + name + ".png")); }

private slots:
    void init() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        ctx.design = StartUpDesign();
        const std::string example = ELEMIRA_SOURCE_DIR "/examples/six_element_2m.yag";
        QVERIFY(ReadDesignFile(example, ctx.design).Ok());
        ctx.design.FilePath = example;
        ctx.design.Unsaved = false;
        // Scale's diameter prompt proposes ScaleDiameter, so it starts from element 2's 0.006 m;
        // Unsaved is cleared so that a later true comes from the tool that ran.
        ctx.design.ScaleDiameter = ctx.design.ElementDiameter[2];
        window = std::make_unique<MainWindow>(ctx, ui);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window was built over ctx and ui, so it is destroyed before init assigns new ones to
    // them.
    void cleanup() { window.reset(); }

    void scaleMovesTheBeamTo432MHzAndMarksItUnsaved() {
        QCOMPARE(ElementLine(5)->text(), QString("D4        2.1        0.9        0.006   "));
        // The answers go to Scale's two prompts: the new frequency, proposed as the current 144.3,
        // and the new diameter, proposed as 0.006.
        ui.inputAnswers = {"432", "0.002"};
        Trigger("scalemenu");
        QCOMPARE(ui.inputs.size(), size_t(2));
        QCOMPARE(ui.inputs[0].proposed, std::string("144.3"));
        QCOMPARE(ui.inputs[1].proposed, std::string("0.006"));
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(Box("freqtext")->text(), QString(" 432"));
        // 2.1 m x 144.3/432 = 0.7014583 m along the boom.
        QVERIFY2(ElementLine(5)->text().startsWith("D4        0.7015     0.30"), qPrintable(ElementLine(5)->text()));
        // D4's diameter column shows the answered 0.002.
        QVERIFY(ElementLine(5)->text().endsWith("0.002   "));
        QCOMPARE(Label("CalcType")->text(), QString("Classic Model"));
        QVERIFY(Label("Gainbox")->text().startsWith("Gain: "));
        QVERIFY(ctx.design.Unsaved);
        Grab("toolbox_scaled_432");

        // Exit now asks before the scaled beam is lost.
        ui.messageAnswers = {MessageAnswer::No};
        // Answering No to the unsaved-data question keeps the window open.
        Trigger("Exitmenu");
        QCOMPARE(ui.LastMessage(), std::string("Data not saved, Do you really want to exit?"));
        QVERIFY(window->isVisible());
    }

    void boomShowsTheCorrectedLengthsAndItsLine() {
        // The last element at 2.1 m proposes 2.1/200 + 0.015 = 0.0255 m.
        ui.inputAnswers = {"0.025"};
        Trigger("boommenu");
        QCOMPARE(ui.inputs.size(), size_t(1));
        QCOMPARE(ui.inputs[0].proposed, std::string("0.0255"));
        QCOMPARE(Label("boombox")->text(),
                 QString(" Boom diam.  0.025 (M)    Element lengths displayed using NBS correction factor"));
        // NBS at 144.3 MHz: x = 0.01203333, factor 0.3119034, 7.798 mm added:
        // 1.02 -> 1.0278 and 0.9 -> 0.9078 as shown; stored lengths unchanged.
        QCOMPARE(ElementLine(0)->text(), QString("Ref.      0.0        1.0278     0.006   "));
        QCOMPARE(ElementLine(5)->text(), QString("D4        2.1        0.9078     0.006   "));
        // ElementLength[1] is the reference row's stored length, still 1.02 under the 1.0278
        // shown.
        QCOMPARE(ctx.design.ElementLength[1], 1.02f);
        QVERIFY(ctx.design.Unsaved);
        Grab("toolbox_boom_25mm");

        // Cancel removes the boom: the shown lengths are the stored ones again.
        Trigger("boommenu");
        // The second boom run gets no scripted answer; an empty boombox label and the stored 1.02
        // in row 0 show the correction is gone.
        QCOMPARE(Label("boombox")->text(), QString());
        QCOMPARE(ElementLine(0)->text(), QString("Ref.      0.0        1.02       0.006   "));
    }

    void effectiveDiametersShowTheirResultAndKeepItForScale() {
        ui.inputAnswers = {"0.01", "0.02"};
        Trigger("rectangularmenu");
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"The effective diameter is 0.0168 Metres. \r\n"
                                                              "This value will be saved for the 'SCALE' tool "});
        // The rectangular calculator's result is kept in ScaleDiameter, as its message says.
        QCOMPARE(ctx.design.ScaleDiameter, 0.0168f);

        ui.inputAnswers = {"0.02", "0.03"};
        Trigger("lshapedmenu");
        QCOMPARE(ctx.design.ScaleDiameter, 0.02f);

        // Cancelled: the driven element's 6 mm, silently.
        ui.messages.clear();
        // An empty answer cancels the folded-element calculator at its first prompt; ScaleDiameter
        // falls back to 0.006 with no message.
        ui.inputAnswers = {""};
        Trigger("foldedeffmenu");
        QCOMPARE(ctx.design.ScaleDiameter, 0.006f);
        QVERIFY(ui.messages.empty());

        // Scale proposes what the last calculator kept.
        ui.inputAnswers = {"0.006", "0.006", "0.012"};
        // Three answers for the folded calculator leave 0.012 in ScaleDiameter, which Scale's
        // second prompt then proposes.
        Trigger("foldedeffmenu");
        ui.inputs.clear();
        // 144.3 keeps the frequency and the empty second answer cancels, so the design stays
        // saved.
        ui.inputAnswers = {"144.3", ""};
        Trigger("scalemenu");
        QCOMPARE(ui.inputs.size(), size_t(2));
        QCOMPARE(ui.inputs[1].proposed, std::string("0.012"));
        QVERIFY(!ctx.design.Unsaved);  // cancelled: nothing scaled
    }
};

QTEST_MAIN(ToolboxMenuTest)
#include "toolbox_menu_qtest.moc"
