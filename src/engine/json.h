#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Writes compact JSON text, placing the commas itself. Strings are escaped; floats are written in
// their shortest form that reads back to the same value.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the current object.
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view value);
  JsonWriter& Int(int64_t value);
  JsonWriter& Float(float value);
  JsonWriter& Bool(bool value);
  // The value `null`, for a member that has none.
  JsonWriter& Null();
  // An already formed JSON value (such as another writer's text), written as it stands.
  JsonWriter& Raw(std::string_view json);
  // The text written so far.
  const std::string& str() const { return out_; }

 private:
  void BeforeValue();
  std::string out_;
  // One entry per open object or array: whether it already holds a member.
  std::vector<bool> hasMember_;
  bool afterKey_ = false;
};

// `value` in its shortest decimal form that reads back to the same float ("1.5", "-0.8660254");
// "0" for both zeros, "null" for values that are not finite.
std::string FormatFloat(float value);

// `value` as a quoted JSON string: quotes, backslashes and control characters escaped, other bytes
// (UTF-8 included) as they are.
std::string JsonQuote(std::string_view value);

}  // namespace tl
