// The AutoForm dialog of the optimisers through its real widgets, and the
// Auto Optimise menu items of the main window driving it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/optimisers.h"
#include "core/design_state.h"
#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"
#include "ui/auto_form.h"
#include "ui/main_window.h"
#include "ui/qt_user_interface.h"
#include <QLineEdit>
#include <QMessageBox>

using namespace elemira;
using elemira::testing::ScriptedUi;

// Each private slot below is a test, run between init and cleanup. The fixture keeps a scripted
// interface, whose recorded messages the tests inspect, and the dialog under test.
class AutoFormTest : public QObject {
    Q_OBJECT

    ScriptedUi ui;
    // Open replaces this pointer, so opening a second dialog in one test destroys the first.
    std::unique_ptr<AutoForm> form;

    // Shows and activates the dialog and waits until it is the active window, so that key clicks
    // such as Return and Escape reach it. If the wait fails, QVERIFY returns only from this helper
    // and the test goes on without an active dialog.
    void Open(const AutoFormSetup& setup) {
        form = std::make_unique<AutoForm>(ui, setup);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    template <typename T>
    T* Child(const QString& name) {
        return form->findChild<T*>(name);
    }
    // Radio buttons are named after their group with the index in brackets, so Option("EHOpt", 1)
    // looks up "EHOpt(1)".
    QRadioButton* Option(const char* group, int i) { return Child<QRadioButton>(QString("%1(%2)").arg(group).arg(i)); }
    QComboBox* List() { return Child<QComboBox>("ElSelComb"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }

    // Runs action once the next modal dialog is up (the AutoForm of a menu
    // command), on that dialog.
    static void WhenModal(std::function<void(QWidget*)> action) {
        // A zero-delay single shot runs only once the event loop turns again, which here happens
        // inside the modal loop that the caller's Show or trigger starts next. QTRY_VERIFY keeps
        // processing events until a modal widget is active.
        QTimer::singleShot(0, [action] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            action(QApplication::activeModalWidget());
        });
    }

    // Polls every 10 ms, without waiting inside anything, until `up` finds a
    // widget, then runs action on it once.
    static void WhenUp(std::function<QWidget*()> up, std::function<void(QWidget*)> action) {
        // The timer has no parent; deleteLater frees it once it has matched.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, up, action] {
            if (QWidget* w = up()) {
                // The timer is stopped before the action runs, because the action may spin a
                // nested event loop, for example by pressing Go and starting a search, in which a
                // still-running timer would fire again.
                timer->stop();
                timer->deleteLater();
                action(w);
            }
        });
        timer->start();
    }
    // The widget is returned only when the active modal widget has this object name, so a watcher
    // waiting for the AutoForm does not fire on a message box or a wait window.
    static QWidget* ModalNamed(const char* name) {
        QWidget* w = QApplication::activeModalWidget();
        return w && w->objectName() == name ? w : nullptr;
    }
    // qobject_cast yields nullptr for any modal widget that is not a QMessageBox, so the poll
    // keeps going until the closing message box is up.
    static QWidget* ModalMessageBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

private slots:
    // A fresh ScriptedUi is made for each test, so messages recorded by one test do not carry into
    // the next.
    void init() { ui = ScriptedUi{}; }
    void cleanup() { form.reset(); }

    // The Gain setup shows only the Vary frame; the other two frames exist with their titles but
    // stay hidden. With five elements the list runs Ref, Drv, 1D, 2D, 3D and starts on entry 2,
    // the first director. Tag stays empty until a button is pressed.
    void gainSetupShowsTheVaryFrameAndTheElementList() {
        Open(AutoFormSetupFor(OptimiseTarget::Gain, 5));
        QCOMPARE(form->objectName(), QString("AutoForm"));
        QCOMPARE(form->windowTitle(), QString("Gain Optimisation"));
        QVERIFY(form->isModal());
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!Child<QGroupBox>("Frame2")->isVisible());
        QVERIFY(!Child<QGroupBox>("Frame3")->isVisible());
        QCOMPARE(Child<QGroupBox>("Frame1")->title(), QString("Vary"));
        QCOMPARE(Child<QGroupBox>("Frame2")->title(), QString("Optimise (Minimise)"));
        QCOMPARE(Child<QGroupBox>("Frame3")->title(), QString("Pattern Plane"));
        QCOMPARE(Option("SpacLenOpt", 0)->text(), QString("Length"));
        QCOMPARE(Option("SpacLenOpt", 1)->text(), QString("Spacing"));
        QCOMPARE(Option("MaxSideOpt", 0)->text(), QString("Largest Sidelobe"));
        QCOMPARE(Option("MaxSideOpt", 1)->text(), QString("Average Sidelobe"));
        QCOMPARE(Option("EHOpt", 0)->text(), QString("E Plane"));
        QCOMPARE(Option("EHOpt", 1)->text(), QString("H Plane"));
        QVERIFY(Option("SpacLenOpt", 0)->isChecked());
        QCOMPARE(Child<QLabel>("Label1")->text(), QString("Element to Vary"));
        QCOMPARE(List()->count(), 5);
        const char* entries[] = {"Ref.    ", "Drv.    ", "1D      ", "2D      ", "3D      "};
        for (int i = 0; i < 5; ++i) QCOMPARE(List()->itemText(i), QString(entries[i]));
        QCOMPARE(List()->currentIndex(), 2);
        QCOMPARE(Button("GoBut")->text(), QString("Go"));
        QVERIFY(Button("GoBut")->isDefault());
        QCOMPARE(Button("Cancelbut")->text(), QString("Cancel"));
        QCOMPARE(form->Tag(), QString());
        QVERIFY(form->grab().save("/tmp/elemira_autoform_gain.png"));
    }

    // The Sidelobes setup shows all three frames with the first option of each group checked, and
    // Choice reads these presets back as entry 2 with every flag false.
    void patternSetupShowsAllFramesWithItsPresets() {
        Open(AutoFormSetupFor(OptimiseTarget::Sidelobes, 6));
        QCOMPARE(form->windowTitle(), QString("Pattern Optimisation"));
        QVERIFY(Child<QGroupBox>("Frame2")->isVisible());
        QVERIFY(Child<QGroupBox>("Frame3")->isVisible());
        QVERIFY(Option("EHOpt", 0)->isChecked());
        QVERIFY(Option("MaxSideOpt", 0)->isChecked());
        QVERIFY(Option("SpacLenOpt", 0)->isChecked());
        QCOMPARE(List()->currentIndex(), 2);
        const AutoFormChoice c = form->Choice();
        QCOMPARE(c.entry, 2);
        QVERIFY(!c.varySpacing && !c.hPlane && !c.averageSidelobe);
        QVERIFY(form->grab().save("/tmp/elemira_autoform_pattern.png"));
    }

    // With only two elements there is no director, so the list preselects entry 1, the driven
    // element.
    void twoElementsPreselectTheDrivenElement() {
        Open(AutoFormSetupFor(OptimiseTarget::FrontToBack, 2));
        QCOMPARE(form->windowTitle(), QString("Front to Back Optimisation"));
        QCOMPARE(List()->count(), 2);
        QCOMPARE(List()->currentIndex(), 1);
    }

    // Every group is switched to its second option and entry 4 is chosen. Go must then set the tag
    // to GO, accept and hide the dialog, and Choice must report all three flags true, with no
    // message shown.
    void goReadsTheChoices() {
        Open(AutoFormSetupFor(OptimiseTarget::Sidelobes, 6));
        QTest::mouseClick(Option("SpacLenOpt", 1), Qt::LeftButton);
        QTest::mouseClick(Option("EHOpt", 1), Qt::LeftButton);
        QTest::mouseClick(Option("MaxSideOpt", 1), Qt::LeftButton);
        List()->setCurrentIndex(4);
        QTest::mouseClick(Button("GoBut"), Qt::LeftButton);
        QCOMPARE(form->Tag(), QString("GO"));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        const AutoFormChoice c = form->Choice();
        QCOMPARE(c.entry, 4);
        QVERIFY(c.varySpacing && c.hPlane && c.averageSidelobe);
        QVERIFY(ui.messages.empty());
    }

    // Return presses Go because Go is the default button, as the Gain test asserts.
    void enterIsGo() {
        Open(AutoFormSetupFor(OptimiseTarget::Gain, 3));
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(form->Tag(), QString("GO"));
    }

    // Varying the spacing of entry 0, the reflector, is refused with one message, and the dialog
    // stays open with an empty tag. Switching to Length on the same entry is then accepted without
    // a second message.
    void reflectorSpacingIsRefusedAndTheDialogStays() {
        Open(AutoFormSetupFor(OptimiseTarget::Gain, 4));
        QTest::mouseClick(Option("SpacLenOpt", 1), Qt::LeftButton);
        List()->setCurrentIndex(0);
        QTest::mouseClick(Button("GoBut"), Qt::LeftButton);
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"Can't vary Reflector Spacing, try again"});
        QVERIFY(form->isVisible());
        QCOMPARE(form->Tag(), QString());
        // The reflector's length may be varied.
        QTest::mouseClick(Option("SpacLenOpt", 0), Qt::LeftButton);
        QTest::mouseClick(Button("GoBut"), Qt::LeftButton);
        QCOMPARE(form->Tag(), QString("GO"));
        QCOMPARE(form->Choice().entry, 0);
        QCOMPARE(ui.messages.size(), size_t(1));
    }

    // The second Open destroys the first dialog, so the Escape check runs on a new one.
    void cancelAndEscapeSayCancel() {
        Open(AutoFormSetupFor(OptimiseTarget::Gain, 3));
        QTest::mouseClick(Button("Cancelbut"), Qt::LeftButton);
        QCOMPARE(form->Tag(), QString("CANCEL"));
        QVERIFY(!form->isVisible());
        Open(AutoFormSetupFor(OptimiseTarget::Gain, 3));
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(form->Tag(), QString("CANCEL"));
    }

    // WhenModal is scheduled before each Show because Show blocks in the modal loop until the
    // dialog closes. Go yields the choice, here entry 2 for three elements; Cancel yields no
    // value.
    void presenterGivesTheChoiceOnGoAndNothingOnCancel() {
        QtAutoFormPresenter presenter(ui, nullptr);
        WhenModal([](QWidget* w) {
            QCOMPARE(w->objectName(), QString("AutoForm"));
            QTest::mouseClick(w->findChild<QPushButton*>("GoBut"), Qt::LeftButton);
        });
        const auto go = presenter.Show(AutoFormSetupFor(OptimiseTarget::Gain, 3));
        QVERIFY(go.has_value());
        QCOMPARE(go->entry, 2);
        WhenModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("Cancelbut"), Qt::LeftButton); });
        QVERIFY(!presenter.Show(AutoFormSetupFor(OptimiseTarget::Gain, 3)).has_value());
    }

    // The search runs inside trigger: the gain menu opens the AutoForm modally, WhenModal presses
    // Go, and trigger returns only after the whole search. Entry 2 is the default, and the test
    // expects ElementLength[3] to move and the gain not to fall.
    void gainMenuOptimisesAndTheMainWindowShowsTheResult() {
        AppContext ctx;
        testing::SetThreeElementBeam(ctx.design);
        QVERIFY(bool(ClassicCalculate(ctx)));
        const float gainBefore = ctx.design.ResultGain;
        const float lengthBefore = ctx.design.ElementLength[3];
        MainWindow window(ctx, ui);
        window.Refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction* gain = window.findChild<QAction*>("gainmenu");
        QVERIFY(gain && gain->isEnabled());
        WhenModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Gain Optimisation"));
            QTest::mouseClick(w->findChild<QPushButton*>("GoBut"), Qt::LeftButton);
        });
        gain->trigger();
        QVERIFY(ctx.design.ElementLength[3] != lengthBefore);
        QVERIFY(ctx.design.ResultGain >= gainBefore);
        QVERIFY(ctx.design.Unsaved);
        // The one message is the closing summary, which must start with " Initial value was ".
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.LastMessage().rfind(" Initial value was ", 0) == 0);
        QVERIFY(ui.refreshCount > 4);  // every trial
        QVERIFY(!ui.busy);
        // The window shows the final design.
        MainWindowTexts texts;
        // The expected label text is rebuilt from the final context with the same builder the
        // window uses, so the check does not hard-code a gain.
        BuildMainWindowTexts(ctx, texts);
        QCOMPARE(window.findChild<QLabel*>("Gainbox")->text(), QString::fromStdString(texts.gain));
        QVERIFY(window.grab().save("/tmp/elemira_after_gain_optimisation.png"));

        // Cancel changes nothing.
        const Design before = ctx.design;
        // Cancelling the front-to-back dialog must leave the lengths, the front-to-back result and
        // the message count as they were.
        WhenModal([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("Cancelbut"), Qt::LeftButton); });
        window.findChild<QAction*>("fbmenu")->trigger();
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QCOMPARE(ctx.design.ResultFB, before.ResultFB);
        QCOMPARE(ui.messages.size(), size_t(1));
    }
    // The desktop program's own user interface: the busy pointer during the
    // search, the main window painted at every trial, the closing message box.
    void desktopInterfacePaintsEveryTrial() {
        AppContext ctx;
        testing::SetThreeElementBeam(ctx.design);
        QtUserInterface desktop;
        MainWindow window(ctx, desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The first director's line shows its length, which every trial changes.
        QLineEdit* line = window.findChild<QLineEdit*>("Elementlabel(2)");
        // Counts paint events of the director's line and notes whether an override cursor, the
        // busy pointer, was set during any of them. The filter returns false, so painting still
        // happens.
        struct PaintCounter : QObject {
            int paints = 0;
            bool busySeen = false;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) {
                    ++paints;
                    busySeen = busySeen || QGuiApplication::overrideCursor() != nullptr;
                }
                return false;
            }
        } counter;
        QString closing;
        // Both watchers poll at once without blocking: one presses Go in the AutoForm, the other
        // accepts the closing message box so trigger can return. The filter is installed only
        // after Go, so only paints made during the search are counted.
        WhenUp([] { return ModalNamed("AutoForm"); }, [&counter, line](QWidget* w) {
            QTest::mouseClick(w->findChild<QPushButton*>("GoBut"), Qt::LeftButton);
            line->installEventFilter(&counter);
        });
        WhenUp(ModalMessageBox, [&closing](QWidget* w) {
            closing = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        window.findChild<QAction*>("gainmenu")->trigger();
        // The filter is removed while the counter is still alive and before the checks.
        line->removeEventFilter(&counter);
        QVERIFY2(closing.startsWith(" Initial value was "), qPrintable(closing));
        QVERIFY2(counter.paints >= 10, qPrintable(QString::number(counter.paints)));
        QVERIFY(counter.busySeen);
        // After the search the busy pointer must be gone.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // A NEC-2 search whose every trial is shorter than the engine's poll
    // interval: the wait window shows and paints from the first trial and
    // stays up for the whole search, the main window paints every trial,
    // and Give Up during the fourth run ends the search on the best point
    // found, with that trial's results and no run after it.
    void desktopGiveUpEndsANec2SearchAtItsBestPoint() {
        // Runs the search against a fake engine directory; Runs() counts the engine runs started.
        testing::FakeEngineDir engine;
        AppContext ctx;
        engine.Attach(ctx);
        ctx.engine.pollIntervalMs = 0;  // the program's own one-second slice
        testing::SetThreeElementBeam(ctx.design);
        ctx.options.BasicEngine = 1;
        ctx.options.TermPrompt = true;
        // Each run takes a while and gives 1 dB more forward gain than the
        // one before; the fourth hangs until it is given up.
        engine.InstallScript(
            "n=$(wc -l < runs.log)\nif [ $n -ge 4 ]; then exec sleep 60; fi\nsleep 0.3\n"
            "echo \"50,-3,100,$((5 + n)),-10\" > sxOutfil.txt\nexit 0");
        QtUserInterface desktop;
        MainWindow window(ctx, desktop);
        desktop.SetOwner(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const float start = ctx.design.ElementLength[3];

        // Counts, over the whole application, the wait windows shown and
        // painted and the paints of the line of the element varied.
        struct Watcher : QObject {
            QWidget* line = nullptr;
            int waitShows = 0, waitPaints = 0, linePaints = 0;
            // Installed on the whole application, this filter sees the wait window although it is
            // created during the search. Paints of WaitTerm and of its direct children count as
            // wait paints.
            bool eventFilter(QObject* o, QEvent* e) override {
                const bool wait = o->objectName() == "WaitTerm";
                if (wait && e->type() == QEvent::Show) ++waitShows;
                if (e->type() == QEvent::Paint) {
                    if (wait || (o->parent() && o->parent()->objectName() == "WaitTerm")) ++waitPaints;
                    if (o == line) ++linePaints;
                }
                return false;
            }
        } watcher;
        watcher.line = window.findChild<QLineEdit*>("Elementlabel(2)");
        qApp->installEventFilter(&watcher);

        WhenUp([] { return ModalNamed("AutoForm"); },
               [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("GoBut"), Qt::LeftButton); });
        int paintsBeforeGiveUp = 0;
        int linePaintsBeforeGiveUp = 0;
        // Fires once the fourth run has started and a WaitTerm window is visible. It then records
        // the paint counts so far and presses Command1 to give up.
        WhenUp(
            [&engine]() -> QWidget* {
                if (engine.Runs() < 4) return nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == "WaitTerm" && w->isVisible()) return w;
                return nullptr;
            },
            [&](QWidget* w) {
                paintsBeforeGiveUp = watcher.waitPaints;
                linePaintsBeforeGiveUp = watcher.linePaints;
                QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            });
        QString closing;
        WhenUp(ModalMessageBox, [&closing](QWidget* w) {
            closing = static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        window.findChild<QAction*>("gainmenu")->trigger();
        qApp->removeEventFilter(&watcher);

        // Start, two better steps down, the fourth run given up: no more runs.
        QCOMPARE(engine.Runs(), 4);
        QCOMPARE(ctx.design.ElementLength[3], start - 0.001f - 0.001f);
        // The third run's results: 8 dBi forward, shown in dBd.
        QCOMPARE(ctx.design.ResultGain, 8.0f - 2.15f);
        QCOMPARE(ctx.design.ResultModel, std::string("Nec 2"));
        QVERIFY(ctx.design.Unsaved);
        QVERIFY2(closing.contains(" now  5.85 dB "), qPrintable(closing));
        QVERIFY2(closing.contains("The search was stopped and ended at the best point found."), qPrintable(closing));
        // A single Show event means one wait window served the whole search, not one per run.
        QCOMPARE(watcher.waitShows, 1);
        QVERIFY2(paintsBeforeGiveUp >= 1, qPrintable(QString::number(paintsBeforeGiveUp)));
        QVERIFY2(linePaintsBeforeGiveUp >= 3, qPrintable(QString::number(linePaintsBeforeGiveUp)));
        // After giving up, no wait window is left visible, the engine is not running and the busy
        // pointer is restored.
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!(w->objectName() == "WaitTerm" && w->isVisible()));
        QVERIFY(!ctx.engine.running);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // The main window shows the best point's gain.
        MainWindowTexts texts;
        BuildMainWindowTexts(ctx, texts);
        QCOMPARE(window.findChild<QLabel*>("Gainbox")->text(), QString::fromStdString(texts.gain));
    }
};

QTEST_MAIN(AutoFormTest)
#include "auto_form_qtest.moc"
