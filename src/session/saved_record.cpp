/*
 * Maps flags, counts, days and texts onto the integers and strings of a preferences store, one key
 * per call. The readers turn a missing or unusable value into a default or nothing, so their
 * callers need no checks of their own. Neither class keeps a value: each call goes straight to the
 * referenced store, which must outlive the reader or writer.
 */
#include "session/saved_record.h"

#include <algorithm>

#include "engine/preferences.h"

namespace tl {

bool RecordReader::Flag(std::string_view key) const {
  return preferences_.GetInt(key, 0) == 1;
}

int RecordReader::Count(std::string_view key) const {
  return std::max(preferences_.GetInt(key, 0), 0);
}

int RecordReader::Within(std::string_view key, int low, int high, int fallback) const {
  const std::optional<int> value = preferences_.GetInt(key);
  // Both bounds are included, and a value outside them gives `fallback`, not the nearer bound:
  // with 0 to 100 and a fallback of 50, a stored 130 reads as 50.
  return value && *value >= low && *value <= high ? *value : fallback;
}

std::optional<CalendarDay> RecordReader::Day(std::string_view key) const {
  const std::optional<int> number = preferences_.GetInt(key);
  return number ? DayFromNumber(*number) : std::nullopt;
}

std::optional<std::string> RecordReader::Text(std::string_view key) const {
  return preferences_.GetString(key);
}

void RecordWriter::Flag(std::string_view key, bool value) {
  preferences_.SetInt(key, value ? 1 : 0);
}

void RecordWriter::Count(std::string_view key, int value) {
  preferences_.SetInt(key, std::max(value, 0));
}

void RecordWriter::Number(std::string_view key, int value) {
  preferences_.SetInt(key, value);
}

void RecordWriter::Day(std::string_view key, std::optional<CalendarDay> day) {
  if (day)
    preferences_.SetInt(key, DateNumber(*day));
  else
    preferences_.Remove(key);
}

void RecordWriter::Text(std::string_view key, std::string_view text) {
  preferences_.SetString(key, text);
}

void RecordWriter::TextOrNone(std::string_view key, std::string_view text) {
  // Unlike `Text`, which stores an empty text under its key.
  if (text.empty())
    preferences_.Remove(key);
  else
    preferences_.SetString(key, text);
}

void RecordWriter::Clear(std::span<const std::string_view> keys) {
  for (std::string_view key : keys) preferences_.Remove(key);
}

}  // namespace tl
