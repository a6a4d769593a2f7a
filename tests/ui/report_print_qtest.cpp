// File, Print: the report painted on a PDF page. The element table's values
// must stand under their headings (columns 15, 29, 43 and 57 of a
// fixed-pitch line), checked on the PDF's own text positions.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/context.h"
#include "app/report_commands.h"
#include "reports/print_layout.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"
#include "ui/report_printer.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

namespace {

// A fixed stamp lets the test match the exact "PRINTED" line instead of the current date and time.
const ReportStamp kStamp{"03-07-2026", "14:05:09"};

Design FiveElementBeam() {
    Design d;
    d.ElementCount = 5;
    // The design's arrays are filled from index 1, and these values come back as the table rows
    // that CheckTable expects.
    const float lengths[] = {1.03f, 0.99f, 0.92f, 0.91f, 0.9f}, spacings[] = {0.0f, 0.3f, 0.45f, 0.78f, 1.15f};
    for (int i = 1; i <= 5; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    d.FrequencyMHz = 144.3f;
    d.Title = "2m 5 element";
    d.Source = "own design";
    d.Comments = "for the SSB end";
    d.LastSaved = "12-13-2026";
    d.FilePath = "/home/ham/2m5el.yag";
    // A gain of 7.25 is printed rounded to one decimal, which the test looks for as "FORWARD GAIN
    // = 7.3 dBd".
    d.ResultGain = 7.25f;
    d.ResultFB = 12.1f;
    d.ResultZinR = 48.71f;
    d.ResultZinX = 5.06f;
    d.ResultModel = "Classic";
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.12f;
    d.MatchParam2 = 0.04f;
    d.MatchParam3 = 0.008f;
    d.MatchParam4 = 22.5f;
    d.LineImpedance = 50.0f;
    d.BoomCorrectionFactor = 1.0f;
    return d;
}

QString PdfToText(const QStringList& args) {
    QProcess p;
    p.start("pdftotext", args);
    // A failed start, a run longer than 30 seconds or a nonzero exit gives an empty string, so the
    // checks that follow fail instead of reading partial output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text, one string per printed line (blanks as the reader sees fit).
QStringList PdfLines(const QString& pdf) { return PdfToText({"-layout", pdf, "-"}).split('\n'); }

// A word of the PDF where its reader found it: left end and top, in points.
struct PdfWord {
    double x = 0.0, y = 0.0;
    QString text;
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    // Only the left end, the top and the text of each word element in pdftotext's -bbox output are
    // captured; the rest of each tag is skipped.
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    auto it = word.globalMatch(PdfToText({"-bbox", pdf, "-"}));
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

// The words of the printed line whose top is y, left to right.
std::vector<PdfWord> LineAt(const std::vector<PdfWord>& words, double y) {
    std::vector<PdfWord> line;
    for (const PdfWord& w : words)
        if (std::abs(w.y - y) < 0.5) line.push_back(w);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
    return line;
}

}  // namespace

class ReportPrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString PrintToPdf(const PrintedReport& report, const char* name) {
        // A4 with margins of 15 mm left, top and bottom and 10 mm right; a painting failure gives
        // an empty path, which the callers check.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 10, 15), QPageLayout::Millimeter);
        const QString path = dir.filePath(name);
        printer.setOutputFileName(path);
        if (!PaintPrintedReport(printer, report)) return {};
        // A copy to look at, when asked for.
        const QByteArray folder = qgetenv("ELEMIRA_GRAB_DIR");
        // The copy is made only when ELEMIRA_GRAB_DIR is set, and it keeps the same file name.
        if (!folder.isEmpty()) QFile::copy(path, QDir(QString::fromLocal8Bit(folder)).filePath(name));
        return path;
    }

    // The heading's words and each element line's values stand at the
    // columns of their zones: the heading's first letter at column 4, the
    // element number at 15, the values at 29, 43 and 57.
    // pitch: the expected character width in points, or 0 for any.
    static void CheckTable(const std::vector<PdfWord>& words, double pitch) {
        const auto heading = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "ELEMENT"; });
        QVERIFY(heading != words.end());
        const std::vector<PdfWord> head = LineAt(words, heading->y);
        // The five heading words are ELEMENT, NO., LENGTH, SPACING and DIAMETER.
        QCOMPARE(head.size(), size_t(5));
        const double left = head[0].x;  // column 4
        // LENGTH starts at column 29 and the heading at column 4, so their gap is 25 characters;
        // with a 6-point pitch, LENGTH stands 150 points to the right.
        const double cw = (head[2].x - left) / 25.0;
        if (pitch > 0.0) QVERIFY2(std::abs(cw - pitch) < 0.05, qPrintable(QString::number(cw)));
        // This maps a word's left end back to a column number, so column 4 is head[0] and column
        // 29 is LENGTH by how cw was derived.
        auto column = [&](const PdfWord& w) { return 4.0 + (w.x - left) / cw; };
        QCOMPARE(head[2].text, QString("LENGTH"));
        QCOMPARE(head[3].text, QString("SPACING"));
        QCOMPARE(head[4].text, QString("DIAMETER"));
        // LENGTH needs no check of its own, because it fixed the pitch; SPACING and DIAMETER test
        // that the pitch holds further along the line.
        QVERIFY(std::abs(column(head[3]) - 43.0) < 0.01);
        QVERIFY(std::abs(column(head[4]) - 57.0) < 0.01);

        const char* rows[][4] = {{"1", "1.03", "0.0", "0.006"},
                                 {"2", "0.99", "0.3", "0.006"},
                                 {"3", "0.92", "0.45", "0.006"},
                                 {"4", "0.91", "0.78", "0.006"},
                                 {"5", "0.9", "1.15", "0.006"}};
        // The line pitch is the distance from the heading's top to the first "1" found below it,
        // which is taken to be element 1's number.
        const double lineHeight = [&] {
            const auto one = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.text == "1" && w.y > heading->y;
            });
            return one == words.end() ? 0.0 : one->y - heading->y;
        }();
        QVERIFY(lineHeight > 0.0);
        const double expectedColumns[] = {15.0, 29.0, 43.0, 57.0};
        for (int r = 0; r < 5; ++r) {
            // Row r is looked for r + 1 line pitches below the heading, so any extra or missing
            // line between the rows fails the count of four words.
            const std::vector<PdfWord> line = LineAt(words, heading->y + (r + 1) * lineHeight);
            QCOMPARE(line.size(), size_t(4));
            for (int k = 0; k < 4; ++k) {
                QCOMPARE(line[k].text, QString(rows[r][k]));
                QVERIFY2(std::abs(column(line[k]) - expectedColumns[k]) < 0.01,
                         qPrintable(QString("row %1 item %2 at column %3").arg(r + 1).arg(k).arg(column(line[k]))));
            }
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The table checks read the PDF only through pdftotext, so without it the whole test case
        // is skipped.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void theFontIsFixedPitchAtTenPoints() {
        const QFont font = ReportFont();
        QCOMPARE(font.pointSize(), kReportFontPoints);
        QVERIFY(QFontInfo(font).fixedPitch());
    }

    void eachPlacedTextStartsAtItsColumn() {
        PrintedReport report;
        report.lines = {{{1, "ab"}}, {{1, "   ELEMENT NO. "}, {29, "LENGTH "}}, {{1, ""}}, {{15, " 1"}}};
        const auto places = ReportTextPlaces(report, 10.0, 20.0, 15.0, 1000.0);
        QCOMPARE(places.size(), size_t(4));  // the empty line places nothing
        QCOMPARE(places[1].baseline, QPointF(0.0, 35.0));
        QCOMPARE(places[2].baseline, QPointF(280.0, 35.0));
        QCOMPARE(places[3].baseline, QPointF(140.0, 75.0));
        for (const TextOnPage& p : places) QCOMPARE(p.page, 0);
    }

    void aLongReportGoesOnToTheNextPage() {
        PrintedReport report;
        for (int i = 0; i < 7; ++i) report.lines.push_back({{1, std::to_string(i)}});
        // Three lines of 30 fit a page of 100.
        const auto places = ReportTextPlaces(report, 10.0, 30.0, 20.0, 100.0);
        const int pages[] = {0, 0, 0, 1, 1, 1, 2};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(places[i].page, pages[i]);
            QCOMPARE(places[i].baseline.y(), 20.0 + 30.0 * (i % 3));
        }
    }

    void theElementTableStandsInItsZonesOnPaper() {
        const PrintedReport report = PrintedReportFor(FiveElementBeam(), Options{}, kStamp);
        const QString pdf = PrintToPdf(report, "report.pdf");
        QVERIFY(!pdf.isEmpty());
        // A 10-point fixed-pitch font is expected to advance 6 points per character.
        CheckTable(PdfWords(pdf), 6.0);

        // The gamma heading is a line of its own, the matching impedance a number.
        const QStringList lines = PdfLines(pdf);
        // Lines are compared after trimming, because -layout pads them with blanks by position.
        auto hasLine = [&lines](const QString& text) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.trimmed() == text; });
        };
        QVERIFY(hasLine("GAMMA MATCH PARAMETERS"));
        QVERIFY(hasLine("ARM DIAMETER (M) 0.008    SPACING (M) 0.04"));
        QVERIFY(hasLine("MATCHING IMPEDANCE   50"));
        QVERIFY(hasLine("PRINTED 03-07-2026    14:05:09"));
        QVERIFY(hasLine("FORWARD GAIN = 7.3 dBd"));
    }

    void aReportWiderThanThePaperIsPrintedWhole() {
        Design d = FiveElementBeam();
        // Sixty x's and the text after them make the comment line longer than the line fits at
        // full pitch on A4.
        d.Comments = std::string(60, 'x') + " the end of a long comment";
        const QString pdf = PrintToPdf(PrintedReportFor(d, Options{}, kStamp), "wide.pdf");
        const QStringList lines = PdfLines(pdf);
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.contains("the end of a long comment"); }));
        // Drawn smaller, the columns still line up.
        CheckTable(PdfWords(pdf), 0.0);
    }

    void tooFewElementsPrintNothing() {
        AppContext ctx;
        ctx.design.ElementCount = 1;
        ScriptedUi ui;
        MainWindow main(ctx, ui);
        bool dialog = false;
        // Owned here: when no dialog opens it must not fire in a later test.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                dialog = true;
                w->close();
            }
        });
        // A zero timeout fires once events are processed, which happens inside a modal dialog's
        // own loop if the print command opens one.
        timer.start(0);
        main.findChild<QAction*>("Printmenu")->trigger();
        QVERIFY(!dialog);
        // The refusal must come as this one message through ScriptedUi, with no dialog shown.
        QCOMPARE(ui.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    }

    void copyTextFromTheMenuFillsTheClipboard() {
        AppContext ctx;
        ctx.design = FiveElementBeam();
        ScriptedUi ui;
        MainWindow main(ctx, ui);
        main.findChild<QAction*>("copytextmenu")->trigger();
        QCOMPARE(ui.clipboardTexts.size(), size_t(1));
        // The clipboard text ends its lines with CR LF, and the heading is padded with blanks on
        // both sides.
        QVERIFY(ui.clipboardTexts[0].find("     GAMMA MATCH PARAMETERS   \r\n") != std::string::npos);
    }
};

QTEST_MAIN(ReportPrintTest)
#include "report_print_qtest.moc"
