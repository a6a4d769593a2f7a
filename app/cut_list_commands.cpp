/*
 * Builds the design's cut list from the boom correction in force and two lengths asked of the
 * user, then copies, writes or prints it. Each of the three commands goes through AskCutList. That
 * function starts from DesignCutListRequest, asks the overhang and then the gap, and makes the
 * list. The answers are stored in the context only after the list is made, so a cancel or a
 * refusal keeps the earlier proposals.
 */
#include "app/cut_list_commands.h"

#include "core/text_file_writer.h"
#include "files/file_dialogs.h"
#include "tools/cut_list_text.h"

namespace elemira {

namespace {

// One length asked in the context's unit, the last answer proposed.
std::optional<float> AskLength(UserInterface& ui, const std::string& what, LengthUnit unit, float proposedM) {
    const std::string prompt = what + " (" + UnitSymbol(unit) + ") : ";
    std::string proposed = LengthEditText(proposedM, unit);
    // The edit text may be padded with leading spaces, which are stripped so the proposal starts
    // with its digits.
    proposed.erase(0, proposed.find_first_not_of(' '));
    const std::string answer = ui.Input(prompt, kCutListTitle, proposed);
    // An empty answer is a cancel; any other answer is read in the asked unit by LeadingLength.
    if (answer.empty()) return std::nullopt;
    return static_cast<float>(LeadingLength(answer, unit));
}

}  // namespace

CutListRequest DesignCutListRequest(const AppContext& ctx) {
    CutListRequest request;
    request.unit = ctx.Units;
    const Design& d = ctx.design;
    // A diameter of 0 means no boom, so the request keeps its own boom values.
    if (d.BoomDiameter != 0.0f) {
        request.boomDiameterM = d.BoomDiameter;
        // Factor times diameter: a factor of 0.5 on a 0.02 m boom gives 0.01 m.
        request.boomCorrectionM = d.BoomCorrectionFactor * d.BoomDiameter;
        // Method 1 is named GE3SEK/DL6WU; every other stored value is named NBS.
        request.boomMethod = ctx.options.BoomCorrectionMethod == 1 ? "GE3SEK/DL6WU" : "NBS";
    }
    request.overhangM = ctx.CutListOverhangM;
    request.feedGapM = ctx.CutListFeedGapM;
    return request;
}

std::optional<CutList> AskCutList(AppContext& ctx, UserInterface& ui) {
    if (ctx.design.ElementCount < 2) {
        ui.Message(kInsufficientData);
        return std::nullopt;
    }
    CutListRequest request = DesignCutListRequest(ctx);
    const auto overhang = AskLength(ui, "Boom overhang beyond the end elements", request.unit, request.overhangM);
    if (!overhang) return std::nullopt;
    const auto gap = AskLength(ui, "Feed gap between the driven element's halves", request.unit, request.feedGapM);
    if (!gap) return std::nullopt;
    request.overhangM = *overhang;
    request.feedGapM = *gap;
    CutList list = MakeCutList(ctx.design, request);
    // A refused list returns before the answers are remembered.
    if (!list.status) {
        ui.Message(list.status.message);
        return std::nullopt;
    }
    ctx.CutListOverhangM = *overhang;
    ctx.CutListFeedGapM = *gap;
    return list;
}

void CopyCutList(AppContext& ctx, UserInterface& ui) {
    const auto list = AskCutList(ctx, ui);
    if (!list) return;
    ui.SetClipboardText(CutListText(*list, ctx.design.Title, ctx.design.FrequencyMHz));
}

bool ExportCutListCsv(AppContext& ctx, UserInterface& ui) {
    const auto list = AskCutList(ctx, ui);
    if (!list) return false;
    const std::string path = SaveCsvDialog(ui, DialogStartFolder(ctx.design.FilePath));
    // An empty path is a cancelled dialog: false, with no message.
    if (path.empty()) return false;
    if (!WriteTextFile(path, CutListCsv(*list, ctx.design.Title))) {
        ui.Message("The file " + path + " could not be written");
        return false;
    }
    return true;
}

std::optional<PrintedReport> CutListToPrint(AppContext& ctx, UserInterface& ui) {
    const auto list = AskCutList(ctx, ui);
    if (!list) return std::nullopt;
    PrintedReport report;
    report.ok = true;
    for (const std::string& line : CutListLines(*list, ctx.design.Title, ctx.design.FrequencyMHz))
        report.lines.push_back({PlacedText{1, line}});
    return report;
}

}  // namespace elemira
