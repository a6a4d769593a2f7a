// The antenna drawn under the element table: it follows every change of the
// design and the focus of the element lines, and it shows the sample
// designs as the user sees them.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "app/context.h"
#include "app/edit_commands.h"
#include "app/startup.h"
#include "files/design_file.h"
#include "plots/antenna_drawing.h"
#include "support/scripted_ui.h"
#include "ui/antenna_view.h"
#include "ui/main_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

class AntennaViewTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    AntennaView* View() { return window->findChild<AntennaView*>("antennapicture"); }
    QLineEdit* ElementLine(int k) { return window->findChild<QLineEdit*>(QString("Elementlabel(%1)").arg(k)); }
    QImage Picture() { return View()->canvas().Image(); }
    void Open(const char* example) {
        ctx.design = Design{};
        QVERIFY(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + example, ctx.design).Ok());
        window->Refresh();
    }
    // Pixels of the picture in one colour.
    int Count(const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }

private slots:
    void init() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        NewDesign(ctx, ui);
        ctx.design.Unsaved = false;
        window = std::make_unique<MainWindow>(ctx, ui);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void sitsUnderTheTableAsWideAsIt() {
        QVERIFY(View() != nullptr);
        QVERIFY(View()->isVisible());
        const QWidget* table = window->findChild<QWidget*>("tableframe");
        QVERIFY(View()->geometry().top() >= table->geometry().bottom());
        QVERIFY(std::abs(View()->width() - table->width()) <= 4);
    }

    void redrawsWithEveryChangeOfTheDesign() {
        const QImage empty = Picture();
        AddElement(ctx, ui);
        AddElement(ctx, ui);
        window->Refresh();
        const QImage two = Picture();
        QVERIFY(two != empty);
        // A longer reflector: the drawing changes with the next refresh.
        ctx.design.ElementLength[1] = ctx.design.ElementLength[1] * 1.5f;
        window->Refresh();
        QVERIFY(Picture() != two);
    }

    void theFocusedLineIsHighlighted() {
        Open("six_element_2m.yag");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QColor highlight(0, 0, 255);
        QCOMPARE(Count(Picture(), highlight), 0);
        ElementLine(3)->setFocus();
        QCOMPARE(View()->FocusedElement(), 4);
        QVERIFY(Count(Picture(), highlight) > 50);
        ElementLine(5)->setFocus();
        QCOMPARE(View()->FocusedElement(), 6);
        window->findChild<QLineEdit*>("titletext")->setFocus();
        QCOMPARE(View()->FocusedElement(), 0);
        QCOMPARE(Count(Picture(), highlight), 0);
        // Deleting the focused element leaves no highlight of a missing one.
        ElementLine(5)->setFocus();
        QTest::keyClick(ElementLine(5), Qt::Key_Delete);
        QVERIFY(View()->FocusedElement() <= ctx.design.ElementCount);
    }

    void pictures() {
        for (const char* example : {"three_element_20m.yag", "six_element_2m.yag", "long_yagi_2m_24el.yag"}) {
            Open(example);
            ElementLine(1)->setFocus();
            QVERIFY(window->grab().save(QString("/tmp/elemira_antenna_%1.png").arg(QString(example).section('.', 0, 0))));
        }
        // A 25 mm conducting boom under the 24-element beam, as the boom
        // tool leaves it: the correction is written under the drawing.
        ctx.design.BoomDiameter = 0.025f;
        ctx.design.BoomCorrectionFactor = 0.5f;
        window->Refresh();
        QVERIFY(window->grab().save("/tmp/elemira_antenna_boom.png"));
    }
};

QTEST_MAIN(AntennaViewTest)
#include "antenna_view_qtest.moc"
