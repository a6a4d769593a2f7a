// The main window through its real widgets, with scripted dialogs.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cmath>

#include "app/context.h"
#include "app/edit_commands.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "core/length_units.h"
#include "nec/engine_runner.h"
#include "support/scripted_ui.h"
#include "ui/element_browser.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "ui/main_window_table_header.h"
#include "ui/matcher_window.h"
#include "ui/plot_window.h"
#include "ui/qt_user_interface.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

namespace {

// Header row expected for metres with one column of elements. The 24-element test expects it to be
// followed by a second "Elem." column, and the metres case of the unit test compares against it
// exactly.
const QString kOneColumn = "Elem.          Spacing(M)        Length(M)        Diam.(M)";

// The records as start-up leaves them, without touching the options file.
void FreshDesign(AppContext& ctx) {
    // NewDesign gets a scripted UI of its own, so anything it asks or reports never lands in the
    // test's ui record. Many slots assert that this record is empty.
    ScriptedUi quiet;
    NewDesign(ctx, quiet);
    // NewDesign leaves the design marked unsaved (fileNewResetsTheDesignAndMarksItUnsaved relies
    // on that). Clearing the mark lets every slot start from a saved design, so Exit and closing
    // the window end without a question.
    ctx.design.Unsaved = false;
    // Fixed baseline values for the labels. Slots that want the boom line with its correction note
    // set the factor to 0.5 themselves.
    ctx.design.BoomCorrectionFactor = 1.0f;
    ctx.design.ResultEfficiency = 100.0f;
}

}  // namespace

// Runs each slot on a context, scripted UI and window that init rebuilds. The ScriptedUi both
// hands out queued answers (inputAnswers, fileAnswers, messageAnswers) and records every message,
// input prompt and file dialog, so a slot scripts the dialogs first and then asserts on what was
// asked.
class MainWindowTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    // Records accumulate for the whole slot, so counts such as messages.size() include every
    // earlier question in the same slot.
    ScriptedUi ui;
    // Owned here so cleanup can destroy the window between slots; init assigns a new one, which
    // also destroys any window left over.
    std::unique_ptr<MainWindow> window;

    // Looks widgets up by object name; findChild gives null for an unknown name, so a renamed
    // widget makes the dereferencing slot crash rather than fail a comparison.
    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(name); }
    QLabel* Label(const char* name) { return window->findChild<QLabel*>(name); }
    // Rows are zero-based and laid out as Ref., Drv., D1, D2 and so on, while the design arrays
    // are one-based by element. Row 2 therefore shows ElementLength[3], as
    // doubleClickOnALineEditsAndRecalculates checks.
    QLineEdit* ElementLine(int k) { return window->findChild<QLineEdit*>(QString("Elementlabel(%1)").arg(k)); }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    // Reads the header through its "text" property, so this helper does not depend on the widget's
    // class; the two-column slot casts it to TableHeader for caption positions.
    QString Header() { return window->findChild<QWidget*>("tableheader")->property("text").toString(); }
    // Counts shown rows among the 24 element lines the window always holds. After a Refresh this
    // should equal ElementCount: 0 on a fresh design, 3 after Elements(3).
    int VisibleLines() {
        int n = 0;
        for (int k = 0; k < 24; ++k) n += ElementLine(k)->isVisible() ? 1 : 0;
        return n;
    }
    // Adds through the same command the Edit menu uses, then refreshes once so the widgets show
    // the new count. Calls accumulate: pictures runs Elements(3), then 10, then 11, reaching the
    // 24 lines it asserts.
    void Elements(int n) {
        for (int i = 0; i < n; ++i) AddElement(ctx, ui);
        window->Refresh();
    }
    // Writes a screenshot to the temporary directory for looking at. The image is never compared,
    // but a failed write fails the slot.
    void Grab(const QString& name) {
        QVERIFY(window->grab().save("/tmp/" + name + ".png"));
    }

private slots:
    // Both ctx and ui are replaced, so queued answers, recorded messages and engine flags never
    // leak from one slot into the next.
    void init() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        FreshDesign(ctx);
        window = std::make_unique<MainWindow>(ctx, ui);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Destroying the window after every slot keeps modal leftovers and focus from one slot out of
    // the next.
    void cleanup() { window.reset(); }

    // The matcher is modal, so each QTimer::singleShot(0) is queued before trigger() and runs
    // inside the matcher's own event loop. There it acts on whatever modal widget is active at
    // that moment.
    void matchItemsOpenTheMatcherAndTheMatchLineShowsItsNetwork() {
        // Too few elements: the message, and no matcher.
        QTimer::singleShot(0, [] {
            // Closes a matcher only if one wrongly opened, so a fault shows as a failed comparison
            // instead of a hang.
            if (auto* stray = qobject_cast<elemira::MatcherWindow*>(QApplication::activeModalWidget())) stray->Command1_Click();
        });
        // A fresh design has no elements, which is the case that must end with the message and no
        // matcher.
        Action("GAMMAWCmenu")->trigger();
        QCOMPARE(ui.LastMessage(), std::string("Insufficient Data"));
        QApplication::processEvents();  // the guard above has nothing to close

        // A 3-element 2 m beam: Calculate, then OK, in the modal matcher.
        Design& d = ctx.design;
        // Three one-based elements at 144 MHz give the matcher enough to calculate a network.
        d.ElementCount = 3;
        d.FrequencyMHz = 144.0f;
        const float spacing[] = {0.0f, 0.42f, 0.83f};
        const float length[] = {1.06f, 0.99f, 0.94f};
        for (int i = 1; i <= 3; ++i) {
            d.ElementSpacing[i] = spacing[i - 1];
            d.ElementLength[i] = length[i - 1];
            d.ElementDiameter[i] = 0.01f;
        }
        // Starts from a different match so the slot can see the Gamma command replace it.
        d.MatchType = "TEE";
        window->Refresh();
        bool opened = false;
        // Records whether the matcher came up in gamma mode. Calculating before OK is what yields
        // the arm length and capacitance that the matchbox line is then checked for.
        QTimer::singleShot(0, [&opened] {
            auto* matcher = qobject_cast<elemira::MatcherWindow*>(QApplication::activeModalWidget());
            if (!matcher) return;
            opened = matcher->MatchCode() == "GAMMA";
            matcher->Command3_Click();
            matcher->Command1_Click();
        });
        Action("GAMMAWCmenu")->trigger();
        QVERIFY(opened);
        QCOMPARE(d.MatchType, std::string("GAMMA"));
        // Only the start and end of the line are fixed, because the arm length and capacitance
        // come from the calculation. The prefix pins the arm length below one metre.
        QVERIFY2(Label("matchbox")->text().startsWith(" Gamma Match - ARM LENGTH 0."),
                 qPrintable(Label("matchbox")->text()));
        QVERIFY(Label("matchbox")->text().endsWith("(pF) "));

        // Cancel: the match the menu command cleared stays cleared.
        QTimer::singleShot(0, [] {
            // Command2 is pressed only if a matcher is up; otherwise the callback does nothing.
            if (auto* matcher = qobject_cast<elemira::MatcherWindow*>(QApplication::activeModalWidget()))
                matcher->Command2_Click();
        });
        // The Omega command clears the existing GAMMA match before its matcher opens. Cancel
        // leaves it cleared instead of putting the old match back.
        Action("omegamenu")->trigger();
        QCOMPARE(d.MatchType, std::string(""));
        QVERIFY(Label("matchbox")->text().isEmpty());
    }

    // Baseline for a design fresh from start-up. The frequency box shows its number with a leading
    // space, the same form later slots expect after edits.
    void startsWithTheEmptyDesign() {
        QCOMPARE(window->objectName(), QString("Elemira5"));
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Untitled[*] \u2014 Elemira"));
        QCOMPARE(Box("titletext")->text(), QString("NONE"));
        QCOMPARE(Box("sourcetext")->text(), QString("NONE"));
        QCOMPARE(Box("commenttext")->text(), QString("NONE"));
        QCOMPARE(Box("freqtext")->text(), QString(" 299.7925"));
        QCOMPARE(Label("mhzlab")->text(), QString("MHz"));
        QCOMPARE(Label("filebox")->text(), QString("FILE: NONE"));
        QCOMPARE(Label("lastsavedbox")->text(), QString("LAST SAVED: NEVER"));
        QCOMPARE(Header(), kOneColumn);
        QCOMPARE(VisibleLines(), 0);
        // Every result label stays blank until there is a result to show.
        for (const char* name : {"Gainbox", "fbbox", "zinbox", "CalcType", "effval", "boombox", "matchbox"})
            QVERIFY2(Label(name)->text().isEmpty(), name);
        // Header boxes are read-only: they only open prompts, which is what
        // headerBoxesOpenTheirPrompts drives.
        for (const char* name : {"titletext", "sourcetext", "commenttext", "freqtext"}) QVERIFY(Box(name)->isReadOnly());
        QCOMPARE(Label("titlelab")->text(), QString("Title: "));
        QCOMPARE(Label("Freqlab")->text(), QString("Frequency:"));
        // A window about the size of the classic one, with room for the table,
        // that can be made larger.
        QVERIFY(window->maximumWidth() > window->width() && window->maximumHeight() > window->height());
        // The window must open within 560–900 by 360–640, while its maximum size exceeds the
        // current one so it can still be enlarged.
        QVERIFY(window->width() >= 560 && window->width() <= 900);
        QVERIFY(window->height() >= 360 && window->height() <= 640);
    }

    // Pins every menu item by object name, with its caption; "&" marks the accelerator letter.
    void menusCarryTheirNamesAndAccelerators() {
        const QList<QPair<const char*, QString>> items = {
            {"Openmenu", "&Open"},       {"Newmenu", "&New"},          {"savemenu", "&Save"},
            {"saveasmenu", "Save &As"},  {"exportit", "&Export"},      {"Printmenu", "&Print"},
            {"importmenu", "&Import…"}, {"exportasmenu", "Expor&t As…"},
            {"Exitmenu", "E&xit"},       {"addelem", "&Add Element"},  {"delelem", "&Delete Element"},
            {"editit", "&Edit Selected"}, {"copytextmenu", "&CopyText"}, {"basicmenu", "&Basic"},
            {"patternmenu", "&Pattern"}, {"Sweepmenu", "&Sweep"},      {"overallmenu", "&Overall"},
            {"gainmenu", "&Gain"},       {"fbmenu", "&Front to Back"}, {"slmenu", "&Pattern"},
            {"resmenu", "&Resonate"},    {"gammanocmenu", "Gamma &No C"}, {"GAMMAWCmenu", "&Gamma With C"},
            {"sensmenu", "Se&nsitivity"}, {"tolmenu", "&Tolerance"}, {"wholebeammenu", QString::fromUtf8("&Whole Beam\u2026")},
            {"stackmenu", "Stac&king…"},
            {"printcutmenu", "Print C&ut List"}, {"exportcutmenu", "Export Cut &List (CSV)"},
            {"copycutmenu", "Copy C&ut List"},
            {"teenocmenu", "Tee &No C"}, {"Teewcmenu", "&Tee With C"}, {"foldedmatchmenu", "&Folded"},
            {"hairmenu", "&Hairpin"},    {"omegamenu", "&Omega"},      {"lmatchmenu", "Discrete &L"},
            {"CMatchmenu", "Discrete &C"}, {"Nomatchmenu", "&Direct Connection"}, {"scalemenu", "&Scale"},
            {"rectangularmenu", "&Rectangular"}, {"lshapedmenu", "&Lshaped"}, {"foldedeffmenu", "&Folded"},
            {"boommenu", "&Boom"},       {"convmenu", "&Convergence Test"}, {"optionmenu", "&Options"},
            {"helpdmenu", "&Help"},      {"aboutmenu", "&About"}};
        // Each name must exist and carry exactly its caption.
        for (const auto& [name, caption] : items) {
            QAction* a = Action(name);
            QVERIFY2(a, name);
            QCOMPARE(a->text(), caption);
        }
        // The name "Calclulatemenu" is used exactly as the window registers it.
        const QList<QPair<const char*, QString>> menus = {
            {"Filemenu", "&File"},          {"Editmenu", "&Edit"},        {"Calclulatemenu", "&Calculate"},
            {"automenu", "&Auto Optimise"}, {"Toolboxmenu", "&Toolbox"},  {"matchmenu", "&Match"},
            {"gammamenu", "&Gamma"},        {"teemenu", "&Tee"},          {"effectivemenu", "&Effective"},
            {"helpmenu", "&Help"}};
        for (const auto& [name, caption] : menus) {
            QMenu* m = window->findChild<QMenu*>(name);
            QVERIFY2(m, name);
            QCOMPARE(m->title(), caption);
        }
        // Only five of the ten menus sit on the bar; the others are submenus, reached through a
        // parent menu.
        const QList<QAction*> top = window->menuBar()->actions();
        QCOMPARE(top.size(), 5);
        QCOMPARE(top[0]->text(), QString("&File"));
        QCOMPARE(top[4]->text(), QString("&Help"));
        // Each of these items must be usable on a fresh, empty design, before anything has been
        // calculated.
        for (const char* wired : {"Openmenu", "Newmenu", "savemenu", "saveasmenu", "exportit", "Exitmenu", "addelem",
                                  "delelem", "editit", "basicmenu", "patternmenu", "Sweepmenu", "overallmenu",
                                  "scalemenu", "rectangularmenu", "lshapedmenu", "foldedeffmenu", "boommenu",
                                  "gainmenu", "fbmenu", "slmenu", "resmenu", "convmenu", "CMatchmenu", "lmatchmenu",
                                  "hairmenu", "foldedmatchmenu", "Teewcmenu", "GAMMAWCmenu", "omegamenu", "Nomatchmenu",
                                  "teenocmenu", "gammanocmenu", "Printmenu", "copytextmenu", "optionmenu", "helpdmenu",
                                  "aboutmenu", "sensmenu", "tolmenu", "importmenu", "exportasmenu",
                                  "wholebeammenu", "stackmenu", "printcutmenu", "exportcutmenu", "copycutmenu"})
            QVERIFY2(Action(wired)->isEnabled(), wired);
        // Every item stands in the menus; one without a command is shown disabled.
        int leaves = 0;
        // Every named action without a submenu is a leaf item. Such an item must be enabled
        // exactly when CommandForMenu finds a command under its name.
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->objectName().isEmpty() || a->menu()) continue;  // separators, submenus
            ++leaves;
            const bool wiredUp = static_cast<bool>(CommandForMenu(a->objectName().toStdString()));
            // Undo, Redo and Stop Comparing wait for a step or a comparison.
            if (QStringList{"undomenu", "redomenu", "stopcomparemenu"}.contains(a->objectName())) {
                // These three have commands but start disabled, since a new window has no step to
                // undo or redo and no comparison running.
                QVERIFY2(wiredUp && !a->isEnabled(), qPrintable(a->objectName()));
                continue;
            }
            QVERIFY2(a->isEnabled() == wiredUp, qPrintable(a->objectName()));
        }
        // Pins the number of leaf items; adding or removing a menu item means updating this count
        // and the lists above.
        QCOMPARE(leaves, 51);
        // Every item of the menus now has its command.
        for (QAction* a : window->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !a->menu())
                QVERIFY2(static_cast<bool>(CommandForMenu(a->objectName().toStdString())), qPrintable(a->objectName()));
    }

    // Each label's formatting, worked through. Gain 7.123 shows as "7.12" (two decimals) and
    // efficiency 98.76 as "98.8" (one decimal). A negative reactance of -12.3 shows as "- J 12.3".
    // The model "Nec 2" and segments " 21" are joined by one space, giving the two spaces before
    // "21".
    void everyLabelShowsTheDesign() {
        Design& d = ctx.design;
        Elements(3);
        d.Title = "6m 3 element";
        d.Source = "handbook";
        d.Comments = "boom 2.5 m";
        d.FilePath = "/tmp/six.yag";
        d.LastSaved = "12-13-2026";
        d.FrequencyMHz = 50.1f;
        d.ResultGain = 7.123f;
        d.ResultFB = 20.0f;
        d.ResultZinR = 25.3f;
        d.ResultZinX = -12.3f;
        d.ResultModel = "Nec 2";
        d.ResultSegments = " 21";
        d.ResultEfficiency = 98.76f;
        d.BoomDiameter = 0.03f;
        // A factor other than 1 makes the boom line carry its note on element lengths.
        d.BoomCorrectionFactor = 0.5f;
        d.MatchType = "Direct Connection";
        d.LineImpedance = 50.0f;
        window->Refresh();
        QCOMPARE(Label("filebox")->text(), QString("FILE: /tmp/six.yag"));
        QCOMPARE(Label("lastsavedbox")->text(), QString("LAST SAVED: 12-13-2026"));
        QCOMPARE(Box("titletext")->text(), QString("6m 3 element"));
        QCOMPARE(Box("sourcetext")->text(), QString("handbook"));
        QCOMPARE(Box("commenttext")->text(), QString("boom 2.5 m"));
        QCOMPARE(Box("freqtext")->text(), QString(" 50.1"));
        QCOMPARE(Label("Gainbox")->text(), QString("Gain: 7.12 dBd"));
        QCOMPARE(Label("fbbox")->text(), QString("F/B: 20.0 dB"));
        QCOMPARE(Label("zinbox")->text(), QString("Z IN: 25.3 - J 12.3 OHMS"));
        QCOMPARE(Label("CalcType")->text(), QString("Nec 2  21 segs."));
        QCOMPARE(Label("effval")->text(), QString("Eff: 98.8 %"));
        QCOMPARE(Label("boombox")->text(),
                 QString(" Boom diam.  0.03 (M)    Element lengths displayed using NBS correction factor"));
        QCOMPARE(Label("matchbox")->text(),
                 QString("Direct Connection of Transmission Line Impedance =  50.0 Ohms"));
        // The three default elements are 0.515 m long and 0.005 m thick; a row's spacing is its
        // row index times 0.1 m. Each line is padded to fixed column positions.
        QCOMPARE(ElementLine(0)->text(), QString("Ref.      0.0        0.515      0.005   "));
        QCOMPARE(ElementLine(2)->text(), QString("D1        0.2        0.515      0.005   "));
        QCOMPARE(VisibleLines(), 3);
        // Every element line carries the same tooltip, which names the double-click that opens the
        // browser.
        QCOMPARE(ElementLine(0)->toolTip(), QString("Element Details - Double Click to Edit"));
    }

    // Worked conversions of D1 and the boom. 0.2 m is 200.0 mm or 7.874 in, 0.515 m is 515.0 mm or
    // 20.276 in, 0.005 m is 5.0 mm or 0.1969 in, and a 0.03 m boom is 30.0 mm or 1.181 in. The
    // number of decimals changes with the unit.
    void lengthsShowInTheChosenUnit() {
        Design& d = ctx.design;
        Elements(3);
        d.BoomDiameter = 0.03f;
        d.BoomCorrectionFactor = 0.5f;
        struct Case {
            LengthUnit unit;
            QString header, director, boom;
        };
        // D1 at 0.2 m, 0.515 m long with the boom correction, 5 mm thick;
        // a boom of 30 mm.
        const Case cases[] = {
            {LengthUnit::Millimetres, "Elem.          Spacing(mm)        Length(mm)        Diam.(mm)",
             "D1        200.0      515.0      5.0     ", " Boom diam.  30.0 (MM)"},
            {LengthUnit::Inches, "Elem.          Spacing(in)        Length(in)        Diam.(in)",
             "D1        7.874      20.276     0.1969  ", " Boom diam.  1.181 (IN)"},
            {LengthUnit::Metres, kOneColumn, "D1        0.2        0.515      0.005   ", " Boom diam.  0.03 (M)"},
        };
        // Refresh is needed after each change of ctx.Units, since the window reads the unit only
        // when it redraws.
        for (const Case& c : cases) {
            ctx.Units = c.unit;
            window->Refresh();
            QCOMPARE(Header(), c.header);
            QCOMPARE(ElementLine(2)->text(), c.director);
            QVERIFY2(Label("boombox")->text().startsWith(c.boom + "    Element lengths"),
                     qPrintable(Label("boombox")->text()));
            if (c.unit == LengthUnit::Inches) Grab("elemira_main_inches");
        }
    }

    // Writes a design file by hand, with lines ending in CR LF. After the first line come title,
    // last-saved, source and comments. Then gain, F/B, input R and X, and the element count
    // follow. Each element line gives length, spacing and diameter in that order, and the file
    // ends with the frequency. The table shows spacing before length.
    void openingAFileShowsEveryLabel() {
        QTemporaryDir dir;
        const QString path = dir.filePath("two-metre.yag");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("QZ0TRX ELEMIRA FILE\r\n2m four element\r\n11-02-2026\r\nown design\r\nfor portable use\r\n"
                   " 8.25 \r\n 17.5 \r\n 24.8 \r\n-3.25 \r\n 4 \r\n"
                   " 1.03         0             .006 \r\n"
                   " .985         .27           .006 \r\n"
                   " .93          .58           .006 \r\n"
                   " .925         .95           .006 \r\n"
                   " 144.3 \r\n");
        file.close();
        // A match set before Open, so the slot can see Open drop it.
        ctx.design.MatchType = "GAMMA";
        // The queued answer goes to the Open dialog, and fileDialogs shows that exactly one dialog
        // was asked.
        ui.fileAnswers = {path.toStdString()};
        QVERIFY(Action("Openmenu")->isEnabled());
        Action("Openmenu")->trigger();
        QCOMPARE(ui.fileDialogs.size(), size_t(1));
        QCOMPARE(Label("filebox")->text(), "FILE: " + path);
        QCOMPARE(Label("lastsavedbox")->text(), QString("LAST SAVED: 11-02-2026"));
        QCOMPARE(Box("titletext")->text(), QString("2m four element"));
        QCOMPARE(Box("sourcetext")->text(), QString("own design"));
        QCOMPARE(Box("commenttext")->text(), QString("for portable use"));
        QCOMPARE(Box("freqtext")->text(), QString(" 144.3"));
        QCOMPARE(Label("Gainbox")->text(), QString("Gain: 8.25 dBd"));
        QCOMPARE(Label("fbbox")->text(), QString("F/B: 17.5 dB"));
        QCOMPARE(Label("zinbox")->text(), QString("Z IN: 24.8 - J 3.25 OHMS"));
        // Gain, F/B and impedance come back from the file, but its results carry no engine or
        // efficiency, so those two labels stay blank.
        QCOMPARE(Label("CalcType")->text(), QString());  // results from a file name no engine
        QCOMPARE(Label("effval")->text(), QString());
        QCOMPARE(Label("matchbox")->text(), QString());  // Open drops the match
        QCOMPARE(Header(), kOneColumn);
        QCOMPARE(VisibleLines(), 4);
        QCOMPARE(ElementLine(0)->text(), QString("Ref.      0.0        1.03       0.006   "));
        // Row 1 is the driven element: the file's second element, length .985 at spacing .27.
        QCOMPARE(ElementLine(1)->text(), QString("Drv.      0.27       0.985      0.006   "));
        QCOMPARE(ElementLine(2)->text(), QString("D1        0.58       0.93       0.006   "));
        QCOMPARE(ElementLine(3)->text(), QString("D2        0.95       0.925      0.006   "));
        QVERIFY(!ctx.design.Unsaved);

        // Save As through the scripted dialog writes the design and shows its new name.
        const QString copy = dir.filePath("copy.yag");
        ui.fileAnswers = {copy.toStdString()};
        // Marked unsaved so the slot can see Save As clear the mark.
        ctx.design.Unsaved = true;
        Action("saveasmenu")->trigger();
        QVERIFY(QFile::exists(copy));
        QCOMPARE(Label("filebox")->text(), "FILE: " + copy);
        QVERIFY(!ctx.design.Unsaved);
        // Exit after a successful Save As finds nothing unsaved, so no message is shown at all.
        Action("Exitmenu")->trigger();  // saved: no question
        QVERIFY(ui.messages.empty());
        QVERIFY(!window->isVisible());
    }

    // New on a saved design asks nothing, empties the design and marks it unsaved, so a following
    // Exit asks; exitAfterFileNewAsks checks that.
    void fileNewResetsTheDesignAndMarksItUnsaved() {
        Elements(4);
        ctx.design.Title = "old";
        ctx.design.Unsaved = false;
        window->Refresh();
        Action("Newmenu")->trigger();
        QCOMPARE(ctx.design.ElementCount, int16_t(0));
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(Box("titletext")->text(), QString("NONE"));
        QCOMPARE(VisibleLines(), 0);
        QVERIFY(ui.messages.empty());
    }

    // Unsaved work is not thrown away without the question File, Open asks;
    // Cancel keeps the design as it is.
    void fileNewAsksBeforeDroppingUnsavedWork() {
        Elements(3);
        ctx.design.Title = "my beam";
        ctx.design.Unsaved = true;
        window->Refresh();
        Action("Newmenu")->trigger();  // no queued answer: Cancel
        // Exactly one question, with OK and Cancel, and the design and its table are untouched.
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Data not saved, Do you wish to continue?"));
        QVERIFY(ui.messages[0].buttons == MessageButtons::OkCancel);
        QCOMPARE(ctx.design.ElementCount, int16_t(3));
        QCOMPARE(Box("titletext")->text(), QString("my beam"));
        QCOMPARE(VisibleLines(), 3);

        // With OK queued the second New goes through; the record now holds both questions.
        ui.messageAnswers = {MessageAnswer::Ok};
        Action("Newmenu")->trigger();
        QCOMPARE(ui.messages.size(), size_t(2));
        QCOMPARE(ctx.design.ElementCount, int16_t(0));
        QCOMPARE(Box("titletext")->text(), QString("NONE"));
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(VisibleLines(), 0);
    }

    void exitWithoutChangesEndsWithoutAQuestion() {
        Action("Exitmenu")->trigger();
        QVERIFY(ui.messages.empty());
        QVERIFY(!window->isVisible());
    }

    void exitAfterFileNewAsks() {
        Action("Newmenu")->trigger();
        // No keeps the window open; the same question answered Yes then closes it.
        ui.messageAnswers = {MessageAnswer::No};
        Action("Exitmenu")->trigger();
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Data not saved, Do you really want to exit?"));
        QVERIFY(ui.messages[0].buttons == MessageButtons::YesNo);
        QVERIFY(window->isVisible());
        ui.messageAnswers = {MessageAnswer::Yes};
        Action("Exitmenu")->trigger();
        QVERIFY(!window->isVisible());
    }

    // The title-bar button and Alt+F4 reach the program as a close request
    // on its platform window: unsaved work goes only on Yes, as with Exit.
    void closingTheWindowAsksAsExitDoes() {
        // Work is unsaved, yet a running engine refuses the close with the busy message alone; the
        // unsaved question never comes.
        Elements(3);
        ctx.design.Unsaved = true;
        ctx.engine.running = true;  // a NEC-2 run in progress: refused without the question
        QVERIFY(!window->windowHandle()->close());
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{kEngineBusyMessage});
        ctx.engine.running = false;

        ui.messages.clear();
        ui.messageAnswers = {MessageAnswer::No};
        // QWindow::close() returns false when the close event is ignored, which is how a refusal
        // shows here.
        QVERIFY(!window->windowHandle()->close());
        QVERIFY(window->isVisible());
        QCOMPARE(ctx.design.ElementCount, int16_t(3));
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Data not saved, Do you really want to exit?"));
        QVERIFY(ui.messages[0].buttons == MessageButtons::YesNo);

        // Yes lets the close through, so the record holds the two questions from this and the
        // previous attempt.
        ui.messageAnswers = {MessageAnswer::Yes};
        QVERIFY(window->windowHandle()->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(ui.messages.size(), size_t(2));
    }

    // The desktop program's own question: No is the default button, so
    // Enter, like Escape, keeps the work.
    void enterInTheExitQuestionKeepsTheWork() {
        // Runs twice, once with Return and once with Escape, each time with the desktop interface
        // and a new window on the same context.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            QtUserInterface desktop;
            MainWindow own(ctx, desktop);
            desktop.SetOwner(&own);
            own.show();
            QVERIFY(QTest::qWaitForWindowExposed(&own));
            ctx.design.ElementCount = 3;
            ctx.design.Unsaved = true;
            QString asked;
            bool noIsDefault = false;
            // Fires inside the real QMessageBox's modal loop: it captures the text and the default
            // button, then presses the key.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                asked = box->text();
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                QTest::keyClick(box, Qt::Key(key));
            });
            QVERIFY(!own.windowHandle()->close());
            QCOMPARE(asked, QString("Data not saved, Do you really want to exit?"));
            QVERIFY(noIsDefault);
            QVERIFY(own.isVisible());
            QVERIFY(ctx.design.Unsaved);
            // Clears the mark so the next pass, and the test's own window, start from a saved
            // design.
            ctx.design.Unsaved = false;
        }
    }

    // A saved design with elements closes at once, with no message.
    void closingASavedDesignDoesNotAsk() {
        Elements(3);
        ctx.design.Unsaved = false;
        QVERIFY(window->windowHandle()->close());
        QVERIFY(!window->isVisible());
        QVERIFY(ui.messages.empty());
    }

    // Rows 0–11 fill the left column and rows 12–23 the right, each right row level with its
    // partner twelve rows up. Row 12 is D11 because row 2 is D1, and row 23 is D22 at 23 × 0.1 =
    // 2.3 m.
    void twentyFourElementsStandInTwoAlignedColumns() {
        Elements(24);
        ctx.design.ResultGain = 14.05f;
        window->Refresh();
        QCOMPARE(VisibleLines(), 24);
        QVERIFY(Header().startsWith(kOneColumn + "                  Elem."));
        QVERIFY(QFontInfo(ElementLine(0)->font()).fixedPitch());
        const QFontMetrics fm(ElementLine(0)->font());
        for (int k = 0; k < 24; ++k) {
            QLineEdit* line = ElementLine(k);
            // Every line is exactly 40 characters in a fixed-pitch font, so the columns line up
            // character for character.
            QCOMPARE(line->text().size(), 40);
            QVERIFY(line->isReadOnly());
            // The whole line fits: nothing is cut at the right.
            QVERIFY(line->width() >= fm.horizontalAdvance(line->text()));
            QCOMPARE(line->x(), ElementLine(k < 12 ? 0 : 12)->x());
            if (k < 12) QCOMPARE(line->y(), ElementLine(k + 12)->y());
            if (k % 12) QVERIFY(line->y() > ElementLine(k - 1)->y());
        }
        // The right column starts past the end of the left column and ends inside the central
        // widget.
        QVERIFY(ElementLine(12)->x() >= ElementLine(0)->x() + ElementLine(0)->width());
        QVERIFY(ElementLine(12)->x() + ElementLine(12)->width() <= window->centralWidget()->width());
        QCOMPARE(ElementLine(12)->text().left(10), QString("D11       "));
        QCOMPARE(ElementLine(23)->text(), QString("D22       2.3        0.5        0.005   "));
        // Each caption of the header stands over its column, the right half
        // over the right column, and the last one inside the frame.
        auto* header = window->findChild<TableHeader*>("tableheader");
        QVERIFY(header);
        for (int i = 0; i < 4; ++i) {
            // Captions 0–3 sit over the left column and 4–7 over the right, each pair offset by
            // the same distance as the two columns' lines.
            QCOMPARE(header->CaptionX(i + 4) - header->CaptionX(i), ElementLine(12)->x() - ElementLine(0)->x());
            if (i) QVERIFY(header->CaptionX(i) > header->CaptionX(i - 1));
        }
        // "Diam.(M)" is the last caption, and it must end within the header's width.
        QVERIFY(header->CaptionX(7) + header->fontMetrics().horizontalAdvance("Diam.(M)") <= header->width());
        // The spacing column starts at the same character in every line.
        for (int k = 0; k < 24; ++k) QCOMPARE(ElementLine(k)->text().mid(8, 2), QString("  "));
    }

    // Going from 24 to 13 elements leaves only row 12 in the right column, yet neither column may
    // shift.
    void lastColumnLineDoesNotMoveWhenFewerElements() {
        Elements(24);
        const int x = ElementLine(12)->x();
        const int y = ElementLine(3)->y();
        ctx.design.ElementCount = 13;
        window->Refresh();
        // Lets any deferred layout run before positions are compared.
        QTest::qWait(10);
        QCOMPARE(ElementLine(12)->x(), x);
        QCOMPARE(ElementLine(3)->y(), y);
    }

    // Answers are used in order: title by double-click, source by Enter, frequency by Enter
    // (144.3), then frequency again by double-click (145).
    void headerBoxesOpenTheirPrompts() {
        ui.inputAnswers = {"Yagi for 2m", "rebuilt", "144.3", "145"};
        QTest::mouseDClick(Box("titletext"), Qt::LeftButton);
        QCOMPARE(Box("titletext")->text(), QString("Yagi for 2m"));
        Box("sourcetext")->setFocus();
        QTest::keyClick(Box("sourcetext"), Qt::Key_Return);
        QCOMPARE(Box("sourcetext")->text(), QString("rebuilt"));
        QTest::keyClick(Box("freqtext"), Qt::Key_Return);
        QCOMPARE(Box("freqtext")->text(), QString(" 144.3"));
        QVERIFY(ui.messages.empty());  // Enter does not recalculate
        QTest::mouseDClick(Box("freqtext"), Qt::LeftButton);
        QCOMPARE(Box("freqtext")->text(), QString(" 145"));
        // Only the double-click recalculates; with no elements the calculation answers with this
        // message.
        QCOMPARE(QString::fromStdString(ui.LastMessage()), QString("Insufficient Data"));  // recalculated
        QCOMPARE(ui.inputs.size(), size_t(4));
        QCOMPARE(QString::fromStdString(ui.inputs[0].prompt), QString("Edit Title"));
        QCOMPARE(QString::fromStdString(ui.inputs[2].prompt), QString("Enter new frequency in Mhz: "));
        // The frequency prompt is the third input, so it is index 2 in the record.
        QCOMPARE(QString::fromStdString(ui.inputs[2].title), QString("Elemira Version 5.0"));
        QVERIFY(ctx.design.Unsaved);
    }

    // A printable key in the title box opens its prompt, and the answer replaces the text.
    void typingInTheTitleOpensItsPrompt() {
        ui.inputAnswers = {"typed"};
        QTest::keyClick(Box("titletext"), Qt::Key_A);
        QCOMPARE(Box("titletext")->text(), QString("typed"));
        QTest::keyClick(Box("commenttext"), Qt::Key_A);  // comments open on Enter only
        QCOMPARE(ui.inputs.size(), size_t(1));
    }

    // A negative frequency is refused with one message: the box keeps its value and the design
    // stays saved.
    void refusedFrequencyLeavesTheBox() {
        ui.inputAnswers = {"-3"};
        QTest::mouseDClick(Box("freqtext"), Qt::LeftButton);
        QCOMPARE(Box("freqtext")->text(), QString(" 299.7925"));
        QVERIFY(!ctx.design.Unsaved);
        QCOMPARE(ui.messages.size(), size_t(1));
    }

    // Deleting row 2 (D1) moves the next director up, so row 2 reads D1 again and four lines
    // remain.
    void deleteKeyOnElementLines() {
        Elements(5);
        QTest::keyClick(ElementLine(2), Qt::Key_Delete);
        QCOMPARE(ctx.design.ElementCount, int16_t(4));
        QCOMPARE(VisibleLines(), 4);
        QCOMPARE(ElementLine(2)->text().left(4), QString("D1  "));
        ctx.design.Unsaved = false;
        // Row 0 is the reflector, so Delete there is refused with this message and the count stays
        // at 4.
        QTest::keyClick(ElementLine(0), Qt::Key_Delete);
        QCOMPARE(ctx.design.ElementCount, int16_t(4));
        QCOMPARE(QString::fromStdString(ui.LastMessage()), QString("Cannot Delete Driver and Reflector"));
        QVERIFY(ctx.design.Unsaved);
    }

    // The window must be active for setFocus to make a line the focus widget, and Delete Element
    // and Edit Selected act on that widget.
    void editMenuActsOnTheFocusedLine() {
        Action("addelem")->trigger();
        Action("addelem")->trigger();
        Action("addelem")->trigger();
        QCOMPARE(VisibleLines(), 3);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ElementLine(2)->setFocus();
        QCOMPARE(window->focusWidget(), ElementLine(2));
        // Row 2 is removed, taking the count from 3 to 2.
        Action("delelem")->trigger();
        QCOMPARE(ctx.design.ElementCount, int16_t(2));

        // Edit Selected opens the browser on the focused line; Esc closes it.
        ElementLine(1)->setFocus();
        QString caption;
        // The browser is modal, so its caption is read and Escape pressed from inside its loop.
        QTimer::singleShot(0, [&] {
            auto* browser = qobject_cast<ElementBrowser*>(QApplication::activeModalWidget());
            if (!browser) return;
            caption = browser->findChild<QLabel*>("ElemNumber")->text();
            QTest::keyClick(browser, Qt::Key_Escape);
        });
        Action("editit")->trigger();
        // Row 1 is the driven element, which the browser numbers as element 2.
        QCOMPARE(caption, QString(" Editing the Driven Element (Element No. 2)"));
        QVERIFY(ui.messages.empty());  // opened by Enter: no recalculation
    }

    // A double-click opens the browser on row 2. OK stores 0.47 as ElementLength[3], and a
    // calculation then runs, which ResultModel "Classic" shows.
    void doubleClickOnALineEditsAndRecalculates() {
        Elements(3);
        ctx.design.Unsaved = false;
        QTimer::singleShot(0, [&] {
            auto* browser = qobject_cast<ElementBrowser*>(QApplication::activeModalWidget());
            if (!browser) return;
            auto* length = browser->findChild<QLineEdit*>("LengthText");
            length->setText("0.47");
            QTest::mouseClick(browser->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        QTest::mouseDClick(ElementLine(2), Qt::LeftButton);
        QCOMPARE(ctx.design.ElementLength[3], 0.47f);
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(ElementLine(2)->text(), QString("D1        0.2        0.47       0.005   "));
        QCOMPARE(ctx.design.ResultModel, std::string("Classic"));  // the calculation ran
        QVERIFY(!Label("Gainbox")->text().isEmpty());
    }

    // Every edit of the elements or the frequency that does not recalculate
    // leaves no results of the old design on screen or in a saved file.
    void editsWithoutRecalculationClearTheResults_data() {
        // Each row names a way of editing and whether the old results must be gone afterwards.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Enter on a line, browser OK") << "enter" << true;
        QTest::newRow("Edit Selected, browser OK") << "editit" << true;
        QTest::newRow("Add Element") << "addelem" << true;
        QTest::newRow("Delete key on a director") << "delete" << true;
        QTest::newRow("Edit, Delete Element") << "delelem" << true;
        QTest::newRow("Enter on the frequency") << "frequency" << true;
        // Nothing about the antenna changed: the results still describe it.
        QTest::newRow("Enter on a line, browser Cancel") << "cancel" << false;
        QTest::newRow("Delete key on the reflector (refused)") << "refused" << false;
        QTest::newRow("title") << "title" << false;
    }
    // Basic first, so there are Classic results on screen to be kept or cleared.
    void editsWithoutRecalculationClearTheResults() {
        QFETCH(QString, edit);
        QFETCH(bool, cleared);
        Elements(4);
        Action("basicmenu")->trigger();
        QCOMPARE(ctx.design.ResultModel, std::string("Classic"));
        QVERIFY(ctx.design.ResultGain != 0.0f);
        const Design calculated = ctx.design;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // These three go through the element browser on row 2. AnswerBrowser must be queued before
        // the key or menu command, because the browser blocks until closed.
        if (edit == "enter" || edit == "editit" || edit == "cancel") {
            ElementLine(2)->setFocus();
            AnswerBrowser(edit == "cancel" ? QString() : QString("0.47"));
            if (edit == "editit") Action("editit")->trigger();
            else QTest::keyClick(ElementLine(2), Qt::Key_Return);
        } else if (edit == "addelem") {
            Action("addelem")->trigger();
        } else if (edit == "delete") {
            QTest::keyClick(ElementLine(3), Qt::Key_Delete);
        } else if (edit == "delelem") {
            ElementLine(3)->setFocus();
            Action("delelem")->trigger();
        } else if (edit == "refused") {
            QTest::keyClick(ElementLine(0), Qt::Key_Delete);
        } else if (edit == "frequency") {
            // 280 is a changed frequency, given through Enter, which does not recalculate.
            ui.inputAnswers = {"280"};
            QTest::keyClick(Box("freqtext"), Qt::Key_Return);
        } else if (edit == "title") {
            ui.inputAnswers = {"renamed"};
            QTest::mouseDClick(Box("titletext"), Qt::LeftButton);
        }
        // Every row marks the design unsaved, including the refused delete and the browser Cancel.
        QVERIFY(ctx.design.Unsaved);
        if (!cleared) {
            QCOMPARE(ctx.design.ResultGain, calculated.ResultGain);
            QCOMPARE(ctx.design.ResultModel, std::string("Classic"));
            QVERIFY(!Label("Gainbox")->text().isEmpty());
            return;
        }
        // "NONE" is the model value for a design that has no results.
        QCOMPARE(ctx.design.ResultModel, std::string("NONE"));
        for (const char* name : {"Gainbox", "fbbox", "zinbox", "CalcType", "effval"})
            QVERIFY2(Label(name)->text().isEmpty(), name);

        // What Save writes beside the changed elements: no results.
        QTemporaryDir dir;
        const QString path = dir.filePath("edited.yag");
        ui.fileAnswers = {path.toStdString()};
        // The edited design is saved so the slot can read the file's result lines back.
        Action("saveasmenu")->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
        QVERIFY(lines.size() > 9);
        for (int line = 6; line <= 9; ++line) QCOMPARE(lines[line - 1], QString(" 0 "));  // gain, F/B, R, X
    }

    // A design fresh from a file has no match and no feed line: Overall asks
    // for the line instead of answering that the VSWR has no finite value.
    void overallAsksForTheFeedLine_data() {
        // An empty answer stands for Cancel. Zero, negative and non-numeric answers must end the
        // command as Cancel does.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<float>("lineOhm");  // stored; 0 when the command must end unchanged
        QTest::newRow("proposed 50") << "50" << 50.0f;
        QTest::newRow("75 typed") << " 75 ohm" << 75.0f;
        QTest::newRow("Cancel") << "" << 0.0f;
        QTest::newRow("zero") << "0" << 0.0f;
        QTest::newRow("negative") << "-50" << 0.0f;
        QTest::newRow("no number") << "coax" << 0.0f;
    }
    // Runs Basic on a three-element beam, then Overall with the line answer from the row. It
    // checks either that nothing changed or that the line, a Direct Connection match and a finite
    // VSWR were stored.
    void overallAsksForTheFeedLine() {
        QFETCH(QString, answer);
        QFETCH(float, lineOhm);
        // A working beam for a 1 m wavelength: reflector, driven element, director.
        Elements(3);
        const float spacingM[] = {0.0f, 0.2f, 0.35f};
        const float lengthM[] = {0.51f, 0.47f, 0.45f};
        for (int e = 1; e <= 3; ++e) {
            ctx.design.ElementSpacing[e] = spacingM[e - 1];
            ctx.design.ElementLength[e] = lengthM[e - 1];
        }
        Action("basicmenu")->trigger();
        ctx.design.Unsaved = false;
        const Design before = ctx.design;
        const float rangeFrom = ctx.series.RangeFromMHz;
        // Counts the plot windows shown. The repeating timer closes each one, so the command can
        // finish inside the slot.
        int plotsShown = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* plot = qobject_cast<PlotWindow*>(QApplication::activeModalWidget())) {
                ++plotsShown;
                plot->plotexit_Click();
            }
        });
        closer.start(20);

        // Line impedance, then the sweep range from 290 to 310 MHz. A refused line must stop
        // before the range prompts use their answers.
        ui.inputAnswers = {answer.toStdString(), "290", "310"};
        Action("overallmenu")->trigger();

        QVERIFY(!ui.inputs.empty());
        QCOMPARE(QString::fromStdString(ui.inputs[0].prompt), QString("Feed line impedance (Ohms) : "));
        QCOMPARE(QString::fromStdString(ui.inputs[0].title), QString("Elemira Version 5.0"));
        QCOMPARE(QString::fromStdString(ui.inputs[0].proposed), QString("50"));
        // A stored impedance of 0 marks the rows where the command must end with every result and
        // series value unchanged.
        if (lineOhm == 0.0f) {
            QCOMPARE(ui.inputs.size(), size_t(1));  // no range asked
            QVERIFY(ui.messages.empty());
            QCOMPARE(plotsShown, 0);
            QCOMPARE(ctx.design.LineImpedance, 0.0f);
            QCOMPARE(ctx.design.MatchType, std::string());
            QCOMPARE(ctx.design.ResultGain, before.ResultGain);
            QCOMPARE(ctx.design.ResultZinR, before.ResultZinR);
            QCOMPARE(ctx.series.RangeFromMHz, rangeFrom);
            QCOMPARE(Label("matchbox")->text(), QString());
            return;
        }
        QCOMPARE(ui.inputs.size(), size_t(3));
        QCOMPARE(QString::fromStdString(ui.inputs[1].prompt), QString("FREQUENCY FROM (MHz) : "));
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(plotsShown, 1);
        QCOMPARE(ctx.design.LineImpedance, lineOhm);
        QCOMPARE(ctx.design.MatchType, std::string("Direct Connection"));
        // A finite VSWR of at least 1 at the first sweep point shows that the line impedance was
        // used.
        QVERIFY(std::isfinite(ctx.series.ClassicOverallVSWR[0]) && ctx.series.ClassicOverallVSWR[0] >= 1.0f);
        QVERIFY(Label("matchbox")->text().startsWith("Direct Connection of Transmission Line Impedance"));
        // The sweep's results do not stay in the design: gain is back at its value for the design
        // frequency.
        QCOMPARE(ctx.design.ResultGain, before.ResultGain);  // back at the design frequency
    }

    // The question is only for a design that has neither a match nor a line.
    void overallDoesNotAskWhenTheLineIsKnown() {
        Elements(3);
        // Either a line with no match, or a match with no line, is enough to skip the question.
        for (const auto& [match, lineOhm] : {std::pair{"", 75.0f}, std::pair{"GAMMA", 0.0f}}) {
            ctx.design.MatchType = match;
            ctx.design.LineImpedance = lineOhm;
            ui.inputs.clear();
            // Without queued answers the range prompt is cancelled, so the first prompt recorded
            // is the range.
            Action("overallmenu")->trigger();  // no answers: the range is cancelled
            QVERIFY(!ui.inputs.empty());
            QCOMPARE(QString::fromStdString(ui.inputs[0].prompt), QString("FREQUENCY FROM (MHz) : "));
        }
    }

    // While an engine run is flagged, every path that would change the design must answer with the
    // busy message and nothing else.
    void commandsThatChangeTheDesignWaitForAnEngineRun() {
        Elements(3);
        ctx.design.Unsaved = false;
        ctx.design.ResultGain = 7.5f;
        ctx.design.ResultModel = "Nec 2";
        window->Refresh();
        const Design before = ctx.design;
        // Whatever opens a modal window by mistake is closed again, so a
        // fault shows as a failed comparison rather than a hang.
        QTimer guard;
        int modalsOpened = 0;
        // Any modal that does open is counted and closed, so modalsOpened shows a command that
        // should have been refused.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++modalsOpened;
                modal->close();
            }
        });
        guard.start(20);

        // Sets the flag directly; no engine is started.
        ctx.engine.running = true;  // as inside RunNecEngine's wait, with the wait window up
        // The answers are queued so that a command wrongly going ahead would use them, which shows
        // up in inputs or fileDialogs.
        ui.inputAnswers = {"changed", "changed", "changed", "50"};
        ui.fileAnswers = {"/tmp/never-read.yag"};
        ui.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Ok};
        const char* refused[] = {"Openmenu", "Newmenu", "addelem", "delelem", "editit", "basicmenu",
                                 "patternmenu", "Sweepmenu", "overallmenu", "convmenu"};
        for (const char* name : refused) Action(name)->trigger();
        QTest::mouseDClick(Box("titletext"), Qt::LeftButton);
        QTest::keyClick(Box("titletext"), Qt::Key_A);
        QTest::keyClick(Box("sourcetext"), Qt::Key_Return);
        QTest::mouseDClick(Box("commenttext"), Qt::LeftButton);
        QTest::mouseDClick(Box("freqtext"), Qt::LeftButton);
        QTest::mouseDClick(ElementLine(2), Qt::LeftButton);
        QTest::keyClick(ElementLine(2), Qt::Key_Return);
        QTest::keyClick(ElementLine(2), Qt::Key_Delete);
        // Calls the slot directly to check that the refusal sits in the handler, not only in the
        // menu path.
        window->addelem_Click();
        // Gives the 20 ms guard time to fire before counting.
        QTest::qWait(50);

        // 10 menu items plus 9 direct gestures: five on the header boxes, three on row 2 and the
        // direct addelem_Click, giving 19 busy messages.
        const size_t attempts = std::size(refused) + 9;
        QCOMPARE(ui.messages.size(), attempts);
        for (const auto& m : ui.messages) QCOMPARE(QString::fromStdString(m.text), QString(kEngineBusyMessage));
        QVERIFY(ui.inputs.empty());
        QVERIFY(ui.fileDialogs.empty());
        QCOMPARE(modalsOpened, 0);
        QCOMPARE(ctx.design.ElementCount, before.ElementCount);
        QCOMPARE(ctx.design.ElementLength, before.ElementLength);
        QCOMPARE(ctx.design.Title, before.Title);
        QCOMPARE(ctx.design.FrequencyMHz, before.FrequencyMHz);
        QCOMPARE(ctx.design.ResultGain, before.ResultGain);
        QCOMPARE(ctx.design.ResultModel, before.ResultModel);
        QVERIFY(!ctx.design.Unsaved);
        QCOMPARE(VisibleLines(), 3);

        // Saving and leaving the program stay open to the user during a run.
        ui.messages.clear();
        // Save is not refused by the run: this design has no file yet, so the answer asks for Save
        // As instead of the busy message.
        Action("savemenu")->trigger();
        QCOMPARE(QString::fromStdString(ui.LastMessage()), QString("Use Save AS"));
        QVERIFY(Action("Exitmenu")->isEnabled());
        // Leaving under a running engine is refused until the run is given up
        // or ends: the run would otherwise report into a closed program.
        ui.messages.clear();
        // Exit and the close request are both refused, one busy message each.
        Action("Exitmenu")->trigger();
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(ui.messages.size(), size_t(2));
        for (const auto& m : ui.messages) QCOMPARE(QString::fromStdString(m.text), QString(kEngineBusyMessage));

        // After the run every command works again.
        ctx.engine.running = false;
        ui.messages.clear();
        // With the flag cleared the same command adds an element and says nothing.
        Action("addelem")->trigger();
        QCOMPARE(ctx.design.ElementCount, int16_t(4));
        QVERIFY(ui.messages.empty());
    }

    // The focused line takes the window's highlight colour as background with white text, and goes
    // back to white with black once focus moves. The title box, now focused, shows white text.
    void focusHighlightsTheBox() {
        Elements(2);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* line = ElementLine(1);
        line->setFocus();
        QCOMPARE(line->palette().color(QPalette::Base), window->palette().color(QPalette::Highlight));
        QCOMPARE(line->palette().color(QPalette::Text), QColor(Qt::white));
        Box("titletext")->setFocus();
        QCOMPARE(line->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(line->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(Box("titletext")->palette().color(QPalette::Text), QColor(Qt::white));
    }

    // Elements accumulate (3, then 10, then 11, giving 24 lines). Setting the match parameters by
    // hand gives the pictures fixed contents.
    void pictures() {
        Elements(3);
        ctx.design.Title = "3 element 6m beam";
        ctx.design.FilePath = "/home/ham/designs/six-metre-three.yag";
        ctx.design.LastSaved = "12-13-2026";
        window->Refresh();
        Grab("elemira_main_3");
        Elements(10);
        ctx.design.MatchType = "GAMMA";
        ctx.design.MatchParam1 = 0.25f;
        ctx.design.MatchParam2 = 0.05f;
        ctx.design.MatchParam3 = 0.006f;
        ctx.design.MatchParam4 = 45.6f;
        BasicCalculationForPictures();
        Grab("elemira_main_13");
        Elements(11);
        ctx.design.BoomDiameter = 0.03f;
        ctx.design.BoomCorrectionFactor = 0.5f;
        ctx.design.ResultModel = "Nec 2";
        ctx.design.ResultSegments = " 21";
        ctx.design.ResultEfficiency = 99.5f;
        ctx.design.MatchType = "OMEGA";
        ctx.design.MatchParam5 = 120.0f;
        window->Refresh();
        Box("titletext")->setFocus();
        // Focusing the title first and then row 14 leaves a right-column line highlighted in the
        // last picture.
        ElementLine(14)->setFocus();
        Grab("elemira_main_24");
        QCOMPARE(VisibleLines(), 24);
    }

    // A Classic result whose input resistance has collapsed is marked, in
    // red, beside the results it belongs to; the mark goes with them.
    void aCollapsedClassicResultIsMarkedBesideTheResults() {
        // A Classic result with R at 0.04 ohms raises the mark beside the results; with R at 22.4
        // the mark is gone.
        Elements(3);
        ctx.design.ResultGain = 40.05f;
        ctx.design.ResultFB = 3.1f;
        ctx.design.ResultZinR = 0.04f;
        ctx.design.ResultZinX = -12.4f;
        ctx.design.ResultModel = "Classic";
        window->Refresh();
        QCOMPARE(Label("reliabilitybox")->text(), QString("UNRELIABLE: R below 2 ohms"));
        QVERIFY(Label("reliabilitybox")->isVisible());
        Grab("elemira_main_unreliable");
        ctx.design.ResultZinR = 22.4f;
        window->Refresh();
        QCOMPARE(Label("reliabilitybox")->text(), QString());
    }

private:
    // The next element browser to open gets this length and OK, or Esc when
    // the length is empty.
    void AnswerBrowser(const QString& length) {
        // Captures the length by value, because the callback runs after this helper has returned.
        // Command1 is the browser's OK button.
        QTimer::singleShot(0, [length] {
            auto* browser = qobject_cast<ElementBrowser*>(QApplication::activeModalWidget());
            if (!browser) return;
            if (length.isEmpty()) {
                QTest::keyClick(browser, Qt::Key_Escape);
                return;
            }
            browser->findChild<QLineEdit*>("LengthText")->setText(length);
            QTest::mouseClick(browser->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
    }

    // Sets fixed results by hand instead of calculating, so the picture shows known numbers.
    void BasicCalculationForPictures() {
        ctx.design.ResultGain = 9.87f;
        ctx.design.ResultFB = 18.25f;
        ctx.design.ResultZinR = 22.4f;
        ctx.design.ResultZinX = 0.0f;
        ctx.design.ResultModel = "Classic";
        window->Refresh();
    }
};

// QTEST_MAIN builds the QApplication that the widgets need and runs every private slot, with init
// and cleanup around each one.
QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
