#include "files/json_writer.h"
#include "files/text_encoding.h"

#include <gtest/gtest.h>

#include <limits>

namespace elemira {
namespace {

TEST(JsonWriter, NestingAndCommas) {
    JsonWriter json;
    json.BeginObject()
        .Key("a").Integer(1)
        .Key("list").BeginArray().Number(0.5).BeginObject().Key("x").Bool(true).EndObject().Null().EndArray()
        .Key("empty").BeginArray().EndArray()
        .Key("o").BeginObject().EndObject()
        .EndObject();
    EXPECT_EQ(json.Text(), R"({"a":1,"list":[0.5,{"x":true},null],"empty":[],"o":{}})");
}

TEST(JsonWriter, EscapesStrings) {
    EXPECT_EQ(JsonWriter::Quoted("plain"), "\"plain\"");
    EXPECT_EQ(JsonWriter::Quoted("a \"b\" \\ c"), R"("a \"b\" \\ c")");
    EXPECT_EQ(JsonWriter::Quoted("line\r\nnext\ttab"), R"("line\r\nnext\ttab")");
    EXPECT_EQ(JsonWriter::Quoted(std::string("nul\0bell\x07", 9)), R"("nul\u0000bell\u0007")");
}

TEST(JsonWriter, NumbersAreShortestAndNeverNaN) {
    JsonWriter json;
    json.BeginArray()
        .Number(0.48f)
        .Number(299.7925f)
        .Number(5.8E7)
        .Number(-4.5f)
        .Number(1E-05f)
        .Number(std::numeric_limits<double>::quiet_NaN())
        .Number(std::numeric_limits<float>::infinity())
        .Number(-std::numeric_limits<double>::infinity())
        .EndArray();
    EXPECT_EQ(json.Text(), "[0.48,299.7925,5.8e+07,-4.5,1e-05,null,null,null]");
}

}  // namespace
// A title saved by an older program in Windows-1252 ("Antenne f\xfcr 2 m",
// "\x80 99") becomes UTF-8 in JSON; valid UTF-8 passes unchanged; and
// bytes that are neither never reach the output as they are.
TEST(JsonWriter, TextsThatAreNotUtf8AreReadAsWindows1252) {
    const struct {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"Antenne f\xfcr 2 m", "\"Antenne f\xc3\xbcr 2 m\""},
        {"\x80 99, \x93quoted\x94", "\"\xe2\x82\xac 99, \xe2\x80\x9cquoted\xe2\x80\x9d\""},
        {"f\xc3\xbcr", "\"f\xc3\xbcr\""},                      // already UTF-8
        {"\xe2\x82\xac", "\"\xe2\x82\xac\""},                 // the euro sign in UTF-8
        {"\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},                  // an overlong "/" is not UTF-8
        {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xe2\x82\xac\""},  // a surrogate is not UTF-8
        {"cut \xe2\x82", "\"cut \xc3\xa2\xe2\x80\x9a\""},      // a sequence cut short
        {"\x81", "\"\xc2\x81\""},                              // left open in Windows-1252
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        JsonWriter json;
        json.String(c.bytes);
        EXPECT_EQ(json.Text(), c.json);
        EXPECT_TRUE(IsValidUtf8(json.Text()));
    }
}

}  // namespace elemira
