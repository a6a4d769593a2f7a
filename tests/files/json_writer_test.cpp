#include "files/json_writer.h"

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
}  // namespace elemira
