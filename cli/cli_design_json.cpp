#include "cli/cli_design_json.h"

namespace elemira::cli {

void WriteDesignJson(JsonWriter& json, const Design& d) {
    json.BeginObject()
        .Key("title").String(d.Title)
        .Key("source").String(d.Source)
        .Key("comments").String(d.Comments)
        .Key("last_saved").String(d.LastSaved)
        .Key("frequency_mhz").Number(d.FrequencyMHz)
        .Key("elements").BeginArray();
    for (int i = 1; i <= d.ElementCount; ++i)
        json.BeginObject()
            .Key("length").Number(d.ElementLength[i])
            .Key("spacing").Number(d.ElementSpacing[i])
            .Key("diameter").Number(d.ElementDiameter[i])
            .EndObject();
    json.EndArray()
        .Key("gain").Number(d.ResultGain)
        .Key("fb").Number(d.ResultFB)
        .Key("zin_r").Number(d.ResultZinR)
        .Key("zin_x").Number(d.ResultZinX)
        .EndObject();
}

}  // namespace elemira::cli
