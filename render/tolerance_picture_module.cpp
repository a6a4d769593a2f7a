// The picture module's entry for the tolerance histograms; built into the
// module only (not the render library), beside render/picture_module.cpp.
#include "render/tolerance_picture_module.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/tolerance_picture.h"

namespace {

// As the plot entry does: a command-line run has no GUI platform of its
// own, so the module makes an offscreen one the first time it draws.
void EnsureOffscreenGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "elemira-cli";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);  // lives until the process ends
    (void)app;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int elemira_save_tolerance_png(
    const elemira::ToleranceSummary* summary, const char* title, const char* path, char* message,
    std::size_t capacity) {
    EnsureOffscreenGui();
    const elemira::RunResult saved =
        elemira::SaveTolerancePng(*summary, title != nullptr ? title : "", path != nullptr ? path : "");
    if (saved) return 1;
    if (message != nullptr && capacity > 0) {
        std::strncpy(message, saved.message.c_str(), capacity - 1);
        message[capacity - 1] = '\0';
    }
    return 0;
}
