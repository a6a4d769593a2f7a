// Print to File: the PDF is drawn into a temporary file beside the chosen
// one, which replaces it only when every page is drawn.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/print_through_temporary.h"

using namespace elemira;

// Each test makes its own QTemporaryDir, so the folder listings it checks hold only what
// PrintThroughTemporary left behind in that test.
class PrintToFileTest : public QObject {
    Q_OBJECT

    static QByteArray Read(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing file fails the
        // comparisons below instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // A QVERIFY failure here returns only from Put; the calling test then goes on and fails at
        // its own checks.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static bool DrawPage(QPrinter& printer) {
        QPainter painter;
        // begin fails when the printer cannot open its output, and the false result then tells
        // PrintThroughTemporary that no pages were drawn.
        if (!painter.begin(&printer)) return false;
        painter.drawText(100, 100, "3 element Yagi");
        return painter.end();
    }

private slots:
    void replacesTheFileOnlyWhenThePagesAreDone() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plot.pdf");
        Put(path, "old pages");
        // Group may read and others may not, so the check at the end can tell whether the new file
        // took over the old file's permissions.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Drawing that fails half-way: the old file stays, nothing else is left.
        QVERIFY(!PrintThroughTemporary(printer, [](QPrinter& p) {
            QPainter painter(&p);
            painter.drawLine(0, 0, 100, 100);
            // The painter has already begun a page on the printer when the callback reports
            // failure.
            return false;
        }));
        QCOMPARE(Read(path), QByteArray("old pages"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would make
        // this comparison fail.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.pdf"});
        // Whatever file the printer wrote to during the call, its output name must again be the
        // chosen path.
        QCOMPARE(printer.outputFileName(), path);

        QVERIFY(PrintThroughTemporary(printer, DrawPage));
        QVERIFY(Read(path).startsWith("%PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.pdf"});
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::ReadGroup);
    }

    void aFolderThatCannotTakeTheFileIsAFailure() {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // None of these folders exist, so the failure must be found before the callback is
        // reached, as the check on painted shows.
        printer.setOutputFileName(dir.filePath("no/such/folder/plot.pdf"));
        bool painted = false;
        QVERIFY(!PrintThroughTemporary(printer, [&painted](QPrinter& p) { return painted = DrawPage(p); }));
        QVERIFY(!painted);
    }
};

QTEST_MAIN(PrintToFileTest)
#include "print_to_file_qtest.moc"
