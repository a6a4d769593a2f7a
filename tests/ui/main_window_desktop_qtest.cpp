// The main window as a desktop program: Edit, Undo and Redo through the
// window's undo stack back to the opened file's exact values and results,
// the unsaved mark following the saved state, the title with the file's
// name, the recent files kept across a restart, the standard keys acting
// whichever box has the focus, and the element table growing with the window.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/basic_calculation.h"
#include "app/context.h"
#include "app/design_commands.h"
#include "app/edit_commands.h"
#include "app/optimisers.h"
#include "app/scale_command.h"
#include "app/startup.h"
#include "support/scripted_ui.h"
#include "ui/auto_form.h"
#include "ui/control_tips.h"
#include "ui/desktop_settings.h"
#include "ui/element_browser.h"
#include "ui/element_table.h"
#include "ui/main_window.h"
#include "ui/matcher_window.h"
#include "ui/options_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

namespace {

const QString kSix = QString(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";

// The AutoForm answered with Go on one choice.
class ChosenForm : public AutoFormPresenter {
public:
    explicit ChosenForm(AutoFormChoice c) : choice(c) {}
    AutoFormChoice choice;
    std::optional<AutoFormChoice> Show(const AutoFormSetup&) override { return choice; }
};

// Every text the window shows: its boxes, its labels and its title.
QStringList ShownTexts(const MainWindow& window) {
    QStringList texts{window.windowTitle(), window.isWindowModified() ? "modified" : "saved"};
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        texts << box->objectName() + "=" + (box->isVisible() ? box->text() : QString("(hidden)"));
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->objectName() != "calculationstatus") texts << label->objectName() + "=" + label->text();
    return texts;
}

}  // namespace

class MainWindowDesktopTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;

    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }

    void Open(const QString& path) {
        window->RunCommand([&] {
            QVERIFY(OpenDesignFile(ctx, ui, path.toStdString()));
            BasicCalculation(ctx, ui);
        });
    }

    // A window on a fresh context, shown as a user sees it.
    void Start() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        ScriptedUi quiet;
        NewDesign(ctx, quiet);
        ctx.design.Unsaved = false;
        window = std::make_unique<MainWindow>(ctx, ui);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void init() { Start(); }
    void cleanup() { window.reset(); }

    void deleteOptimiseScaleUndoBackToTheOpenedFileAndRedo() {
        Open(kSix);
        const Design opened = ctx.design;
        const ResultSeries openedSeries = ctx.series;
        const QStringList openedTexts = ShownTexts(*window);
        QVERIFY(opened.ResultModel != "NONE");
        QCOMPARE(window->UndoStack().count(), 0);

        struct Step {
            const char* name;
            std::function<void()> command;
        };
        const Step steps[] = {
            {"Delete element D3", [&] { DeleteElement(ctx, ui, 4); }},
            {"Optimise gain: D1 length",
             [&] {
                 ChosenForm form({2, false, false, false});
                 OptimiseGain(ctx, ui, form);
             }},
            {"Scale to 432 MHz",
             [&] {
                 ui.inputAnswers = {"432", "0.004"};
                 ScaleDesign(ctx, ui);
             }},
        };
        std::vector<Design> after;
        std::vector<QStringList> afterTexts;
        for (const Step& step : steps) {
            window->RunCommand(step.command);
            QCOMPARE(window->UndoStack().undoText(), QString(step.name));
            QCOMPARE(Action("undomenu")->text(), "&Undo " + QString(step.name));
            QVERIFY(window->isWindowModified());
            after.push_back(ctx.design);
            afterTexts.push_back(ShownTexts(*window));
        }
        QCOMPARE(window->UndoStack().count(), 3);
        QCOMPARE(after[2].FrequencyMHz, 432.0f);
        QVERIFY(after[1].ElementLength[3] != after[0].ElementLength[3]);  // D1 moved

        // Undo walks back one step at a time, each to the state it left. It
        // puts results back; the status bar's last calculation stays.
        auto* calculated = window->findChild<QLabel*>("calculationstatus");
        const QString lastCalculation = calculated->text();
        QVERIFY(lastCalculation.startsWith("Last calculation "));
        for (int k = 2; k >= 0; --k) {
            Action("undomenu")->trigger();
            if (k > 0) {
                QVERIFY(ctx.design == after[k - 1]);
                QCOMPARE(ShownTexts(*window), afterTexts[k - 1]);
            }
        }
        QVERIFY(ctx.design == opened);  // values, results and "saved" alike
        QVERIFY(ctx.series == openedSeries);
        QCOMPARE(ShownTexts(*window), openedTexts);
        QCOMPARE(calculated->text(), lastCalculation);
        QVERIFY(!Action("undomenu")->isEnabled());
        QCOMPARE(Action("redomenu")->text(), QString("&Redo Delete element D3"));

        for (int k = 0; k < 3; ++k) {
            Action("redomenu")->trigger();
            QVERIFY(ctx.design == after[k]);
            QCOMPARE(ShownTexts(*window), afterTexts[k]);
        }
        QVERIFY(!Action("redomenu")->isEnabled());
    }

    void theUnsavedMarkFollowsTheSavedState() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("beam.yag");
        QVERIFY(QFile::copy(kSix, copy));
        Open(copy);
        QVERIFY(!window->isWindowModified());

        window->RunCommand([&] { DeleteElement(ctx, ui, 5); });
        QVERIFY(window->isWindowModified());
        window->RunCommand([&] { QVERIFY(SaveDesignTo(ctx, ui, copy.toStdString())); });
        QVERIFY(!window->isWindowModified());
        QVERIFY(!ctx.design.Unsaved);

        // Undo after Save: the design differs from the file again.
        window->Undo();
        QCOMPARE(ctx.design.ElementCount, 6);
        QVERIFY(ctx.design.Unsaved);
        QVERIFY(window->isWindowModified());
        // Back at what was saved: saved again, and the file is still the design's.
        window->Redo();
        QCOMPARE(ctx.design.ElementCount, 5);
        QVERIFY(!ctx.design.Unsaved);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(QString::fromStdString(ctx.design.FilePath), copy);

        // A change, then undone: back at the saved state.
        window->RunCommand([&] {
            ui.inputAnswers = {"Renamed"};
            EditTitle(ctx, ui);
        });
        QVERIFY(window->isWindowModified());
        window->Undo();
        QVERIFY(!window->isWindowModified());

        // New starts the history again.
        window->RunCommand([&] { NewDesign(ctx, ui); });
        QCOMPARE(window->UndoStack().count(), 0);
        QVERIFY(!Action("undomenu")->isEnabled());
    }

    void theTitleNamesTheFileAndCarriesTheMark() {
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Untitled[*] \u2014 Elemira"));
        QVERIFY(!window->isWindowModified());
        window->RunCommand([&] { AddElement(ctx, ui); });
        QVERIFY(window->isWindowModified());

        Open(kSix);
        QCOMPARE(window->windowTitle(), QString::fromUtf8("six_element_2m.yag[*] \u2014 Elemira"));
        QVERIFY(!window->isWindowModified());
        window->RunCommand([&] { DeleteElement(ctx, ui, 5); });
        QVERIFY(window->isWindowModified());
    }

    void theStandardKeysActWhicheverBoxHasTheFocus() {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(Action("Openmenu")->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(Action("undomenu")->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(Action("basicmenu")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(Action("helpdmenu")->shortcut(), QKeySequence(QKeySequence::HelpContents));

        // Ctrl+O in the title box opens a design, not the title prompt.
        QLineEdit* title = window->findChild<QLineEdit*>("titletext");
        title->setFocus();
        ui.fileAnswers = {kSix.toStdString()};
        QTest::keyClick(title, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(ctx.design.FilePath), kSix);
        QVERIFY(ui.inputs.empty());

        // Ctrl+Z in the frequency box takes the last step back.
        window->RunCommand([&] { DeleteElement(ctx, ui, 5); });
        QCOMPARE(ctx.design.ElementCount, 5);
        QLineEdit* frequency = window->findChild<QLineEdit*>("freqtext");
        frequency->setFocus();
        QTest::keySequence(frequency, QKeySequence::Undo);
        QCOMPARE(ctx.design.ElementCount, 6);
        QTest::keySequence(frequency, QKeySequence::Redo);
        QCOMPARE(ctx.design.ElementCount, 5);
    }

    void recentFilesSurviveARestartAndAMissingOneIsTakenOff() {
        QTemporaryDir settingsDir;
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QCoreApplication::setOrganizationName("ElemiraTests");
        QCoreApplication::setApplicationName("desktop_qtest");
        Start();  // a window of a program that keeps its settings

        QTemporaryDir files;
        const QString gone = files.filePath("gone.yag");
        QVERIFY(QFile::copy(kSix, gone));
        Open(gone);
        Open(kSix);
        QCOMPARE(RecentFiles(), (QStringList{kSix, gone}));

        // A restart: the new window lists both, the last opened first.
        Start();
        auto* recent = window->findChild<QMenu*>("recentmenu");
        QVERIFY(recent);
        emit recent->aboutToShow();
        QList<QAction*> items = recent->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("&1 six_element_2m.yag"));
        QCOMPARE(items[1]->data().toString(), gone);

        // Opening one opens it as File, Open does.
        items[0]->trigger();
        QCOMPARE(QString::fromStdString(ctx.design.FilePath), kSix);

        // A file no longer there is said to be gone and taken off the list.
        QVERIFY(QFile::remove(gone));
        items[1]->trigger();
        QCOMPARE(ui.messages.size(), size_t{1});
        QVERIFY(QString::fromStdString(ui.messages.back().text).contains("gone.yag"));
        QCOMPARE(RecentFiles(), QStringList{kSix});

        // At most eight, the oldest falling off.
        for (int k = 0; k < 10; ++k) AddRecentFile(QString("/tmp/beam%1.yag").arg(k));
        QCOMPARE(RecentFiles().size(), kMaxRecentFiles);
        QCOMPARE(RecentFiles().front(), QString("/tmp/beam9.yag"));

        // A program that names no organisation keeps nothing.
        window.reset();
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
        AddRecentFile(kSix);
        QVERIFY(RecentFiles().isEmpty());
        KeepMainWindowPlace("geometry");
        QVERIFY(MainWindowPlace().isEmpty());
    }

    void everyBoxButtonAndOptionSaysWhatItDoes() {
        Open(kSix);
        ElementBrowser browser(ctx, ui, FillElementBrowser(ctx.design, 3), window.get());
        AutoForm form(ui, AutoFormSetupFor(OptimiseTarget::Sidelobes, ctx.design.ElementCount), window.get());
        MatcherWindow matcher(ctx, ui, window.get());
        OptionsWindow options(ctx, ui, window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{window.get(), &browser, &form, &matcher, &options}) {
            int controls = 0;
            for (QWidget* control : w->findChildren<QWidget*>()) {
                if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractButton*>(control) &&
                    !qobject_cast<QComboBox*>(control))
                    continue;
                if (qobject_cast<QComboBox*>(control->parentWidget())) continue;  // a combo box's own editor
                if (control->objectName().startsWith("qt_")) continue;            // Qt's own (menu bar overflow)
                ++controls;
                QVERIFY2(!ShownToolTip(*control).isEmpty(),
                         qPrintable(w->objectName() + ": " + control->objectName() + " has no tooltip"));
            }
            QVERIFY(controls >= 3);
        }
        // Units are named where a box takes a number.
        QVERIFY(browser.findChild<QLineEdit*>("LengthText")->toolTip().contains("metres"));
        QVERIFY(window->findChild<QLineEdit*>("freqtext")->toolTip().contains("MHz"));
        QVERIFY(matcher.findChild<QLineEdit*>("Text1_3")->toolTip().contains("pF"));
    }

    void theElementTableGrowsWithTheWindow() {
        auto* table = window->findChild<ElementTable*>("tableframe");
        QVERIFY(table);
        auto* title = window->findChild<QLineEdit*>("titletext");
        const QSize small = window->size();
        const QRect tableBefore = table->geometry();
        const double pointsBefore = table->LinePointSize();
        const int titleTop = title->mapTo(window.get(), QPoint(0, 0)).y();

        window->resize(small.width() + 400, small.height() + 300);
        QTRY_VERIFY(table->height() > tableBefore.height() + 200);
        QVERIFY(table->width() > tableBefore.width() + 300);
        QVERIFY(table->LinePointSize() > pointsBefore);
        // The header keeps its place above the table.
        QCOMPARE(title->mapTo(window.get(), QPoint(0, 0)).y(), titleTop);
        // And no smaller than the first size.
        window->resize(200, 200);
        QTRY_VERIFY(window->width() >= window->minimumSizeHint().width());
        QVERIFY(table->height() >= tableBefore.height() - 1);
    }
};

QTEST_MAIN(MainWindowDesktopTest)
#include "main_window_desktop_qtest.moc"
