#pragma once
// The desktop program's own memory between runs, beside the options file:
// the recent files and the main window's place on the screen. Kept with
// QSettings under the application's organisation and name, which the
// program sets at start; a program that sets none (the tests, unless they
// give one and a folder for it) keeps nothing, so no run of the tests reads
// or changes what the user's program remembers.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace elemira {

// The last files opened or saved, most recent first, at most kMaxRecentFiles.
inline constexpr int kMaxRecentFiles = 8;
QStringList RecentFiles();
// path goes to the top of the list (once; the oldest falls off).
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// The main window's saved geometry (QWidget::saveGeometry), empty when none.
QByteArray MainWindowPlace();
void KeepMainWindowPlace(const QByteArray& geometry);

}  // namespace elemira
