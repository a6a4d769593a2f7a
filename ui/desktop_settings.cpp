/*
 * Reads and writes the recent-file list and the main window's geometry through a fresh QSettings
 * per call, and does nothing when no organisation name is set.
 */
#include "ui/desktop_settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <memory>

namespace elemira {

namespace {

constexpr const char* kRecentKey = "recentFiles";
constexpr const char* kPlaceKey = "mainWindow/geometry";

std::unique_ptr<QSettings> Settings() {
    if (QCoreApplication::organizationName().isEmpty()) return nullptr;
    return std::make_unique<QSettings>();
}

// removeDuplicates keeps the first copy, so a path's newest position wins before the list is cut
// to kMaxRecentFiles.
void StoreRecent(QSettings& settings, QStringList files) {
    files.removeDuplicates();
    while (files.size() > kMaxRecentFiles) files.removeLast();
    settings.setValue(kRecentKey, files);
}

}  // namespace

QStringList RecentFiles() {
    const auto settings = Settings();
    if (!settings) return {};
    QStringList files = settings->value(kRecentKey).toStringList();
    // Empty entries and an overlong stored list are dropped on reading, so callers see at most
    // kMaxRecentFiles paths.
    files.removeAll(QString());
    while (files.size() > kMaxRecentFiles) files.removeLast();
    return files;
}

void AddRecentFile(const QString& path) {
    const auto settings = Settings();
    if (!settings || path.isEmpty()) return;
    QStringList files = settings->value(kRecentKey).toStringList();
    // With [a, b, c] stored, adding c gives [c, a, b].
    files.removeAll(path);
    files.prepend(path);
    StoreRecent(*settings, files);
}

void RemoveRecentFile(const QString& path) {
    const auto settings = Settings();
    if (!settings) return;
    QStringList files = settings->value(kRecentKey).toStringList();
    files.removeAll(path);
    StoreRecent(*settings, files);
}

QByteArray MainWindowPlace() {
    const auto settings = Settings();
    return settings ? settings->value(kPlaceKey).toByteArray() : QByteArray();
}

void KeepMainWindowPlace(const QByteArray& geometry) {
    if (const auto settings = Settings()) settings->setValue(kPlaceKey, geometry);
}

}  // namespace elemira
