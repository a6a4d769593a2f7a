// File, Import…, File, Export As… and files dropped on the main window,
// through the real window with scripted dialogs.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fstream>

#include "app/context.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "files/design_formats.h"
#include "support/read_file.h"
#include "support/scripted_ui.h"
#include "ui/main_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

namespace {

const std::string kData = std::string(ELEMIRA_SOURCE_DIR) + "/tests/files/data/";

void FreshDesign(AppContext& ctx) {
    ScriptedUi quiet;
    NewDesign(ctx, quiet);
    ctx.design.Unsaved = false;
    ctx.design.BoomCorrectionFactor = 1.0f;
    ctx.design.ResultEfficiency = 100.0f;
}

}  // namespace

class ImportExportTest : public QObject {
    Q_OBJECT

    AppContext ctx;
    ScriptedUi ui;
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(name); }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    std::string Path(const char* name) { return (dir.path() + "/" + name).toStdString(); }

    void Drop(const std::string& path) {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        delete data;
    }

private slots:
    void init() {
        ctx = AppContext{};
        ui = ScriptedUi{};
        FreshDesign(ctx);
        window = std::make_unique<MainWindow>(ctx, ui);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(dir.isValid());
    }
    void cleanup() { window.reset(); }

    void importBringsAnUnsavedUntitledDesignWithItsSource() {
        ui.fileAnswers = {kData + "six_el_2m_halves.maa"};
        Action("importmenu")->trigger();
        QCOMPARE(ui.fileDialogs.size(), std::size_t{1});
        const FileDialogSpec& spec = ui.fileDialogs[0];
        QCOMPARE(QString::fromStdString(spec.title), QString("Import a design ..."));
        QCOMPARE(QString::fromStdString(spec.filters[0].first), QString("MMANA-GAL files (*.maa)"));
        QCOMPARE(QString::fromStdString(spec.filters[1].second), QString("*.nec"));
        QVERIFY(spec.mustExist);
        const Design& d = ctx.design;
        QCOMPARE(int(d.ElementCount), 6);
        QVERIFY(d.Unsaved);
        QCOMPARE(QString::fromStdString(d.FilePath), QString("NONE"));
        QCOMPARE(Box("sourcetext")->text(), QString("MMANA-GAL file six_el_2m_halves.maa"));
        QCOMPARE(Box("titletext")->text(), QString("2 m six element of split halves"));
        QVERIFY(ui.messages.empty());  // nothing of this file is left out
        QVERIFY(window->grab().save("/tmp/elemira_imported_design.png"));
    }

    void aRefusedFileIsSaidAndTheHeldDesignStays() {
        ctx.design.Title = "held";
        ui.fileAnswers = {kData + "refuse_two_feeds.maa"};  // then Cancel
        Action("importmenu")->trigger();
        QCOMPARE(ui.fileDialogs.size(), std::size_t{2});  // the dialog came back
        QCOMPARE(QString::fromStdString(ui.LastMessage()),
                 QString("Cannot import refuse_two_feeds.maa: line 12: a second element is fed (the first is the "
                         "element of line 7): a Yagi has one driven element"));
        QCOMPARE(QString::fromStdString(ctx.design.Title), QString("held"));
        QCOMPARE(int(ctx.design.ElementCount), 0);
    }

    void whatIsLeftOutIsSaidAfterTheImport() {
        ui.fileAnswers = {kData + "three_el_20m.maa"};
        Action("importmenu")->trigger();
        QCOMPARE(int(ctx.design.ElementCount), 3);
        const QString said = QString::fromStdString(ui.LastMessage());
        QVERIFY2(said.startsWith("Imported from the MMANA-GAL file three_el_20m.maa. Not kept:"), qPrintable(said));
        QVERIFY2(said.contains("free space"), qPrintable(said));
    }

    void windowsTextIsShownAsItsCharacters() {
        ui.fileAnswers = {kData + "windows_1252_crlf.maa"};
        Action("importmenu")->trigger();
        QCOMPARE(Box("titletext")->text(), QString::fromUtf8("Beam für 10 m – Réflecteur en tête"));
        QCOMPARE(Box("commenttext")->text(), QString::fromUtf8("Tubes à 15 mm, coût 40 €"));
        // The design keeps the file's own bytes until the user edits them.
        QCOMPARE(QByteArray::fromStdString(ctx.design.Title).left(7), QByteArray("Beam f\xFC"));
    }

    void unsavedWorkIsAskedAboutFirst() {
        ctx.design.Unsaved = true;
        ui.messageAnswers = {MessageAnswer::Cancel};
        ui.fileAnswers = {kData + "three_el_20m.maa"};
        Action("importmenu")->trigger();
        QVERIFY(ui.fileDialogs.empty());
        QCOMPARE(int(ctx.design.ElementCount), 0);
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Data not saved, Do you wish to continue?"));
    }

    void exportAsTakesTheFormatFromTheFilterOrTheExtension() {
        ui.fileAnswers = {kData + "three_el_20m.nec"};
        Action("importmenu")->trigger();
        QCOMPARE(int(ctx.design.ElementCount), 3);
        ui.messages.clear();
        const struct {
            const char* answer;
            int filter;
            const char* written;
            DesignFormat format;
        } cases[] = {
            {"beam", 1, "beam.nec", DesignFormat::Nec},        // the filter's extension added
            {"beam2", 0, "beam2.maa", DesignFormat::Maa},
            {"beam3", 2, "beam3", DesignFormat::Yagiuda},      // yagiuda files have none
            {"beam4.maa", 2, "beam4.maa", DesignFormat::Maa},  // the extension typed wins
        };
        for (const auto& c : cases) {
            ui.fileAnswers = {Path(c.answer)};
            ui.filterAnswers = {c.filter};
            Action("exportasmenu")->trigger();
            const std::string written = testing::ReadFile(Path(c.written));
            QVERIFY2(!written.empty(), c.written);
            QCOMPARE(FormatFromContent(written), std::optional<DesignFormat>(c.format));
            const ImportResult back = ReadDesignAs(c.format, written);
            QVERIFY(back.Ok());
            QCOMPARE(back.design.ElementLength[3], ctx.design.ElementLength[3]);
        }
        QVERIFY(ui.messages.empty());
        const FileDialogSpec& spec = ui.fileDialogs.back();
        QCOMPARE(QString::fromStdString(spec.title), QString("Export the design as ..."));
        QCOMPARE(spec.filterExtensions.size(), std::size_t{3});
        QVERIFY(spec.overwritePrompt);
        // The design itself is as it was: unsaved, no file.
        QVERIFY(ctx.design.Unsaved);
        QCOMPARE(QString::fromStdString(ctx.design.FilePath), QString("NONE"));
    }

    void aDroppedFileIsImportedAndADroppedDesignOpened() {
        Drop(kData + "six_el_2m_symbols.nec");
        QCOMPARE(int(ctx.design.ElementCount), 6);
        QCOMPARE(Box("sourcetext")->text(), QString("NEC-2 deck six_el_2m_symbols.nec"));
        QVERIFY(ctx.design.Unsaved);
        // A design file dropped on an unsaved design: asked, then opened.
        ui.messageAnswers = {MessageAnswer::Ok};
        Drop(std::string(ELEMIRA_SOURCE_DIR) + "/examples/three_element_20m.yag");
        QCOMPARE(int(ctx.design.ElementCount), 3);
        QVERIFY(!ctx.design.Unsaved);
        QCOMPARE(QString::fromStdString(ctx.design.Title), QString("20 m three element"));
        // A file refused by the import leaves the design.
        ui.messages.clear();
        Drop(kData + "refuse_no_feed.nec");
        QCOMPARE(int(ctx.design.ElementCount), 3);
        QVERIFY(QString::fromStdString(ui.LastMessage()).contains("no element is fed"));
    }
};

QTEST_MAIN(ImportExportTest)
#include "import_export_qtest.moc"
