#pragma once
// --compare OTHER.yag of the plotting subcommands (pattern, sweep, overall):
// the other design is computed the same way as the design, over the same
// range, with the same options and network, when the plot is shown; its
// results go into the JSON under "compare" and its curves into --png and
// --svg beside the design's, with a legend.

#include <optional>
#include <string>

#include "app/compare_design.h"
#include "app/plot_commands.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"

namespace elemira::cli {

struct CliComparison {
    std::optional<Design> other;  // none without --compare
    std::optional<ComparedRun> run;
    bool Failed() const { return other && !(run && run->ok); }
};

// Reads the file of --compare. False, with a message on stderr, when it is
// given and cannot be read as a design (a refusal: exit 1); an empty name
// is a usage error, reported by UsableCompareFlag first.
bool LoadComparison(const CliArgs& args, CliComparison& comparison);
// False, after a message on stderr, when --compare is given an empty name.
bool UsableCompareFlag(const CliArgs& args);

// Has the presenter compute the other design when the plot is shown and
// draw it beside the design's curves.
void CompareWhenShown(ImagePlotPresenter& plots, CliComparison& comparison, UserInterface& ui);

// "compare": {"file", "title", then what write puts in for its results}.
template <class WriteResults>
void JsonComparison(JsonWriter& json, const CliComparison& comparison, WriteResults write) {
    if (!comparison.run) return;
    json.Key("compare").BeginObject();
    json.Key("file").String(comparison.run->design.FilePath).Key("title").String(comparison.run->design.Title);
    write(json, comparison.run->series, comparison.run->design);
    json.EndObject();
}

}  // namespace elemira::cli
