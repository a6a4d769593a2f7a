// elemira-cli sensitivity DESIGN: the change of gain, F/B and input
// impedance per +1 mm of every element's length and spacing, as Calculate,
// Sensitivity shows it, with the verdict under the table. The engine is
// that of --engine (the Classic model unless told otherwise).
#include <iostream>

#include "app/sensitivity_command.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "core/element_names.h"
#include "core/number_text.h"
#include "optimise/sensitivity_texts.h"

namespace elemira::cli {
namespace {

void JsonSlopes(JsonWriter& json, const FigureSlopes& s) {
    json.BeginObject()
        .Key("gain").Number(s.gainDbPerMm)
        .Key("fb").Number(s.fbDbPerMm)
        .Key("r").Number(s.resistanceOhmPerMm)
        .Key("x").Number(s.reactanceOhmPerMm)
        .EndObject();
}

void PrintJson(const SensitivityReport& report) {
    JsonWriter json;
    json.BeginObject().Key("model").String(report.model).Key("gain_unit").String(report.gainUnit);
    json.Key("elements").BeginArray();
    for (const ElementSensitivity& row : report.table.elements) {
        json.BeginObject().Key("name").String(ElementName(row.element)).Key("length");
        JsonSlopes(json, row.length);
        json.Key("spacing");
        if (row.spacing)
            JsonSlopes(json, *row.spacing);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray().Key("verdict").String(report.verdict).EndObject();
    std::cout << json.Text() << '\n';
}

void PrintTable(const SensitivityReport& report) {
    std::cout << "Per +1 mm, " << report.model << " model at " << TrimmedNumberText(report.frequencyMHz)
              << " MHz (gain " << report.gainUnit << ", F/B dB, R and X ohms)\n";
    std::cout << PadRight("", 6) << PadRight("Length:", 36) << "Spacing:\n" << PadRight("Elem.", 6);
    for (int side = 0; side < 2; ++side)
        std::cout << PadRight("gain", 9) << PadRight("F/B", 9) << PadRight("R", 9) << PadRight("X", 9);
    std::cout << '\n';
    const auto marks = MarkedCells(report.table);
    for (size_t r = 0; r < report.table.elements.size(); ++r) {
        const ElementSensitivity& row = report.table.elements[r];
        std::cout << PadRight(ElementName(row.element), 6);
        for (int c = 0; c < kSensitivityColumns; ++c) {
            const auto v = SensitivityCell(row, c);
            const std::string text = v ? FormatMask(*v, c % 4 == 0 ? "#0.000" : "##0.00") : std::string("-");
            // The largest magnitudes of a column carry a star.
            std::cout << PadRight(text + (marks[r][c] ? "*" : ""), 9);
        }
        std::cout << '\n';
    }
    std::cout << report.verdict << '\n';
}

int RunSensitivityCommand(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    if (!LoadCliContext(args, ctx, ui)) return 1;
    const int16_t engine = ctx.options.AutoEngine;
    const SensitivityOutcome outcome = RunSensitivity(ctx, ui, engine);
    if (outcome.kind == SensitivityOutcome::Kind::Failed) {
        std::cerr << "elemira-cli: " << outcome.message << '\n';
        return 1;
    }
    if (outcome.kind == SensitivityOutcome::Kind::Stopped || ui.failed) {
        if (!ui.failed) std::cerr << "elemira-cli: the sensitivity table was not finished\n";
        return 1;
    }
    const SensitivityReport report = SensitivityReportOf(ctx, outcome.table, engine);
    if (args.Has("--json"))
        PrintJson(report);
    else
        PrintTable(report);
    return 0;
}

const CliRegistration reg{{"sensitivity",
                           "sensitivity DESIGN [--engine classic|nec2] [--json]  change of gain, F/B, R and X "
                           "per +1 mm of every length and spacing",
                           RunSensitivityCommand, WithCommonOptions({}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
