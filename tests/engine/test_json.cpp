#include "engine/json.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(JsonQuote, EscapesWhatJsonRequires) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // The explicit length of 5 keeps the embedded zero, where a plain literal would end at it.
  // Control characters without a short escape become four-digit ones, while UTF-8 bytes pass
  // through unchanged.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nbreak\ttab\r", "\"line\\nbreak\\ttab\\r\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x1f", "\"\\u001f\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonQuote(c.input), c.expected) << c.input;
}

TEST(JsonWriter, PlacesCommasInNestedValues) {
  JsonWriter json;
  json.BeginObject().Key("cells").BeginArray();
  for (int i = 0; i < 2; ++i) {
    json.BeginObject().Key("name").String("0," + std::to_string(i)).Key("index").BeginArray();
    json.Int(0).Int(i).Int(-i).EndArray().EndObject();
  }
  json.EndArray().Key("empty").BeginArray().EndArray().Key("ok").Bool(true);
  json.Key("none").Null().Key("after").BeginArray().Null().Int(1).EndArray().EndObject();
  EXPECT_EQ(json.str(),
            R"({"cells":[{"name":"0,0","index":[0,0,0]},{"name":"0,1","index":[0,1,-1]}],)"
            R"("empty":[],"ok":true,"none":null,"after":[null,1]})");
}

TEST(JsonWriter, WritesFloatsInTheirShortestExactForm) {
  JsonWriter json;
  // Negative zero must lose its sign, and 3.0 its fraction.
  json.BeginArray().Float(1.5f).Float(0.8660254f).Float(-0.0f).Float(-5.196152f).Float(3.0f);
  json.EndArray();
  EXPECT_EQ(json.str(), "[1.5,0.8660254,0,-5.196152,3]");
}

}  // namespace
}  // namespace tl
