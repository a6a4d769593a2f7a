#pragma once
// Printing to a file (the print dialog's "Print to File", a PDF) goes the
// way every other file of the program does: the pages are drawn into a
// temporary file beside the chosen one, which replaces it only once every
// page is drawn. A failure half-way leaves an old file of that name whole.
// Printing to a printer is drawn directly.

#include <functional>

class QPrinter;

namespace elemira {

// Calls paint(printer) with the printer's output moved to a temporary file
// when it prints to a file; returns what paint returned, and false when the
// file could not be written.
bool PrintThroughTemporary(QPrinter& printer, const std::function<bool(QPrinter&)>& paint);

}  // namespace elemira
