#include "ui/print_through_temporary.h"

#include <QPrinter>

#include "core/text_file_writer.h"

namespace elemira {

bool PrintThroughTemporary(QPrinter& printer, const std::function<bool(QPrinter&)>& paint) {
    const QString target = printer.outputFileName();
    if (target.isEmpty()) return paint(printer);
    auto file = CreateTemporaryBeside(target.toStdString());
    if (!file) return false;
    printer.setOutputFileName(QString::fromStdString(file->temporary));
    // Qt opens the file by its name; our descriptor only keeps the name ours
    // until the pages are done.
    const bool painted = paint(printer);
    printer.setOutputFileName(target);
    if (!painted) {
        DiscardTemporary(*file);
        return false;
    }
    return CommitTemporary(*file);
}

}  // namespace elemira
