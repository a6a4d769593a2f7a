// --compare OTHER.yag of sweep, pattern and overall: the other design
// computed the same way under "compare", the design's own results as they
// are without it, both drawn in --png and --svg with the other's title in a
// legend; a file that is not there is a refusal, an empty name a usage error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/context.h"
#include "files/design_file.h"
#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/json_reader.h"
#include "support/read_file.h"

namespace elemira {
namespace {

using testing::CliRun;
using testing::JsonValue;
using testing::ParseJson;
using testing::ReadFile;

class CliCompare : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        Design a;
        SetThreeElementBeam(a);
        a.Title = "Held beam";
        a_ = (dir_ / "a.yag").string();
        ASSERT_TRUE(WriteDesignFile(a_, a));
        // The other: a longer reflector and director further out.
        Design b = a;
        b.Title = "Other beam";
        b.ElementLength[1] = 1.08f;
        b.ElementSpacing[3] = 0.95f;
        b_ = (dir_ / "b.yag").string();
        ASSERT_TRUE(WriteDesignFile(b_, b));
    }
    CliRun Run(const std::string& args) const { return testing::RunCli(args, dir_, dir_.string()); }
    JsonValue Json(const std::string& args) const {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
        const auto json = ParseJson(run.out);
        EXPECT_TRUE(json.has_value()) << run.out;
        return json.value_or(JsonValue{});
    }

    std::string a_, b_;
};

// Every member of `part` but those named in `skip`, as the JSON printed it.
std::string Without(const JsonValue& value, const std::vector<std::string>& skip) {
    std::string text;
    std::function<void(const JsonValue&)> put = [&](const JsonValue& v) {
        switch (v.kind) {
        case JsonValue::Kind::Null: text += "null"; break;
        case JsonValue::Kind::Bool: text += v.boolean ? "true" : "false"; break;
        case JsonValue::Kind::Number: text += std::to_string(v.number); break;
        case JsonValue::Kind::String: text += '"' + v.text + '"'; break;
        case JsonValue::Kind::Array:
            text += '[';
            for (const JsonValue& item : v.items) put(item), text += ',';
            text += ']';
            break;
        case JsonValue::Kind::Object:
            text += '{';
            for (const auto& [key, member] : v.members) {
                if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
                text += key + ':';
                put(member);
                text += ',';
            }
            text += '}';
            break;
        }
    };
    put(value);
    return text;
}

TEST_F(CliCompare, TheOtherDesignIsComputedTheSameWayUnderCompare) {
    const struct {
        const char* name;
        std::string args;  // after the design's name
        std::vector<std::string> designKeys;  // of the design alone, not of "compare"
    } cases[] = {
        {"sweep", " --from 140 --to 148 --json", {"model", "gain_unit"}},
        {"pattern", " --json", {"model"}},
        {"overall", " --from 140 --to 148 --line 50 --json", {"model", "gain_unit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = std::string(c.name) + " '";
        const JsonValue alone = Json(command + a_ + "'" + c.args);
        const JsonValue other = Json(command + b_ + "'" + c.args);
        const JsonValue both = Json(command + a_ + "'" + c.args + " --compare '" + b_ + "'");

        // The design's own results are what they are without --compare.
        EXPECT_EQ(Without(both, {"compare"}), Without(alone, {}));
        ASSERT_TRUE(both.Has("compare"));
        const JsonValue& compare = both["compare"];
        EXPECT_EQ(compare["file"].text, b_);
        EXPECT_EQ(compare["title"].text, "Other beam");
        // The other's results are exactly those of a run of its own.
        EXPECT_EQ(Without(compare, {"file", "title"}), Without(other, c.designKeys));
        EXPECT_NE(Without(compare, {"file", "title"}), Without(alone, c.designKeys));
    }
    // The sweep's other points hold one point per frequency of the design's.
    const JsonValue sweep = Json("sweep '" + a_ + "' --from 140 --to 148 --json --compare '" + b_ + "'");
    ASSERT_EQ(sweep["compare"]["points"].items.size(), sweep["points"].items.size());
    EXPECT_GT(sweep["points"].items.size(), 10u);
    EXPECT_EQ(sweep["compare"]["points"][0]["mhz"].Num(), 140.0);
    // Without --compare there is no key at all.
    EXPECT_FALSE(Json("sweep '" + a_ + "' --from 140 --to 148 --json").Has("compare"));
}

TEST_F(CliCompare, PicturesDrawBothDesignsWithALegend) {
    const std::string alone = (dir_ / "alone.svg").string();
    const std::string svg = (dir_ / "both.svg").string();
    const std::string png = (dir_ / "both.png").string();
    const std::string pngAlone = (dir_ / "alone.png").string();
    const std::string sweep = "sweep '" + a_ + "' --from 140 --to 148";
    ASSERT_EQ(Run(sweep + " --svg '" + alone + "' --png '" + pngAlone + "'").status, 0);
    const CliRun run = Run(sweep + " --compare '" + b_ + "' --svg '" + svg + "' --png '" + png + "' --json");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(ParseJson(run.out).has_value());

    const std::string drawn = ReadFile(svg);
    EXPECT_NE(drawn.find("Other beam"), std::string::npos);  // the other's title in the legend
    EXPECT_EQ(ReadFile(alone).find("Other beam"), std::string::npos);
    // More curves than alone: the other's gain, F/B, R and X lines.
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_GT(count(drawn, "<polyline") + count(drawn, "<path"),
              count(ReadFile(alone), "<polyline") + count(ReadFile(alone), "<path"));

    const std::string pngBytes = ReadFile(png);
    ASSERT_GT(pngBytes.size(), 8u);
    EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
    EXPECT_NE(pngBytes, ReadFile(pngAlone));
}

TEST_F(CliCompare, AMissingOrUnreadableOtherIsRefusedAndAnEmptyNameIsAUsageError) {
    const std::string junk = (dir_ / "junk.yag").string();
    std::ofstream(junk) << "not a design\n";
    const struct {
        std::string other;
        int status;
        const char* message;
    } cases[] = {
        {(dir_ / "missing.yag").string(), 1, "no design file"},
        {junk, 1, "elemira-cli: "},
        {"", 2, "elemira-cli: --compare needs the name of a design file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        const CliRun run = Run("sweep '" + a_ + "' --from 140 --to 148 --json --compare '" + c.other + "'");
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace elemira
