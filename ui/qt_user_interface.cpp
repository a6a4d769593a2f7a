#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace elemira {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A message asked from inside a modal window (the element browser, a plot)
// must stand above that window, not only above the main window.
QWidget* DialogParent(QWidget* owner) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return owner;
}
}  // namespace

MessageAnswer QtUserInterface::Message(const std::string& text, MessageButtons buttons, const std::string& title) {
    QMessageBox box(DialogParent(owner_));
    box.setWindowTitle(Q(title));
    box.setText(Q(text));
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The questions asked Yes or No are about dropping work: Enter,
        // like Escape, keeps it.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

std::string QtUserInterface::Input(const std::string& prompt, const std::string& title, const std::string& proposed) {
    bool ok = false;
    QString answer = QInputDialog::getText(DialogParent(owner_), Q(title), Q(prompt), QLineEdit::Normal, Q(proposed), &ok);
    if (!ok) return {};
    return answer.toStdString();
}

QString QtFilterText(const FileDialogSpec& spec) {
    QStringList parts;
    for (const auto& [description, pattern] : spec.filters) {
        // Qt takes the patterns from the parentheses of the description.
        QString d = Q(description);
        if (!d.contains('(')) d += " (" + Q(pattern) + ")";
        parts << d;
    }
    return parts.join(";;");
}

std::string QtUserInterface::ChooseFile(const FileDialogSpec& spec) { return ChooseFileWithFilter(spec).path; }

ChosenFile QtUserInterface::ChooseFileWithFilter(const FileDialogSpec& spec) {
    const QString filters = QtFilterText(spec);
    const QStringList filterNames = filters.split(";;");
    QFileDialog dialog(DialogParent(owner_), Q(spec.title), Q(spec.initialDirectory), filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    if (spec.kind == FileDialogSpec::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!spec.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // The extension a name typed without one gets: the chosen filter's when
    // the filters stand for formats, else the one default.
    auto suffixOf = [&spec](int filter) {
        const bool perFilter = filter >= 0 && filter < static_cast<int>(spec.filterExtensions.size());
        QString ext = Q(perFilter ? spec.filterExtensions[static_cast<std::size_t>(filter)] : spec.defaultExtension);
        if (ext.startsWith('.')) ext.remove(0, 1);
        return ext;
    };
    dialog.setDefaultSuffix(suffixOf(0));
    if (!spec.filterExtensions.empty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filterNames, &suffixOf](const QString& f) {
            dialog.setDefaultSuffix(suffixOf(static_cast<int>(filterNames.indexOf(f))));
        });
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    return {files.first().toStdString(), static_cast<int>(filterNames.indexOf(dialog.selectedNameFilter()))};
}

void QtUserInterface::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

void QtUserInterface::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtUserInterface::RefreshMainWindow() {
    if (onRefresh) onRefresh();
    // Inside a long command (the busy pointer shows: an optimiser's trials)
    // the new texts are painted at once, so the window follows every trial;
    // the user's input waits until the command is done.
    if (busy_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserInterface::SetClipboardText(const std::string& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(Q(text));
}

void QtUserInterface::BeginEngineWait(std::function<void()> giveUp) {
    waitTerm_ = ShowWaitTerm(owner_, std::move(giveUp));
}

void QtUserInterface::EngineProgress(int done, int total) {
    if (waitTerm_) waitTerm_->SetProgress(done, total);
}

void QtUserInterface::EngineWaitText(const std::string& text) {
    if (waitTerm_) waitTerm_->SetText(Q(text));
}

void QtUserInterface::EndEngineWait() {
    if (waitTerm_) waitTerm_->Finish();
    waitTerm_ = nullptr;
}

void QtUserInterface::BeginWork(const std::string& text, std::function<void()> cancel) {
    work_ = ShowWorkWindow(owner_, Q(text), std::move(cancel));
}

void QtUserInterface::WorkProgress(int done, int total) {
    if (work_) work_->SetProgress(done, total);
}

void QtUserInterface::EndWork() {
    if (work_) work_->Finish();
    work_ = nullptr;
}

}  // namespace elemira
