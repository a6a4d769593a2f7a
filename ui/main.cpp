// The desktop program: one main window, everything else modal. A design
// file named on the command line (the file manager's "open with") is
// opened once the window is up, as File, Open would open it.
#include <QApplication>

#include "app/context.h"
#include "app/design_commands.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "nec/engine_signals.h"
#include "ui/main_window.h"
#include "ui/qt_user_interface.h"
#include "ui/unit_settings.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Where QSettings keeps this desktop's preferences: the recent files,
    // the window's place and the unit of lengths.
    QApplication::setOrganizationName("Elemira");
    QApplication::setApplicationName("elemira");
    elemira::AppContext ctx;
    // The unit and the cut list's last answers, before anything is shown.
    elemira::LoadUnitSettings(ctx);
    elemira::QtUserInterface ui;
    elemira::MainWindow window(ctx, ui);
    elemira::StartUp(ctx, ui);
    // A second copy of the program must not run its engine in our folder;
    // an interrupted program ends its engine and removes the folder.
    ctx.EngineFolder = elemira::PrivateFolder::OnFirstUse("elemira", elemira::RemoveFolderOnSignals);
    elemira::EndRunsOnSignals(ctx.engine);
    window.Refresh();
    window.show();
    // QApplication has taken its own options out of argv; the name stays in
    // the bytes the file manager gave.
    if (argc > 1) elemira::OpenDesignFile(ctx, ui, argv[1]);
    return app.exec();
}
