// The desktop program: one main window, everything else modal.
#include <QApplication>

#include "app/context.h"
#include "app/startup.h"
#include "core/design_state.h"
#include "ui/main_window.h"
#include "ui/qt_user_interface.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    elemira::AppContext ctx;
    elemira::QtUserInterface ui;
    elemira::MainWindow window(ctx, ui);
    elemira::StartUp(ctx, ui);
    // A second copy of the program must not run its engine in our folder.
    ctx.EngineFolder = elemira::PrivateFolder::Make("elemira");
    window.Refresh();
    window.show();
    return app.exec();
}
