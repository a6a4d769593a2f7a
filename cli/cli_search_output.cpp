#include "cli/cli_search_output.h"

#include <iostream>

#include "app/main_window_texts.h"
#include "app/search_trials.h"
#include "core/number_text.h"
#include "files/design_file.h"
#include "files/json_writer.h"

namespace elemira::cli {

namespace {

void OptionalNumber(JsonWriter& json, const std::optional<float>& value) {
    if (value)
        json.Number(*value);
    else
        json.Null();
}

}  // namespace

std::string SearchRecordJson(const SearchRecord& record, const Design& design, const std::optional<std::string>& file) {
    JsonWriter json;
    json.BeginObject().Key("initial");
    OptionalNumber(json, record.initialValue);
    json.Key("final");
    OptionalNumber(json, record.finalValue);
    json.Key("final_x").Number(record.finalX)
        .Key("trials").Integer(record.trials)
        .Key("downward_steps").Integer(record.downwardSteps)
        .Key("upward_steps").Integer(record.upwardSteps)
        .Key("end").String(SearchEndText(record.end))
        .Key("gain").Number(design.ResultGain)
        .Key("fb").Number(design.ResultFB)
        .Key("zin_r").Number(design.ResultZinR)
        .Key("zin_x").Number(design.ResultZinX);
    if (file) json.Key("file").String(*file);
    json.EndObject();
    return json.Text();
}

std::string SearchRecordText(const SearchRecord& record, const AppContext& ctx) {
    std::string text = "Trials " + TrimmedNumberText(record.trials) + ", steps down " +
                       TrimmedNumberText(record.downwardSteps) + ", steps up " +
                       TrimmedNumberText(record.upwardSteps) + ", ended by " + SearchEndText(record.end) + "\n";
    MainWindowTexts texts;
    BuildMainWindowTexts(ctx, texts);
    for (const std::string& line : {texts.gain, texts.fb, texts.zin, texts.engine, texts.reliability})
        if (!line.empty()) text += line + "\n";
    return text;
}

bool SearchReachedItsEnd(const SearchRecord& record) {
    return record.end == SearchEnd::ParabolicFinish && record.finalValue.has_value();
}

int SearchEndedEarly(const std::string& command, const SearchRecord& record,
                     const std::optional<std::string>& written) {
    const std::string prefix = "elemira-cli " + command + ": ";
    if (!record.finalValue)
        std::cerr << prefix << "the design the search ended on could not be calculated.\n";
    else
        std::cerr << prefix << EarlyEndNote(record.end) << '\n';
    if (written) {
        const char* which = record.finalValue ? "the best design found" : "the design the search ended on";
        std::cerr << prefix << which << " was written to '" << *written << "'.\n";
    }
    return 1;
}

bool WriteOutputDesign(const std::string& path, AppContext& ctx) {
    Design saved = ctx.design;
    saved.LastSaved = TodayText();
    if (!WriteDesignFile(path, saved)) {
        std::cerr << "elemira-cli: cannot write the design to '" << path << "'\n";
        return false;
    }
    return true;
}

}  // namespace elemira::cli
