// The options dialog through its real controls: the defaults it shows, each
// page and sub-page, the lists, the working copy, OK writing the options
// file, Cancel leaving everything alone, and the About page opened from the
// Help menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "app/context.h"
#include "options/options_file.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/unit_settings.h"
#include "ui/yagi_picture.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

namespace {

// Reads a whole file byte for byte into a string. A file that cannot be opened gives an empty
// string, so two reads of a missing file compare equal.
std::string Slurp(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects every item text of a combo box in order, leading blanks included, so a whole list can
// be compared in one QCOMPARE.
QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

}  // namespace

// Every slot builds its dialogs on the shared ctx and ui, which init() resets, and reaches the
// controls through their object names.
class OptionsWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Context handed to each dialog; its options are the ones in force, which only OK may change.
    AppContext ctx;
    // Records the messages the dialog would show; tests read them through messages and
    // LastMessage().
    ScriptedUi ui;

    // Where OK writes the options file: inside the temporary folder, because WorkDir points there.
    QString OptionsPath() const { return dir.filePath(kOptionsFileName); }
    template <typename T>
    static T* Child(OptionsWindow& w, const QString& name) {
        // Logs which name was not found and returns null in that case.
        T* child = w.findChild<T*>(name);
        if (!child) qWarning("no control %s", qPrintable(name));
        return child;
    }
    static QRadioButton* Button(OptionsWindow& w, const char* group, int i) {
        // Radio buttons are named like control arrays: group "Option1" with index 3 gives
        // "Option1(3)".
        return Child<QRadioButton>(w, QString("%1(%2)").arg(group).arg(i));
    }
    // The four top-level pages are named OptionPage(0) to OptionPage(3); the Model page's three
    // sub-pages are ModelPage(0) to ModelPage(2).
    static QWidget* Page(OptionsWindow& w, int k) { return Child<QWidget>(w, QString("OptionPage(%1)").arg(k)); }
    static QWidget* SubPage(OptionsWindow& w, int k) { return Child<QWidget>(w, QString("ModelPage(%1)").arg(k)); }
    static void ExpectOnlyPage(OptionsWindow& w, int k) {
        // Only page k may be visible. The dialog must be shown first, since isVisible is false for
        // every child of a hidden window.
        for (int i = 0; i < 4; ++i) QCOMPARE(Page(w, i)->isVisible(), i == k);
    }

    // Grabs into ELEMIRA_GRAB_DIR, when set, for a look at the dialog.
    static void Grab(QWidget& w, const char* name) {
        const QByteArray folder = qgetenv("ELEMIRA_GRAB_DIR");
        // An unset or empty variable skips the grab, so ordinary runs write no pictures.
        if (!folder.isEmpty()) w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
    }

private slots:
    // Runs before every test slot. It resets the context and the scripted UI and points both the
    // program folder and the working folder at the temporary folder, as one absolute path ending
    // in a slash. It also deletes any options file left by an earlier slot, so each test starts
    // like a first start with no file.
    void init() {
        QVERIFY(dir.isValid());
        ctx = AppContext{};
        ctx.ProgramDir = ctx.WorkDir = QDir(dir.path()).absolutePath().toStdString() + "/";
        ui = ScriptedUi{};
        QFile::remove(OptionsPath());
    }

    void captionsButtonsAndTheDefaultsOfAFirstStart() {
        OptionsWindow w(ctx, ui);
        w.show();
        QCOMPARE(w.windowTitle(), QString("Elemira Version 5.0 Program Options"));
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w.Command1->text(), QString("OK"));
        QVERIFY(w.Command1->isDefault());
        QCOMPARE(w.Command2->text(), QString("Cancel"));
        const char* pages[] = {"General", "Model", "Plots", "About"};
        for (int k = 0; k < 4; ++k) QCOMPARE(Button(w, "Option1", k)->text(), QString(pages[k]));
        // On a first start the working copy equals a default-constructed Options.
        QCOMPARE(w.WorkingCopy(), Options{});
        // Opens on the General page; the Model page on the engine choices
        // (Combo), below a frame that says its buttons only show settings.
        QVERIFY(Button(w, "Option1", 0)->isChecked());
        ExpectOnlyPage(w, 0);
        QVERIFY(Button(w, "Option2", 2)->isChecked());
        QCOMPARE(w.findChild<QGroupBox*>("Frame4")->title(), QString("Show settings for"));
        (Button(w, "Option1", 1))->click();
        // Opening Model shows only sub-page 2, the one that holds the BCalcOption engine buttons.
        for (int i = 0; i < 3; ++i) QCOMPARE(SubPage(w, i)->isVisible(), i == 2);
        QVERIFY(Button(w, "BCalcOption", 0)->isVisible());
        Grab(w, "options_model.png");
        (Button(w, "Option1", 0))->click();
        // The defaults in the controls.
        QVERIFY(Button(w, "BCAlgoOption", 0)->isChecked());
        QVERIFY(Button(w, "ScaleAlgoOption", 0)->isChecked());
        QVERIFY(Button(w, "GainOption", 0)->isChecked());
        QVERIFY(Button(w, "Option3", 0)->isChecked());
        QVERIFY(w.AutoEK->isChecked());
        QVERIFY(w.TermPrompt->isChecked());
        // List entries carry a leading blank, so the default of 21 segments reads " 21".
        QCOMPARE(w.NumSegCombo->currentText(), QString(" 21"));
        QCOMPARE(w.ElCondCombo->currentText(), QString("Lossless"));
        // Each of these groups starts on its first button, index 0.
        for (const char* group : {"BCalcOption", "PlotCalcOption", "SweepCalcOption", "AutoCalcOption", "GraphOption",
                                  "EorHOption"})
            QVERIFY2(Button(w, group, 0)->isChecked(), group);
        QVERIFY(w.Show3DBOption->isChecked());
        QCOMPARE(w.SLFloorComb->currentText(), QString(" 60"));
        Grab(w, "options_general.png");
    }

    void everyPageShowsAloneAndEachControlSetsItsOption() {
        OptionsWindow w(ctx, ui);
        w.show();
        // The order returns to pages 0 and 2 after others, so a page that a later click hid must
        // show again.
        for (int k : {1, 2, 3, 0, 2}) {
            (Button(w, "Option1", k))->click();
            ExpectOnlyPage(w, k);
        }
        (Button(w, "Option1", 1))->click();
        for (int k : {1, 2, 0}) {
            (Button(w, "Option2", k))->click();
            for (int i = 0; i < 3; ++i) QCOMPARE(SubPage(w, i)->isVisible(), i == k);
        }
        // Moving between pages changes no option.
        QCOMPARE(w.WorkingCopy(), Options{});

        // One row per radio group: the page to open, the sub-page to open (-1 for none), the
        // button to click and the Options member it must set.
        struct Click {
            int page, subPage;
            const char* group;
            int index;
            // A pointer to member lets a row name its field, which is read back as
            // WorkingCopy().*field.
            int16_t Options::*field;
        };
        const Click clicks[] = {
            {0, -1, "BCAlgoOption", 1, &Options::BoomCorrectionMethod},
            {0, -1, "ScaleAlgoOption", 1, &Options::ScalingMethod},
            {0, -1, "GainOption", 1, &Options::GainDisplay},
            {1, 0, "Option3", 1, &Options::ClassicPrecision},
            {1, 2, "BCalcOption", 1, &Options::BasicEngine},
            {1, 2, "PlotCalcOption", 2, &Options::PatternEngine},
            {1, 2, "SweepCalcOption", 1, &Options::SweepEngine},
            {1, 2, "AutoCalcOption", 1, &Options::AutoEngine},
            {2, -1, "GraphOption", 2, &Options::GraphType},
            {2, -1, "EorHOption", 1, &Options::PatternPlane},
        };
        // The click must store the button's index, e.g. PlotCalcOption(2) sets PatternEngine to 2.
        // The button must be visible first, which proves the page navigation reached it.
        for (const Click& c : clicks) {
            (Button(w, "Option1", c.page))->click();
            if (c.subPage >= 0) (Button(w, "Option2", c.subPage))->click();
            QRadioButton* b = Button(w, c.group, c.index);
            QVERIFY2(b->isVisible(), c.group);
            (b)->click();
            QCOMPARE(w.WorkingCopy().*(c.field), static_cast<int16_t>(c.index));
        }
        (Button(w, "Option1", 1))->click();
        (Button(w, "Option2", 1))->click();
        Grab(w, "options_model_nec2.png");
        // AutoEK and TermPrompt start checked, so one click each turns them false.
        w.AutoEK->click();
        QCOMPARE(w.WorkingCopy().AutoEK, false);
        w.TermPrompt->click();
        QCOMPARE(w.WorkingCopy().TermPrompt, false);
        // Selecting the entry " 9" stores the number 9 in SegmentsPerElement.
        w.NumSegCombo->setCurrentText(" 9");
        QCOMPARE(w.WorkingCopy().SegmentsPerElement, int16_t(9));
        (Button(w, "Option2", 0))->click();
        Grab(w, "options_model_classic.png");
        (Button(w, "Option2", 2))->click();
        Grab(w, "options_model_combo.png");
        (Button(w, "Option1", 2))->click();
        w.Show3DBOption->click();
        QCOMPARE(w.WorkingCopy().ShowMinus3dB, false);
        // Likewise " 30" becomes a SidelobeFloor of 30.
        w.SLFloorComb->setCurrentText(" 30");
        QCOMPARE(w.WorkingCopy().SidelobeFloor, int16_t(30));
        Grab(w, "options_plots.png");
        (Button(w, "Option1", 3))->click();
        Grab(w, "options_about.png");
        // Nothing is in force before OK.
        QCOMPARE(ctx.options, Options{});
    }

    // The dialog is never shown here, so the lists and the conductor handling must already work
    // once it is constructed.
    void theListsAndTheConductivityOfEachConductor() {
        OptionsWindow w(ctx, ui);
        QStringList segments;
        // Odd segment counts from 5 to 33, fifteen entries.
        for (int n = 5; n <= 33; n += 2) segments << QString(" %1").arg(n);
        QCOMPARE(Entries(w.NumSegCombo), segments);
        QCOMPARE(Entries(w.SLFloorComb), QStringList({" 20", " 30", " 40", " 50", " 60"}));
        QCOMPARE(Entries(w.ElCondCombo), QStringList({"Lossless", "Copper (5.8E7)", "Aluminium (3.82E7)",
                                                      "Brass (1.5E7)", "Iron (1.03E7)", "Stainless Steel (0.11E7)"}));
        for (QComboBox* list : {w.NumSegCombo, w.SLFloorComb, w.ElCondCombo}) QVERIFY(!list->isEditable());
        // Conductivity by list index. Lossless is 0.0, and the stainless caption 0.11E7 equals
        // 1.1E6.
        const double conductivity[] = {0.0, 5.8E7, 3.82E7, 1.5E7, 1.03E7, 1.1E6};
        // Index 0 is the starting entry, so it comes last: it is reached by changing away from
        // index 5 rather than by re-selecting the current index.
        for (int i : {1, 2, 3, 4, 5, 0}) {
            w.ElCondCombo->setCurrentIndex(i);
            // The conductor name is the entry's caption taken verbatim.
            QCOMPARE(w.WorkingCopy().ConductorName, w.ElCondCombo->itemText(i).toStdString());
            QCOMPARE(w.WorkingCopy().Conductivity, conductivity[i]);
        }
    }

    void optionsInForceAreShownInTheControls() {
        Options o;
        o.BoomCorrectionMethod = 1;
        o.ClassicPrecision = 1;
        o.TermPrompt = false;
        o.SegmentsPerElement = 9;
        o.ConductorName = "Stainless Steel (0.11E7)";
        o.Conductivity = 1.1E6;
        o.PatternEngine = 2;
        o.GraphType = 1;
        o.PatternPlane = 2;
        o.SidelobeFloor = 40;
        o.GainDisplay = 1;
        ctx.options = o;
        // The dialog must take ctx.options as its working copy and set every control from it.
        OptionsWindow w(ctx, ui);
        QCOMPARE(w.WorkingCopy(), o);
        QVERIFY(Button(w, "BCAlgoOption", 1)->isChecked());
        QVERIFY(Button(w, "Option3", 1)->isChecked());
        QVERIFY(!w.TermPrompt->isChecked());
        QCOMPARE(w.NumSegCombo->currentText(), QString(" 9"));
        // The stored stainless steel conductor puts the list on index 5.
        QCOMPARE(w.ElCondCombo->currentIndex(), 5);
        QVERIFY(Button(w, "PlotCalcOption", 2)->isChecked());
        QVERIFY(Button(w, "GraphOption", 1)->isChecked());
        QVERIFY(Button(w, "EorHOption", 2)->isChecked());
        QCOMPARE(w.SLFloorComb->currentText(), QString(" 40"));
        QVERIFY(Button(w, "GainOption", 1)->isChecked());
    }

    void cancelLeavesTheOptionsAndTheFileUntouched() {
        // Runs once with no options file and once with one already written.
        for (bool fileThere : {false, true}) {
            Options o;
            o.SweepEngine = 2;
            ctx.options = o;
            if (fileThere) QVERIFY(WriteOptionsFile(ctx.WorkDir, o));
            // With no file, both reads are empty strings; the separate exists check makes sure
            // Cancel created none.
            const std::string before = Slurp(OptionsPath());
            OptionsWindow w(ctx, ui);
            w.show();
            // Edits to the working copy made before Cancel; the button is clicked without opening
            // its page.
            Button(w, "BCalcOption", 1)->click();
            w.ElCondCombo->setCurrentIndex(1);
            w.AutoEK->click();
            (w.Command2)->click();
            QCOMPARE(w.result(), int(QDialog::Rejected));
            QCOMPARE(ctx.options, o);
            QCOMPARE(QFile::exists(OptionsPath()), fileThere);
            QCOMPARE(Slurp(OptionsPath()), before);
            QFile::remove(OptionsPath());
        }
    }

    void okPutsTheChoiceIntoForceAndWritesTheFile() {
        OptionsWindow w(ctx, ui);
        w.show();
        w.ElCondCombo->setCurrentText("Copper (5.8E7)");
        Button(w, "BCalcOption", 1)->click();
        Button(w, "GainOption", 1)->click();
        (w.Command1)->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // No message means the file was written without complaint.
        QVERIFY(ui.messages.empty());
        Options expected;
        expected.ConductorName = "Copper (5.8E7)";
        expected.Conductivity = 5.8E7;
        expected.BasicEngine = 1;
        expected.GainDisplay = 1;
        QCOMPARE(ctx.options, expected);
        const std::string file = Slurp(OptionsPath());
        // The file must match the text OptionsFileText builds for the same options, exactly.
        QCOMPARE(file, OptionsFileText(expected));
        // Line 8: a blank, the eight digits and a blank; line 9 the entry.
        QVERIFY(file.find("\r\n 58000000 \r\nCopper (5.8E7)\r\n") != std::string::npos);
    }

    void theUnitIsChosenOnTheGeneralPageAndKeptOnlyByTheProgram() {
        // Every preference goes to a folder of the test's own.
        QTemporaryDir settingsDir;
        QVERIFY(settingsDir.isValid());
        // Sends user-scope preferences of both formats into the test's folder, so nothing real is
        // touched and whatever gets kept can be listed.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        const auto keptFiles = [&] {
            return QDir(settingsDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        // Opens a dialog, checks the Units frame on the General page, clicks one unit button and
        // closes with OK (Command1) or Cancel (Command2), given as a pointer to member.
        const auto choose = [&](int unitButton, QPushButton* OptionsWindow::*button) {
            OptionsWindow w(ctx, ui);
            w.show();
            QCOMPARE(Child<QGroupBox>(w, "UnitsFrame")->title(), QString("Units"));
            QVERIFY(Child<QGroupBox>(w, "UnitsFrame")->isVisible());  // on the General page
            const char* captions[] = {"Metres", "Millimetres", "Inches"};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(Button(w, "UnitsOption", i)->text(), QString(captions[i]));
                // The checked button follows the current unit: on the second call ctx.Units is
                // Inches from the first, so button 2 must be checked.
                QCOMPARE(Button(w, "UnitsOption", i)->isChecked(), i == UnitCode(ctx.Units));
            }
            Button(w, "UnitsOption", unitButton)->click();
            Grab(w, "options_units.png");
            (w.*button)->click();
        };

        // A test run names no organisation: the choice takes effect and
        // nothing is kept anywhere.
        QCOMPARE(QCoreApplication::organizationName(), QString());
        choose(2, &OptionsWindow::Command1);
        QCOMPARE(ctx.Units, LengthUnit::Inches);
        // On failure, the message lists any files that were kept.
        QVERIFY2(keptFiles().isEmpty(), qPrintable(keptFiles().join(' ')));
        // The options file holds no word of it.
        QCOMPARE(Slurp(OptionsPath()), OptionsFileText(Options{}));

        // The program names itself: Cancel changes nothing, OK keeps the
        // unit for the next start.
        QCoreApplication::setOrganizationName("ElemiraTest");
        QCoreApplication::setApplicationName("elemira-units-test");
        // Millimetres is clicked but cancelled, so Inches stays and nothing is kept.
        choose(1, &OptionsWindow::Command2);
        QCOMPARE(ctx.Units, LengthUnit::Inches);
        QVERIFY(keptFiles().isEmpty());
        choose(1, &OptionsWindow::Command1);
        QCOMPARE(ctx.Units, LengthUnit::Millimetres);
        QVERIFY(!keptFiles().isEmpty());
        // A fresh context reads Millimetres back from the kept preferences.
        AppContext next;
        LoadUnitSettings(next);
        QCOMPARE(next.Units, LengthUnit::Millimetres);

        // Values the program never wrote leave the context's own.
        {
            // Stores values the program would not write: an unknown unit text, a non-numeric
            // overhang and a negative feed gap. The block ends the QSettings object before the
            // load.
            QSettings settings;
            settings.setValue(kUnitsSetting, "cm");
            settings.setValue(kOverhangSetting, "nan");
            settings.setValue(kFeedGapSetting, -0.01);
        }
        AppContext odd;
        // A non-default feed gap makes it visible that the stored bad value leaves the context's
        // own value rather than resetting it.
        odd.CutListFeedGapM = 0.012f;
        LoadUnitSettings(odd);
        QCOMPARE(odd.Units, LengthUnit::Metres);
        QCOMPARE(odd.CutListOverhangM, 0.0f);
        QCOMPARE(odd.CutListFeedGapM, 0.012f);

        // Clears the names so later slots again run with no organisation and keep nothing.
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    // Clicking a Model sub-page button changes no option, and an OK with unchanged options still
    // writes the file.
    void theEngineButtonsOnlyNavigate() {
        OptionsWindow w(ctx, ui);
        w.show();
        (Button(w, "Option1", 1))->click();
        (Button(w, "Option2", 1))->click();
        (w.Command1)->click();
        QCOMPARE(ctx.options, Options{});
        QCOMPARE(Slurp(OptionsPath()), OptionsFileText(Options{}));  // a first OK creates the file
    }

    void aFileThatCannotBeWrittenKeepsTheDialogAndTheOptions() {
        // WorkDir points into a folder that does not exist, so writing the options file fails.
        ctx.WorkDir = QDir(dir.path()).filePath("missing").toStdString() + "/";
        OptionsWindow w(ctx, ui);
        w.show();
        Button(w, "GainOption", 1)->click();
        (w.Command1)->click();
        // Exactly one message, and it names the path of the file that failed.
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.LastMessage().find(OptionsFilePath(ctx.WorkDir)) != std::string::npos);
        QVERIFY(w.isVisible());  // still open: the user may Cancel or try again
        QCOMPARE(ctx.options, Options{});
        // The working copy keeps the edit, so a second OK can retry it.
        QCOMPARE(w.WorkingCopy().GainDisplay, int16_t(1));
    }

    void helpAboutOpensTheDialogOnTheAboutPage() {
        MainWindow main(ctx, ui);
        bool seen = false;
        // trigger() opens a modal dialog and returns only after it closes. A zero-delay timer
        // therefore runs the checks inside the dialog's event loop on the active modal widget,
        // then closes it with Cancel; seen proves the checks ran.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<OptionsWindow*>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen = true;
            QVERIFY(Button(*w, "Option1", 3)->isChecked());
            ExpectOnlyPage(*w, 3);
            QCOMPARE(Child<QLabel>(*w, "aboutname")->text(), QString("Elemira"));
            QCOMPARE(Child<QLabel>(*w, "aboutversion")->text(), QString("Version 5.0"));
            QVERIFY(Child<QLabel>(*w, "aboutname")->font().bold());
            // The picture is drawn: the beam's dark blue elements are on it.
            const QImage picture = Child<YagiPicture>(*w, "aboutpicture")->grab().toImage();
            // Counts dark blue pixels, with blue above 90 and red and green below 60; more than
            // 200 must be found.
            int blue = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    blue += c.blue() > 90 && c.red() < 60 && c.green() < 60;
                }
            QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
            Grab(*w, "options_about_from_help.png");
            (w->Command2)->click();
        });
        main.findChild<QAction*>("aboutmenu")->trigger();
        QVERIFY(seen);
        // Closing from About with Cancel writes nothing and changes no option.
        QCOMPARE(ctx.options, Options{});
        QVERIFY(!QFile::exists(OptionsPath()));

        // Toolbox, Options opens on the General page.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<OptionsWindow*>(QApplication::activeModalWidget());
            QVERIFY(w);
            ExpectOnlyPage(*w, 0);
            w->Command2->click();
        });
        // The same timer pattern, for the Options menu entry.
        main.findChild<QAction*>("optionmenu")->trigger();
    }
};

// Provides main(): it creates the QApplication the widgets need and runs every private slot, with
// init() before each.
QTEST_MAIN(OptionsWindowTest)
#include "options_window_qtest.moc"
