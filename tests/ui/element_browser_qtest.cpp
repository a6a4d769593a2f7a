// The element browser window with scripted messages.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/context.h"
#include "app/edit_commands.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "support/scripted_ui.h"
#include "ui/element_browser.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

class ElementBrowserTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    ScriptedUi ui;
    std::unique_ptr<ElementBrowser> browser;

    void Open(int element) {
        browser = std::make_unique<ElementBrowser>(ctx, ui, FillElementBrowser(ctx.design, element, ctx.Units));
        browser->show();
        browser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(browser.get()));
    }
    QLineEdit* Box(const char* name) { return browser->findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return browser->findChild<QPushButton*>(name); }
    void Type(const char* box, const QString& text) {
        Box(box)->setText(text);
    }

private slots:
    void init() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        NewDesign(ctx, ui);
        for (int i = 0; i < 4; ++i) AddElement(ctx, ui);  // spacings 0, .1, .2, .3
        ctx.design.Unsaved = false;
        ui = ScriptedUi{};
    }
    void cleanup() { browser.reset(); }

    void captionsAndControls() {
        Open(3);
        QCOMPARE(browser->objectName(), QString("EBrowser"));
        QCOMPARE(browser->windowTitle(), QString("Element Browser"));
        QVERIFY(browser->isModal());
        QCOMPARE(browser->findChild<QLabel*>("ElemNumber")->text(), QString(" Editing Director  1 (Element No. 3 )"));
        QCOMPARE(browser->findChild<QLabel*>("Label1")->text(),
                 QString("   Spacing             Length            Diameter"));
        QCOMPARE(browser->findChild<QLabel*>("Label3")->text(), QString("Notes:"));
        QVERIFY(browser->findChild<QLabel*>("Label2")->text().startsWith("1/. All Dimensions are in Metres"));
        QCOMPARE(Box("Spacetext")->text(), QString(" .2"));
        QCOMPARE(Box("LengthText")->text(), QString(" .5"));
        QCOMPARE(Box("DiamText")->text(), QString(" .005"));
        QCOMPARE(Button("Command1")->text(), QString("OK"));
        QVERIFY(Button("Command1")->isDefault());
        QCOMPARE(Button("Command2")->text(), QString("Cancel"));
        QCOMPARE(browser->Element(), 3);
        QVERIFY(!(browser->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(browser->grab().save("/tmp/elemira_browser.png"));
    }

    void reflectorSpacingIsLockedAndOkStoresLengthAndDiameter() {
        Open(1);
        QCOMPARE(browser->findChild<QLabel*>("ElemNumber")->text(),
                 QString(" Editing the Reflector (Element No. 1)"));
        QVERIFY(Box("Spacetext")->isReadOnly());
        Type("LengthText", "0.52");
        Type("DiamText", "0.006");
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QCOMPARE(ctx.design.ElementSpacing[1], 0.0f);
        QCOMPARE(ctx.design.ElementLength[1], 0.52f);
        QCOMPARE(ctx.design.ElementDiameter[1], 0.006f);
    }

    void enterPressesOkAndEscCancels() {
        Open(2);
        Type("LengthText", "0.49");
        QTest::keyClick(Box("LengthText"), Qt::Key_Escape);
        QVERIFY(!browser->isVisible());
        QCOMPARE(browser->result(), int(QDialog::Rejected));
        QCOMPARE(ctx.design.ElementLength[2], 0.5f);

        Open(2);
        Type("LengthText", "0.49");
        QTest::keyClick(Box("LengthText"), Qt::Key_Return);
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QCOMPARE(ctx.design.ElementLength[2], 0.49f);
    }

    void okWithoutChangesKeepsTheLengthUnderABoomCorrection() {
        ctx.design.BoomDiameter = 0.03f;
        ctx.design.BoomCorrectionFactor = 0.5f;
        const float stored = ctx.design.ElementLength[3];
        Open(3);
        QCOMPARE(Box("LengthText")->text(), QString(" .515"));
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QVERIFY(std::fabs(ctx.design.ElementLength[3] - stored) < 1e-6f);
    }

    void spacingEqualToTheNextIsRefusedOnLeavingAndOnOk() {
        Open(3);
        Box("Spacetext")->setFocus();
        Type("Spacetext", "0.3");
        QTest::keyClick(Box("Spacetext"), Qt::Key_Tab);
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"Spacing too small"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box("Spacetext")));

        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QVERIFY(browser->isVisible());  // stays open
        const std::string last = ui.LastMessage();
        QVERIFY2(last.size() > 37 && last.substr(last.size() - 37) == " are the same, this is not allowed. !",
                 last.c_str());
        QCOMPARE(ctx.design.ElementSpacing[3], 0.2f);
    }

    void cancelByMouseIsNotBlockedByABadSpacing() {
        Open(3);
        Box("Spacetext")->setFocus();
        Type("Spacetext", "0.05");
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QVERIFY(ui.messages.empty());
        QVERIFY(!browser->isVisible());
        QCOMPARE(browser->result(), int(QDialog::Rejected));
        QCOMPARE(ctx.design.ElementSpacing[3], 0.2f);
    }

    void spacingBetweenItsNeighboursPassesTheCheck() {
        Open(3);
        Box("Spacetext")->setFocus();
        Type("Spacetext", "0.25");
        QTest::keyClick(Box("Spacetext"), Qt::Key_Tab);
        QVERIFY(ui.messages.empty());
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QCOMPARE(ctx.design.ElementSpacing[3], 0.25f);
    }

    void lengthOrDiameterNotAboveZeroKeepsTheBrowserOpen() {
        Open(4);
        Type("LengthText", "0");
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QVERIFY(browser->isVisible());
        QCOMPARE(ui.messages.size(), size_t(1));
        Type("LengthText", "0.45");
        Type("DiamText", "-1");
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QVERIFY(browser->isVisible());
        QCOMPARE(ui.messages.size(), size_t(2));
        QCOMPARE(ctx.design.ElementLength[4], 0.5f);
        Type("DiamText", "0.004");
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QVERIFY(!browser->isVisible());
        QCOMPARE(ctx.design.ElementLength[4], 0.45f);
        QCOMPARE(ctx.design.ElementDiameter[4], 0.004f);
    }

    void inchesAreShownInFullAndTakenAsFractionsOrDecimals() {
        ctx.Units = LengthUnit::Inches;
        Open(3);
        QVERIFY(browser->findChild<QLabel*>("Label2")->text().startsWith("1/. All Dimensions are in Inches  "));
        // 0.2 m, 0.5 m and 5 mm with the digits that read back to them.
        QCOMPARE(Box("Spacetext")->text(), QString(" 7.874016"));
        QCOMPARE(Box("LengthText")->text(), QString(" 19.68504"));
        QCOMPARE(Box("DiamText")->text(), QString(" 0.19685039"));
        QVERIFY(browser->grab().save("/tmp/elemira_browser_inches.png"));
        Box("Spacetext")->setFocus();
        Type("Spacetext", "9 27/32");  // 0.25003125 m, between 0.1 and 0.3 m
        QTest::keyClick(Box("Spacetext"), Qt::Key_Tab);
        QVERIFY(ui.messages.empty());
        Type("LengthText", "20 5/16");
        Type("DiamText", "0.25");
        QTest::mouseClick(Button("Command1"), Qt::LeftButton);
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QCOMPARE(ctx.design.ElementSpacing[3], 0.25003125f);
        QCOMPARE(ctx.design.ElementLength[3], 0.5159375f);
        QCOMPARE(ctx.design.ElementDiameter[3], 0.00635f);

        // 3 7/8 inches (0.098425 m) lies below director 1's 0.1 m.
        Open(3);
        Box("Spacetext")->setFocus();
        Type("Spacetext", "3 7/8");
        QTest::keyClick(Box("Spacetext"), Qt::Key_Tab);
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"Spacing too small"});
    }

    void okOnBoxesAsShownKeepsEveryDigitInEachUnit() {
        ctx.design.BoomDiameter = 0.0254f;
        ctx.design.BoomCorrectionFactor = 0.61f;
        ctx.design.ElementSpacing[3] = 0.271828175f;
        ctx.design.ElementLength[3] = 0.489320368f;
        ctx.design.ElementDiameter[3] = 0.00635171263f;
        for (LengthUnit unit : {LengthUnit::Metres, LengthUnit::Millimetres, LengthUnit::Inches}) {
            ctx.Units = unit;
            Open(3);
            QTest::mouseClick(Button("Command1"), Qt::LeftButton);
            QCOMPARE(browser->result(), int(QDialog::Accepted));
            QCOMPARE(ctx.design.ElementSpacing[3], 0.271828175f);
            QCOMPARE(ctx.design.ElementLength[3], 0.489320368f);
            QCOMPARE(ctx.design.ElementDiameter[3], 0.00635171263f);
        }
    }
};

QTEST_MAIN(ElementBrowserTest)
#include "element_browser_qtest.moc"
