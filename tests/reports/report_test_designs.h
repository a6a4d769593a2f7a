#pragma once
// Designs shared by the report tests: a three-element 2 m beam as the
// program holds it right after it was built by hand (never saved, no
// results, no boom, no match), and the fixed time stamped on the reports.

#include "core/design.h"
#include "reports/report_lines.h"

namespace elemira::testing_reports {

inline Design ThreeElementBeam() {
    Design d;
    d.ElementCount = 3;
    d.ElementLength = {1.0f, 1.02f, 0.98f, 0.94f};
    d.ElementSpacing = {0.0f, 0.0f, 0.4f, 0.85f};
    d.ElementDiameter = {0.005f, 0.012f, 0.012f, 0.01f};
    d.FrequencyMHz = 144.3f;
    d.Title = "NONE";
    d.Source = "NONE";
    d.Comments = "NONE";
    d.LastSaved = "NEVER";
    d.FilePath = "NONE";
    d.BoomCorrectionFactor = 1.0f;
    d.ResultModel = "NONE";
    d.ResultEfficiency = 100.0f;
    return d;
}

inline const ReportStamp kStamp{"03-07-2026", "14:05:09"};

}  // namespace elemira::testing_reports
