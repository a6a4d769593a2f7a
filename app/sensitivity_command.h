#pragma once
// Calculate, Sensitivity: which dimensions of the beam must be cut to the
// millimetre. Every element's length and spacing is moved by +/-1 mm on a
// copy of the design (optimise/sensitivity.h) with the engine that
// Options::AutoEngine names; the design, its results and the engine's
// working state stay exactly as they were. The table goes to a
// SensitivityPresenter: the desktop program's table window, the
// command-line tool's printout, or a test's recorder.

#include <string>

#include "app/context.h"
#include "core/run_result.h"
#include "core/user_interface.h"
#include "optimise/sensitivity.h"

namespace elemira {

struct SensitivityReport {
    SensitivityTable table;
    std::string model;     // "Classic" or "Nec 2"
    std::string gainUnit;  // "dBd" or "dBi"
    float frequencyMHz = 0.0f;
    std::string title;    // the design's title
    std::string verdict;  // the line under the table
};

class SensitivityPresenter {
public:
    virtual ~SensitivityPresenter() = default;
    // Shows the table; returns when the user is done with it.
    virtual void ShowSensitivity(const SensitivityReport& report) = 0;
};

// The table by engine 0 (Classic) or 1 (NEC-2). A NEC-2 series shows one
// wait window with its progress ("run 3 of 23") and Give Up when the
// options ask for the window; Give Up ends it Stopped. Shows no message:
// a failure comes back with its text.
SensitivityOutcome RunSensitivity(AppContext& ctx, UserInterface& ui, int16_t engine);

// The report of a finished table, with its verdict.
SensitivityReport SensitivityReportOf(const AppContext& ctx, const SensitivityTable& table, int16_t engine);

// The menu command: refused during an engine run and below two elements
// ("Insufficient Data"); a failure is shown, Give Up ends it quietly;
// otherwise the table is presented. True when it was.
bool CalculateSensitivity(AppContext& ctx, UserInterface& ui, SensitivityPresenter& presenter);

// Copy: the table as tab-separated text on the clipboard.
void CopySensitivityTable(UserInterface& ui, const SensitivityTable& table);

// Export: asks for a CSV file and writes the table there (through a
// temporary file). A cancelled dialog does nothing; a file that cannot be
// written is told.
bool ExportSensitivityTable(UserInterface& ui, const SensitivityTable& table, const std::string& startFolder);

// Writes the CSV form to path.
RunResult WriteSensitivityCsv(const SensitivityTable& table, const std::string& path);

}  // namespace elemira
