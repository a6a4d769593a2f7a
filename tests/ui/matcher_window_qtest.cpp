// The matcher window: its controls and captions, the inputs each network
// shows, Calculate with its printed results, the driven-element adjustment,
// OK and Cancel, Copy and Print. Each network's window is kept as a grab in
// /tmp/elemira_matcher for a look.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/match_commands.h"
#include "core/number_text.h"
#include "match/match_messages.h"
#include "match/match_types.h"
#include "support/scripted_ui.h"
#include "ui/matcher_window.h"

using elemira::AppContext;
using elemira::MatchKind;
using elemira::MatcherWindow;
using elemira::testing::ScriptedUi;

namespace {

// A 3-element 2 m beam of 0.01 m elements on a 50 ohm line. With the driven
// element 0.99 m long the Classic model makes it inductive (R about 20 ohms,
// X about +30); at 0.95 m it is capacitive.
AppContext Beam(float drivenLengthM = 0.99f) {
    AppContext ctx;
    elemira::Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    const float spacing[] = {0.0f, 0.42f, 0.83f};
    const float length[] = {1.06f, drivenLengthM, 0.94f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.01f;
    }
    d.Title = "Matcher test beam";
    return ctx;
}

std::vector<std::string> AllLines(const MatcherWindow& w) {
    std::vector<std::string> lines;
    for (const auto& block : w.PrintedResults()) lines.insert(lines.end(), block.lines.begin(), block.lines.end());
    return lines;
}

bool HasLineStarting(const MatcherWindow& w, const std::string& start) {
    for (const std::string& line : AllLines(w))
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Dark pixels of the picture in a band of rows (picture units).
int InkInRows(const MatcherWindow& w, double top, double bottom) {
    const QImage image = w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32);
    const int y0 = static_cast<int>(top / 3135.0 * image.height());
    const int y1 = static_cast<int>(bottom / 3135.0 * image.height());
    int count = 0;
    for (int y = y0; y < y1 && y < image.height(); ++y)
        for (int x = 0; x < image.width() / 3; ++x) count += qGray(image.pixel(x, y)) < 100;
    return count;
}

}  // namespace

class MatcherWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsOnTheCapacitorWithItsControls() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        QCOMPARE(w.windowTitle(), QString("Elemira V5.0 Yagi Matcher"));
        QVERIFY(w.isModal());
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(w.MatchCode(), std::string("CAP"));
        QVERIFY(w.Option1[0]->isChecked());
        QCOMPARE(ctx.design.LineImpedance, 50.0f);  // the capacitor's default, taken before the copies
        QCOMPARE(w.RestoreCopies().LineImpedance, 50.0f);
        QVERIFY(!w.AutoAdjust());
        QVERIFY(!w.Check1->isChecked());
        QVERIFY(!w.Check1->isHidden());
        QVERIFY(w.Command4->isHidden());
        QVERIFY(ctx.design.ResultZinR != 0.0f);  // recalculated for the impedance shown

        QCOMPARE(w.Label2->text(), QString("Enter Required Values"));
        const char* labels[] = {"Z in (Ohms) :", "Diam (M) :", "Spacing(M):", "C2 (pF):"};
        for (int i = 0; i < 4; ++i) QCOMPARE(w.Label1[i]->text(), QString(labels[i]));
        QCOMPARE(w.Check1->text(), QString("Auto Adjust Driver"));
        QCOMPARE(w.Command4->text(), QString("Adjust Driver for desired value"));
        QCOMPARE(w.Frame1->title(), QString("Match Type"));
        const char* options[] = {"Capacitor", "Inductor", "Hairpin", "Folded", "Tee", "Gamma", "Omega",
                                 "Direct(None)", "Tee (No C)", "Gamma (No C)"};
        for (int i = 0; i < 10; ++i) QCOMPARE(w.Option1[i]->text(), QString(options[i]));
        // Two rows: even indices above, odd below, left to right.
        for (int i = 0; i + 2 < 10; ++i) {
            QVERIFY(w.Option1[i]->y() == w.Option1[i % 2]->y());
            QVERIFY(w.Option1[i + 2]->x() > w.Option1[i]->x());
        }
        QVERIFY(w.Option1[1]->y() > w.Option1[0]->y());
        QCOMPARE(w.Command2->text(), QString("Cancel"));
        QCOMPARE(w.Command3->text(), QString("Calculate"));
        QCOMPARE(w.Command1->text(), QString("OK"));
        QVERIFY(w.Command3->isDefault());
        QVERIFY(w.Command2->x() < w.Command3->x() && w.Command3->x() < w.Command1->x());
        QCOMPARE(w.menuBar->actions().size(), 2);
        QCOMPARE(w.filemenu->title(), QString("&File"));
        QCOMPARE(w.printmenu->text(), QString("&Print"));
        QCOMPARE(w.editmenu->title(), QString("&Edit"));
        QCOMPARE(w.copymenu->text(), QString("&Copy"));
    }

    void eachNetworkShowsTheInputsItNeeds() {
        // Line impedance, diameter, spacing, C2; and whether Auto Adjust
        // Driver is offered.
        struct Case {
            MatchKind kind;
            bool boxes[4];
            bool check;
        };
        const Case cases[] = {
            {MatchKind::Capacitor, {true, false, false, false}, true},
            {MatchKind::Inductor, {true, false, false, false}, true},
            {MatchKind::Hairpin, {true, true, true, false}, true},
            {MatchKind::Folded, {true, false, true, false}, false},
            {MatchKind::Tee, {true, true, true, false}, false},
            {MatchKind::Gamma, {true, true, true, false}, false},
            {MatchKind::Omega, {true, true, true, true}, false},
            {MatchKind::Direct, {true, false, false, false}, false},
            {MatchKind::TeeNoC, {true, true, true, false}, true},
            {MatchKind::GammaNoC, {true, true, true, false}, true},
        };
        for (const Case& c : cases) {
            AppContext ctx = Beam();
            ScriptedUi ui;
            MatcherWindow w(ctx, ui);
            w.Select(c.kind);
            QCOMPARE(w.MatchCode(), std::string(elemira::MatcherCode(c.kind)));
            for (int i = 0; i < 4; ++i) {
                QVERIFY2(w.Text1[i]->isHidden() == !c.boxes[i], elemira::MatcherCode(c.kind).data());
                QVERIFY(w.Label1[i]->isHidden() == !c.boxes[i]);
            }
            QVERIFY2(w.Check1->isHidden() == !c.check, elemira::MatcherCode(c.kind).data());
        }
    }

    void boxesShowTheProposedValuesAndTakeOnlyPositiveNumbers() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Omega);
        // D2/3 = 0.00333, L2/70 = 0.01414, C2 = 10 pF, the line 50 ohms:
        // each box shows its value whole.
        QCOMPARE(w.Text1[0]->text(), QString(" 50"));
        QCOMPARE(w.Text1[1]->text(), QString("0.003333333"));
        QCOMPARE(w.Text1[2]->text(), QString("0.01414286"));
        QCOMPARE(w.Text1[3]->text(), QString("10.0"));

        const struct {
            const char* typed;
            float stored;
        } cases[] = {{"75", 75.0f}, {"0", 75.0f}, {"-50", 75.0f}, {"abc", 75.0f}, {" 60 ohms", 60.0f},
                     {"1e60", 60.0f}};
        for (const auto& c : cases) {
            w.Text1[0]->setText(c.typed);
            w.Text1_LostFocus(0);
            QCOMPARE(ctx.design.LineImpedance, c.stored);
            QCOMPARE(w.Text1[0]->text(), QString(c.typed));  // the box keeps what was typed
        }
        w.Text1[3]->setText("22");
        w.Text1_LostFocus(3);
        QCOMPARE(ctx.design.MatchParam5, 22.0f);
    }

    void calculatePrintsTheGammaBelowItsDiagram() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Gamma);
        const int inkBefore = InkInRows(w, 1950, 2700);
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(ctx.design.MatchType, std::string("GAMMA"));
        const auto& blocks = w.PrintedResults();
        QCOMPARE(blocks.size(), size_t(2));
        QCOMPARE(blocks[0].topY, 405.0);
        QCOMPARE(blocks[0].lines[0], std::string("   Zline = 50.0 (Ohms)"));
        QCOMPARE(blocks[0].lines[1], std::string("   Freq = 144.0 (Mhz)"));
        QCOMPARE(blocks[0].lines[2], std::string("   Diam = 0.01 (M)"));
        QCOMPARE(blocks[1].topY, 1950.0);
        QCOMPARE(blocks[1].lines.size(), size_t(4));
        QVERIFY(HasLineStarting(w, "   Length L = "));
        QVERIFY(HasLineStarting(w, "   C = "));
        QVERIFY(InkInRows(w, 1950, 2700) > inkBefore);  // the lines are on the picture
        QVERIFY(w.Command4->isHidden());                // the gamma offers no adjustment
    }

    void inchesAreShownTakenAndPrinted() {
        AppContext ctx = Beam();
        ctx.Units = elemira::LengthUnit::Inches;
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Gamma);
        QCOMPARE(w.findChild<QLabel*>("Label1_1")->text(), QString("Diam (in) :"));
        QCOMPARE(w.findChild<QLabel*>("Label1_2")->text(), QString("Spacing(in):"));
        // Passing through the boxes stores nothing new.
        const float diameter = ctx.design.MatchParam3;
        const float spacing = ctx.design.MatchParam2;
        for (int box : {1, 2}) w.Text1_LostFocus(box);
        QCOMPARE(ctx.design.MatchParam3, diameter);
        QCOMPARE(ctx.design.MatchParam2, spacing);
        // 3/16 inch is 4.7625 mm; 1 1/4 inch 31.75 mm.
        w.Text1[1]->setText("3/16");
        w.Text1_LostFocus(1);
        w.Text1[2]->setText("1.25");
        w.Text1_LostFocus(2);
        QCOMPARE(ctx.design.MatchParam3, 0.0047625f);
        QCOMPARE(ctx.design.MatchParam2, 0.03175f);
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        const auto& blocks = w.PrintedResults();
        QCOMPARE(blocks[0].lines[2], std::string("   Diam = 0.3937 (IN)"));  // 10 mm
        QCOMPARE(blocks[1].lines[0], std::string("   Diam D arm = 0.1875 (IN)"));
        QCOMPARE(blocks[1].lines[1], std::string("   Space S = 1.25 (IN)"));
        QVERIFY(HasLineStarting(w, "   Length L = "));
        for (const std::string& line : AllLines(w)) QVERIFY2(line.find("(M)") == std::string::npos, line.c_str());
        QVERIFY(w.grab().save("/tmp/elemira_matcher_inches.png"));
    }

    void aFailedCalculationPrintsNothing() {
        // Inductive, and above a 10 ohm line: the hairpin refuses it, and no
        // reactance of the driven element would help.
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Hairpin);
        w.Text1[0]->setText("10");
        w.Text1_LostFocus(0);
        w.Command3_Click();
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{elemira::kMatchNeedsCapacitiveAntenna});
        QVERIFY(w.PrintedResults().empty());
        QCOMPARE(ctx.design.MatchType, std::string(""));
        QVERIFY(w.Command4->isHidden());
        QVERIFY(!w.TargetReactance().has_value());
    }

    // The VSWR the last Calculate printed.
    static float PrintedVswr(const MatcherWindow& w) {
        for (const std::string& line : AllLines(w))
            if (line.rfind("   VSWR = ", 0) == 0) return std::stof(line.substr(10));
        return 0.0f;
    }

    // An inductive driven element (about 19 + j16 ohms): the hairpin and
    // the gamma without capacitor refuse it, but print the reactance that
    // would serve and offer the adjustment; adjusted, both match it.
    void inductiveDriverIsMatchedThroughAdjustDriver() {
        QDir().mkpath("/tmp/elemira_matcher");
        struct Case {
            MatchKind kind;
            const char* diameter;  // typed into the boxes; "" keeps the proposal
            const char* spacing;
            std::string firstLine;
        };
        const Case cases[] = {
            {MatchKind::Hairpin, "", "", elemira::kMatchNeedsCapacitiveAntenna},
            {MatchKind::GammaNoC, "0.01", "0.05", elemira::kMatchNotPossible},
        };
        for (const Case& c : cases) {
            const std::string code(elemira::MatcherCode(c.kind));
            AppContext ctx = Beam();
            ScriptedUi ui;
            MatcherWindow w(ctx, ui);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.Select(c.kind);
            for (const auto& [box, typed] : {std::pair{1, c.diameter}, std::pair{2, c.spacing}}) {
                if (*typed == '\0') continue;
                w.Text1[box]->setText(typed);
                w.Text1_LostFocus(box);
            }
            w.Command3->setFocus();
            w.Command3_Click();
            QCOMPARE(ui.messages.size(), size_t(1));
            QVERIFY2(ui.messages[0].text.rfind(c.firstLine, 0) == 0, ui.messages[0].text.c_str());
            QVERIFY(ctx.design.ResultZinX > 10.0f);
            QVERIFY2(w.TargetReactance().has_value(), code.c_str());
            QVERIFY(*w.TargetReactance() < 0.0f);
            QVERIFY(HasLineStarting(w, "   Suggested Antenna Reactance: "));
            QVERIFY(!HasLineStarting(w, "   VSWR = "));
            QVERIFY2(!w.Command4->isHidden(), code.c_str());
            QApplication::processEvents();
            w.grab().save(QString::fromStdString("/tmp/elemira_matcher/inductive_" + code + "_refused.png"));

            // Adjust Driver, its proposal taken as it stands, then Calculate.
            ui.inputAnswers = {elemira::FormatMask(*w.TargetReactance(), "###0.0###")};
            w.Command4_Click();
            QVERIFY(w.Command4->isHidden());
            QVERIFY(ctx.design.ResultZinX < 0.0f);
            ui.messages.clear();
            w.Command3_Click();
            QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
            QCOMPARE(ctx.design.MatchType, std::string(elemira::StoredMatchType(c.kind)));
            const float vswr = PrintedVswr(w);
            QVERIFY2(vswr >= 1.0f && vswr < 1.1f, (code + ": " + std::to_string(vswr)).c_str());
            QApplication::processEvents();
            w.grab().save(QString::fromStdString("/tmp/elemira_matcher/inductive_" + code + "_adjusted.png"));
            w.Command1_Click();
        }
    }

    // What the user types is what is kept and shown, and a folded dipole's
    // worked-out arm leaves the arm diameter of the other networks alone.
    void typedDimensionsAreKept() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Gamma);
        w.Text1[1]->setText("0.00465");
        w.Text1_LostFocus(1);
        QCOMPARE(ctx.design.MatchParam3, 0.00465f);
        w.Command3_Click();
        QCOMPARE(w.Text1[1]->text(), QString("0.00465"));
        QVERIFY(HasLineStarting(w, "   Diam D arm = 0.00465 (M)"));
        // Passing through the box stores what it shows: still 0.00465.
        w.Text1_GotFocus(1);
        w.Text1_LostFocus(1);
        QCOMPARE(ctx.design.MatchParam3, 0.00465f);

        w.Select(MatchKind::Folded);
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(ctx.design.MatchType, std::string("FOLDED"));
        QVERIFY(ctx.design.FoldedArmDiameter > 0.0f && ctx.design.FoldedArmDiameter != 0.00465f);
        QCOMPARE(ctx.design.MatchParam3, 0.00465f);
        w.Select(MatchKind::Gamma);
        QCOMPARE(w.Text1[1]->text(), QString("0.00465"));
    }

    void capacitorOffersTheDriverAdjustment() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QCOMPARE(ctx.design.MatchType, std::string("CMATCH"));
        QVERIFY(w.TargetReactance().has_value());
        QVERIFY(HasLineStarting(w, "   VSWR = "));
        QVERIFY(HasLineStarting(w, "   Suggested Antenna Reactance: "));
        QVERIFY(!w.Command4->isHidden());

        // The desired value is asked, proposing the suggestion; the element
        // is resonated to it and the picture drawn afresh.
        const float lengthBefore = ctx.design.ElementLength[2];
        ui.inputAnswers = {""};  // Cancel: nothing happens
        w.Command4_Click();
        QCOMPARE(ctx.design.ElementLength[2], lengthBefore);
        QVERIFY(!w.Command4->isHidden());
        QCOMPARE(ui.inputs.size(), size_t(1));
        QCOMPARE(ui.inputs[0].prompt, std::string("Approx. residual reactance (Ohms) : "));

        const float target = *w.TargetReactance();
        ui.inputAnswers = {std::to_string(target)};
        w.Command4_Click();
        QVERIFY(ctx.design.ElementLength[2] != lengthBefore);
        QVERIFY(std::abs(ctx.design.ResultZinX - target) < 1.0f);
        QVERIFY(ctx.design.Unsaved);
        QVERIFY(w.Command4->isHidden());
        QVERIFY(w.PrintedResults().empty());
    }

    void autoAdjustResonatesAndDesignsAgain() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        const float lengthBefore = ctx.design.ElementLength[2];
        w.Check1_Click();
        QVERIFY(w.AutoAdjust());
        QVERIFY(w.Check1->isChecked());
        w.Command3_Click();
        QVERIFY2(ui.messages.empty(), ui.LastMessage().c_str());
        QVERIFY(ctx.design.ElementLength[2] != lengthBefore);
        QCOMPARE(ctx.design.MatchType, std::string("CMATCH"));
        QVERIFY(!HasLineStarting(w, "   Suggested Antenna Reactance: "));
        QVERIFY(w.Command4->isHidden());
        // Resonated to the suggestion, the capacitor now matches closely.
        const std::vector<std::string> lines = AllLines(w);
        QVERIFY(HasLineStarting(w, "   VSWR = 1.0"));
    }

    void enterInABoxCalculatesWithWhatWasTyped() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Select(MatchKind::Gamma);
        w.Text1[0]->setFocus();
        QTRY_VERIFY(w.Text1[0]->hasFocus());
        w.Text1[0]->setText("75");
        w.Command3_Click();
        QCOMPARE(ctx.design.LineImpedance, 75.0f);
        QCOMPARE(w.Text1[0]->text(), QString(" 75"));
        QCOMPARE(w.PrintedResults()[0].lines[0], std::string("   Zline = 75.0 (Ohms)"));
        w.Command1_Click();
    }

    void cancelRestoresTheSixCopiesAndOkKeepsTheMatch() {
        for (const bool ok : {false, true}) {
            AppContext ctx = Beam();
            elemira::Design& d = ctx.design;
            d.MatchParam1 = 0.3f;
            d.MatchParam3 = 0.0f;
            d.MatchParam4 = 15.0f;
            d.LineImpedance = 75.0f;
            d.MatchType = "TEE";
            ScriptedUi ui;
            QVERIFY(elemira::PrepareMatcher(ctx, ui));  // the menu command clears the match
            MatcherWindow w(ctx, ui);
            w.Select(MatchKind::Omega);
            w.Check1_Click();
            w.Command3_Click();
            QCOMPARE(d.MatchType, std::string("OMEGA"));
            d.ElementLength[2] = 1.0f;  // as an adjustment would
            if (ok) {
                w.Command1_Click();
                QCOMPARE(d.MatchType, std::string("OMEGA"));
                QCOMPARE(d.ElementLength[2], 1.0f);
                continue;
            }
            w.Command2_Click();
            QCOMPARE(d.MatchParam1, 0.3f);
            QCOMPARE(d.MatchParam3, 0.0f);
            QCOMPARE(d.MatchParam4, 15.0f);
            QCOMPARE(d.LineImpedance, 75.0f);
            QCOMPARE(d.ElementLength[2], 0.99f);
            QCOMPARE(d.MatchType, std::string(""));
            QVERIFY(d.MatchParam5 == 10.0f);  // not one of the six
        }
    }

    void escapeIsCancel() {
        AppContext ctx = Beam();
        ctx.design.LineImpedance = 75.0f;
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Gamma);
        w.Command3_Click();
        w.reject();
        QCOMPARE(ctx.design.MatchType, std::string(""));
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void copyPutsThePictureWithItsResultsOnTheClipboard() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Tee);
        w.Command3_Click();
        QApplication::clipboard()->clear();
        w.copymenu_Click();
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QCOMPARE(copied.size(), w.Picture1->canvas().Image().size());
        QImage shown = w.Picture1->canvas().Image().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1.0);  // every pixel goes over, at ratio 1
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), shown);
    }

    void printWritesThePictureToAPdf() {
        AppContext ctx = Beam();
        ScriptedUi ui;
        MatcherWindow w(ctx, ui);
        w.Select(MatchKind::Omega);
        w.Command3_Click();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("match.pdf"));
        QVERIFY(w.PrintPicture(printer));
        QVERIFY(QFileInfo(dir.filePath("match.pdf")).size() > 1000);
        // The printed picture is the one shown, drawn sharper.
        const QImage sharp = w.RenderPicture(4.0);
        QCOMPARE(sharp.size(), QSize(345 * 4, 209 * 4));
    }

    void everyNetworkDrawsWithItsResults() {
        // Each network on an antenna it suits: the inductor, the hairpin and
        // the two without capacitors on a shortened, capacitive driven
        // element, the rest on the inductive one. The networks without
        // capacitors go on a 200 ohm line: with the arm's step-up N of about
        // 8.7, R^2 (about 290) must stay below Z R / N (tee) or 2 Z R / N
        // (gamma): about 390 and 770 ohm^2 on such a line, 97 and 193 on 50.
        QDir().mkpath("/tmp/elemira_matcher");
        for (int k = 0; k < 10; ++k) {
            const MatchKind kind = *elemira::MatchKindOfIndex(k);
            const bool capacitive = kind == MatchKind::Inductor || kind == MatchKind::Hairpin ||
                                    kind == MatchKind::TeeNoC || kind == MatchKind::GammaNoC;
            AppContext ctx = Beam(capacitive ? 0.95f : 0.99f);
            ScriptedUi ui;
            if (kind == MatchKind::TeeNoC || kind == MatchKind::GammaNoC) ctx.design.LineImpedance = 200.0f;
            MatcherWindow w(ctx, ui);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.Select(kind);
            // As after a click on Calculate: the focus is on the button, not
            // in a box (entering a box hides the adjustment button).
            w.Command3->setFocus();
            w.Command3_Click();
            const std::string code(elemira::MatcherCode(kind));
            QVERIFY2(ui.messages.empty(), (code + ": " + ui.LastMessage()).c_str());
            QVERIFY2(!w.PrintedResults().empty(), code.c_str());
            QVERIFY2(InkInRows(w, 405, 900) > 0, code.c_str());
            QVERIFY2(w.Command4->isHidden() != elemira::OffersDriverAdjustment(kind), code.c_str());
            QApplication::processEvents();
            w.grab().save(QString("/tmp/elemira_matcher/matcher_%1_%2.png").arg(k).arg(QString::fromStdString(code)));
            w.Command1_Click();
        }
    }
};

QTEST_MAIN(MatcherWindowTest)
#include "matcher_window_qtest.moc"
