#pragma once
// File, Print Cut List; Edit, Copy Cut List; File, Export Cut List: the
// design's cut list in the user's unit. Each asks for the boom overhang and
// the driven element's feed gap (the last answers proposed), takes the boom
// correction in force, and prints, copies or writes the list.

#include <optional>
#include <string>

#include "app/context.h"
#include "core/user_interface.h"
#include "reports/print_layout.h"
#include "tools/cut_list.h"

namespace elemira {

inline constexpr const char* kCutListTitle = "Cut List";

// The request for the design as it stands: the context's unit, the boom
// correction in force (the rule named as the main window names it), the
// remembered overhang and gap.
CutListRequest DesignCutListRequest(const AppContext& ctx);

// Refuses a design of fewer than two elements ("Insufficient Data"), asks
// for the overhang and the gap in the context's unit and makes the list.
// Nothing after a cancelled prompt (an empty answer) or a refused list (its
// reason shown); the answers are remembered for the next time once the list
// is made.
std::optional<CutList> AskCutList(AppContext& ctx, UserInterface& ui);

// Edit, Copy Cut List: the list as text on the clipboard.
void CopyCutList(AppContext& ctx, UserInterface& ui);

// File, Export Cut List: the list as a CSV file chosen with the CSV dialog;
// true when it was written (a failure is told).
bool ExportCutListCsv(AppContext& ctx, UserInterface& ui);

// The list laid out for the printer (one text per line, fixed pitch), or
// nothing (a cancelled prompt, or a refusal told).
std::optional<PrintedReport> CutListToPrint(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
