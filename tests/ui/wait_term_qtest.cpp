// The engine wait window: its texts, the Give Up button and the Escape key,
// and closing at the end of a run.
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ui/wait_term.h"

using elemira::ShowWaitTerm;
using elemira::WaitTermWindow;

class WaitTermTest : public QObject {
    Q_OBJECT
private slots:
    void showsCaptionTextAndButton() {
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [] {});
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QString("Elemira V5.0"));
        QCOMPARE(w->Label1->text(), QString("Working Please Wait......."));
        QCOMPARE(w->Command1->text(), QString("Give Up"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->cursor().shape(), Qt::WaitCursor);
        QVERIFY(w->width() >= 149 && w->height() >= 80);
        w->grab().save("/tmp/necrun_wait_term.png");
        w->Finish();
        QTRY_VERIFY(w.isNull());
    }

    void giveUpButtonCallsGiveUpOnceAndCloses() {
        int calls = 0;
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [&calls] { ++calls; });
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(calls, 1);
        QTRY_VERIFY(w.isNull());
    }

    void escapePressesGiveUp() {
        int calls = 0;
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [&calls] { ++calls; });
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(calls, 1);
        QTRY_VERIFY(w.isNull());
    }

    void finishDoesNotGiveUpAndIgnoresLateClicks() {
        int calls = 0;
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [&calls] { ++calls; });
        w->Finish();
        w->Command1_Click();  // a click queued before the window went away
        QCOMPARE(calls, 0);
        QTRY_VERIFY(w.isNull());
    }

    void windowManagerCloseLeavesTheButton() {
        int calls = 0;
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [&calls] { ++calls; });
        w->close();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(calls, 0);
        w->Finish();
        QTRY_VERIFY(w.isNull());
    }

    // Busy until the run tells how far it is, then a bar of done of total;
    // a series of runs changes the line above it and the window keeps its
    // size.
    void progressFillsTheBarAndTheTextChanges() {
        QPointer<WaitTermWindow> w = ShowWaitTerm(nullptr, [] {});
        QCOMPARE(w->Progress->maximum(), 0);  // busy indicator
        const QSize size = w->size();

        w->SetProgress(12, 51);
        QCOMPARE(w->Progress->maximum(), 51);
        QCOMPARE(w->Progress->value(), 12);
        QCOMPARE(w->Progress->text(), QString("12 of 51"));
        w->SetProgress(60, 51);  // never more than all
        QCOMPARE(w->Progress->value(), 51);
        w->SetProgress(3, 0);  // no total: no change
        QCOMPARE(w->Progress->maximum(), 51);

        w->SetText("run 15 of 15, 33 segments");
        QCOMPARE(w->Label1->text(), QString("run 15 of 15, 33 segments"));
        QVERIFY(w->Label1->width() >= w->Label1->fontMetrics().horizontalAdvance(w->Label1->text()));
        w->SetText("");
        QCOMPARE(w->Label1->text(), QString("Working Please Wait......."));
        QCOMPARE(w->size(), size);
        w->Finish();
        QTRY_VERIFY(w.isNull());
    }
};

QTEST_MAIN(WaitTermTest)
#include "wait_term_qtest.moc"
