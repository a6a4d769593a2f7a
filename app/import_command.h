#pragma once
// File, Import: a design made by another program (a MMANA-GAL file, a NEC-2
// deck, a yagiuda input file) becomes the design held, as a new design: no
// file of its own, unsaved, its source the format and the file it came from.
// A file refused leaves the held design as it was.

#include <optional>
#include <string>

#include "files/design_formats.h"

namespace elemira {

struct AppContext;
class UserInterface;

// The imported design in place of the held one: the elements, frequency,
// title and comments read; Source "<format> <file name>"; no file, "NEVER"
// saved, unsaved; no results, no match, no boom correction (the lengths
// read are the metal's). Nothing is asked: the caller has done that.
void AdoptImportedDesign(AppContext& ctx, const ImportedFile& imported, const std::string& path);

// The message for a refused import: "Cannot import beam.maa: line 7: ...".
std::string ImportRefusalText(const std::string& path, const ImportRefusal& refusal);

// File, Import: asks before discarding unsaved changes (MayReplaceDesign),
// then shows the import dialog until a file is imported or the user
// cancels; a refused file is said and the dialog comes back. What the file
// held that the design does not keep is said after the import.
void ImportDesign(AppContext& ctx, UserInterface& ui);

// A file dropped on the main window: asks before discarding unsaved
// changes, reads it in the format its extension or content says, and says
// why when it is refused. True when it became the held design.
bool ImportDroppedFile(AppContext& ctx, UserInterface& ui, const std::string& path);

}  // namespace elemira
