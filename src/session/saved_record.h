#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "session/calendar_day.h"

namespace tl {

class Preferences;

// Reads the values of one record of the saved data (the level in progress, the other level, the
// daily puzzle's result) the way the game reads every saved value: a missing value, or one that
// is impossible for its shape, reads as absent.
class RecordReader {
 public:
  explicit RecordReader(const Preferences& preferences) : preferences_(preferences) {}

  // A flag: true for 1 only.
  bool Flag(std::string_view key) const;
  // A count: 0 for a missing or negative one.
  int Count(std::string_view key) const;
  // A number within [low, high], or `fallback` for a missing or out-of-range one.
  int Within(std::string_view key, int low, int high, int fallback) const;
  // A day kept as the number YYYYMMDD; nothing for a missing one or a number that is no date.
  std::optional<CalendarDay> Day(std::string_view key) const;
  // A text; nothing for a missing one or a number.
  std::optional<std::string> Text(std::string_view key) const;

 private:
  const Preferences& preferences_;
};

// Writes the values of one record of the saved data in memory, in the shapes `RecordReader`
// reads; the caller saves.
class RecordWriter {
 public:
  explicit RecordWriter(Preferences& preferences) : preferences_(preferences) {}

  // A flag as 1 or 0.
  void Flag(std::string_view key, bool value);
  // A count, a negative one as 0.
  void Count(std::string_view key, int value);
  // A number as it is.
  void Number(std::string_view key, int value);
  // A day as the number YYYYMMDD; without one the key goes.
  void Day(std::string_view key, std::optional<CalendarDay> day);
  // A text as it is.
  void Text(std::string_view key, std::string_view text);
  // A text that may be left out: an empty one removes the key.
  void TextOrNone(std::string_view key, std::string_view text);
  // Forgets every key of the record.
  void Clear(std::span<const std::string_view> keys);

 private:
  Preferences& preferences_;
};

}  // namespace tl
