// Help, Help: the help window with the file's text, read-only, closed with
// "Done"; a missing file gets a message naming it and no window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "app/context.h"
#include "app/help_command.h"
#include "support/scripted_ui.h"
#include "ui/help_window.h"
#include "ui/main_window.h"

using namespace elemira;
using elemira::testing::ScriptedUi;

class HelpWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    AppContext ctx;
    ScriptedUi ui;

    void PutHelp(const QByteArray& bytes) {
        QFile file(QDir(dir.path()).filePath(kHelpFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs Help, Help from the main window's menu; inspect sees the modal
    // help window, if one opens, and then closes it with "Done".
    bool RunHelpMenu(const std::function<void(HelpWindow&)>& inspect) {
        MainWindow main(ctx, ui);
        bool opened = false;
        // Owned here, so a timer that finds no window never fires later.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* w = qobject_cast<HelpWindow*>(QApplication::activeModalWidget())) {
                opened = true;
                inspect(*w);
                w->Command1->click();
            }
        });
        timer.start(0);
        main.findChild<QAction*>("helpdmenu")->trigger();
        return opened;
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        ctx = AppContext{};
        ctx.ProgramDir = ctx.WorkDir = QDir(dir.path()).absolutePath().toStdString() + "/";
        ui = ScriptedUi{};
        QFile::remove(QDir(dir.path()).filePath(kHelpFileName));
    }

    void showsTheFileReadOnlyWithADoneButton() {
        PutHelp("ELEMIRA HELP\r\n\r\n  Gain    dBd\r\nlast line");
        const bool opened = RunHelpMenu([](HelpWindow& w) {
            QCOMPARE(w.windowTitle(), QString("Elemira 5.0 Help File"));
            QVERIFY(w.isModal());
            QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(w.helpText1->toPlainText(), QString("ELEMIRA HELP\n\n  Gain    dBd\nlast line\n"));
            QVERIFY(w.helpText1->isReadOnly());
            QCOMPARE(w.helpText1->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(w.helpText1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(w.helpText1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(w.Command1->text(), QString("Done"));
            QVERIFY(w.Command1->isDefault());
            // Typing does not change the text.
            w.helpText1->setFocus();
            QTest::keyClicks(w.helpText1, "xyz");
            QVERIFY(!w.helpText1->toPlainText().contains("xyz"));
        });
        QVERIFY(opened);
        QVERIFY(ui.messages.empty());
    }

    void escapeClosesTheWindowLikeDone() {
        HelpWindow w("text\n");
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void anEmptyFileShowsAnEmptyBox() {
        PutHelp("");
        QVERIFY(RunHelpMenu([](HelpWindow& w) { QCOMPARE(w.helpText1->toPlainText(), QString()); }));
    }

    void aMissingFileIsNamedAndNoWindowOpens() {
        const bool opened = RunHelpMenu([](HelpWindow&) {});
        QVERIFY(!opened);
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY2(ui.LastMessage().find(ctx.ProgramDir + "EL50HLP.txt") != std::string::npos,
                 ui.LastMessage().c_str());
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<HelpWindow*>(w));
    }

    void theHelpFileBesideTheProgramsOpens() {
        ctx.ProgramDir = std::string(ELEMIRA_BIN_DIR) + "/";
        std::ifstream in(ctx.ProgramDir + kHelpFileName, std::ios::binary);
        std::string first;
        std::getline(in, first);
        QVERIFY(!first.empty());
        const bool opened = RunHelpMenu([&](HelpWindow& w) {
            QVERIFY(w.helpText1->toPlainText().startsWith(QString::fromLatin1(first.c_str())));
            QVERIFY(w.helpText1->document()->blockCount() > 500);
            const QByteArray folder = qgetenv("ELEMIRA_GRAB_DIR");
            if (!folder.isEmpty()) w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("help_window.png"));
        });
        QVERIFY(opened);
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_qtest.moc"
