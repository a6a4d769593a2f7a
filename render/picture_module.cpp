#include "render/picture_module.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "render/antenna_picture.h"
#include "render/module_gui.h"
#include "render/plot_picture.h"

namespace elemira {

namespace {

// Qt aborts the program when its platform plugin cannot be loaded; the
// plugin is looked for first, so a broken installation costs the picture
// only ("The picture cannot be drawn"), not the run.
bool OffscreenPlatformInstalled() {
    QStringList folders;
    if (const char* own = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); own != nullptr && own[0] != '\0')
        folders << QString::fromLocal8Bit(own);
    for (const QString& plugins : QCoreApplication::libraryPaths()) folders << plugins + "/platforms";
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + "/libqoffscreen.so")) return true;
    return false;
}

}  // namespace

void EnsureModuleGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!OffscreenPlatformInstalled()) return;
    // Always the offscreen platform: a picture needs no screen, and a
    // platform that cannot start (QT_QPA_PLATFORM=xcb with no display, or
    // the variable set but empty) would make Qt abort the whole run.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's notes about the session (no runtime folder and the like) are not
    // the user's business; only real failures reach standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "elemira-cli";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);  // lives until the process ends
    (void)app;
}

}  // namespace elemira

extern "C" __attribute__((visibility("default"))) int elemira_save_plot_picture(
    int kind, int format, int widthPx, int heightPx, const elemira::Design* design, const elemira::Options* options,
    const elemira::ResultSeries* series, const elemira::PlotReference* references, std::size_t referenceCount,
    const char* path, char* message, std::size_t capacity) {
    elemira::EnsureModuleGuiApplication();
    const elemira::PlotSource source(*design, *options, *series,
                                     elemira::PlotReferences(references, references != nullptr ? referenceCount : 0));
    const auto pictureFormat =
        format == static_cast<int>(elemira::PictureFormat::Svg) ? elemira::PictureFormat::Svg : elemira::PictureFormat::Png;
    const elemira::RunResult saved = elemira::SavePlotPicture(static_cast<elemira::PlotKind>(kind), source, pictureFormat,
                                                              path != nullptr ? path : "", QSize(widthPx, heightPx));
    if (saved) return 1;
    if (message != nullptr && capacity > 0) {
        std::strncpy(message, saved.message.c_str(), capacity - 1);
        message[capacity - 1] = '\0';
    }
    return 0;
}

extern "C" __attribute__((visibility("default"))) int elemira_save_antenna_png(const elemira::Design* design,
                                                                              const char* path, char* message,
                                                                              std::size_t capacity) {
    elemira::EnsureModuleGuiApplication();
    const elemira::RunResult saved = elemira::SaveAntennaPng(*design, path != nullptr ? path : "");
    if (saved) return 1;
    if (message != nullptr && capacity > 0) {
        std::strncpy(message, saved.message.c_str(), capacity - 1);
        message[capacity - 1] = '\0';
    }
    return 0;
}
