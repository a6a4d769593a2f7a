#include "app/export_as_command.h"

#include <cmath>

#include "app/context.h"
#include "core/sweep_points.h"
#include "core/text_file_writer.h"
#include "core/user_interface.h"
#include "files/file_dialogs.h"
#include "files/maa_file.h"
#include "files/yagiuda_file.h"
#include "nec/nec_deck.h"

namespace elemira {
namespace {

// The answer of File, Save to a file that cannot be written.
constexpr const char* kNotSaved = " *** ERROR FILE NOT SAVED ";

std::optional<std::string> RangeProblem(const ExportRange& range) {
    // The FR card keeps three decimals: a start below 1 kHz would be 0 MHz.
    if (!(std::isfinite(range.fromMHz) && range.fromMHz >= 0.001f))
        return "The range must start at 0.001 MHz or above";
    return SweepRangeProblem(range.fromMHz, range.toMHz);
}

}  // namespace

ExportedText ExportDesignText(const AppContext& ctx, DesignFormat format, const std::optional<ExportRange>& range) {
    const Design& d = ctx.design;
    if (d.ElementCount < 2) return {RunResult::Fail(kInsufficientData), {}};
    if (range)
        if (auto problem = RangeProblem(*range)) return {RunResult::Fail(*problem), {}};
    switch (format) {
        case DesignFormat::Maa:
            return {RunResult::Ok(), MaaFileText(d)};
        case DesignFormat::Yagiuda: {
            std::optional<YagiudaRange> sweep;
            if (range) sweep = YagiudaRange{range->fromMHz, range->toMHz};
            return {RunResult::Ok(), YagiudaFileText(d, sweep)};
        }
        case DesignFormat::Nec: {
            NecDeckRequest request = BasicDeckRequest(ctx.options);
            if (range) {
                request.steps = kSweepSteps;
                request.fromMHz = range->fromMHz;
                request.toMHz = range->toMHz;
            }
            const NecDeckText deck = NecDeckCards(d, ctx.options, request);
            return {deck.status, deck.text};
        }
    }
    return {RunResult::Fail("Unknown format"), {}};
}

RunResult ExportDesignFile(const AppContext& ctx, DesignFormat format, const std::string& path,
                           const std::optional<ExportRange>& range) {
    const ExportedText exported = ExportDesignText(ctx, format, range);
    if (!exported.status) return exported.status;
    if (!WriteTextFile(path, exported.text)) return RunResult::Fail(kNotSaved);
    return RunResult::Ok();
}

std::optional<DesignFormat> ExportFormatOf(const std::string& path, int filter) {
    if (auto byExtension = FormatFromExtension(path)) return byExtension;
    switch (filter) {
        case 0: return DesignFormat::Maa;
        case 1: return DesignFormat::Nec;
        case 2: return DesignFormat::Yagiuda;
        default: return std::nullopt;
    }
}

bool ExportDesignAs(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData, MessageButtons::Ok, kDefaultTitle);
        return false;
    }
    const ChosenFile chosen = ExportDesignDialog(ui, DialogStartFolder(ctx.design.FilePath));
    if (chosen.path.empty()) return false;
    const std::optional<DesignFormat> format = ExportFormatOf(chosen.path, chosen.filter);
    if (!format) {
        ui.Message("Choose the format with the file type, or end the name in .maa or .nec", MessageButtons::Ok,
                   kDefaultTitle);
        return false;
    }
    // A sweep asked for in this run gives its range to the programs that sweep.
    std::optional<ExportRange> range;
    const ExportRange last{ctx.series.RangeFromMHz, ctx.series.RangeToMHz};
    if (*format != DesignFormat::Maa && !RangeProblem(last)) range = last;
    const RunResult written = ExportDesignFile(ctx, *format, chosen.path, range);
    if (!written) ui.Message(written.message, MessageButtons::Ok, kDefaultTitle);
    return static_cast<bool>(written);
}

}  // namespace elemira
