// Files dropped on the main window: the first local file of the drop is
// opened when it is a design file and imported otherwise, as File, Open and
// File, Import would take it, unsaved changes asked about first.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "app/design_commands.h"
#include "app/import_command.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/engine_runner.h"
#include "ui/main_window.h"

namespace elemira {
namespace {

// The first local file of a drop, or "".
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

bool IsDesignFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(6) == QByteArray(kDesignFileMarker);
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    if (EngineBusy(ctx_.engine, ui_)) return;
    const std::string file = path.toStdString();
    if (IsDesignFile(path)) {
        if (MayReplaceDesign(ctx_.design, ui_)) {
            ctx_.design.MatchType = "";  // as File, Open drops the match
            OpenDesignFile(ctx_, ui_, file);
        }
    } else {
        ImportDroppedFile(ctx_, ui_, file);
    }
    Refresh();
}

}  // namespace elemira
