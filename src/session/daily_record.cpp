#include "session/daily_record.h"

#include <algorithm>
#include <array>

#include "engine/preferences.h"

namespace tl {
namespace {

std::optional<CalendarDay> ReadDay(const Preferences& preferences, std::string_view key) {
  const std::optional<int> number = preferences.GetInt(key);
  return number ? DayFromNumber(*number) : std::nullopt;
}

int ReadCount(const Preferences& preferences, std::string_view key) {
  return std::max(preferences.GetInt(key, 0), 0);
}

void WriteDay(Preferences& preferences, std::string_view key, std::optional<CalendarDay> day) {
  if (day)
    preferences.SetInt(key, DateNumber(*day));
  else
    preferences.Remove(key);
}

bool Follows(std::optional<CalendarDay> earlier, CalendarDay later) {
  return earlier && earlier->days + 1 == later.days;
}

}  // namespace

std::span<const std::string_view> DailyRecordKeys() {
  static constexpr std::array kKeys = {kDailyDateKey,   kDailyWonKey,     kDailyMovesKey,
                                       kDailyStreakKey, kDailyLastWonKey, kDailyBestStreakKey};
  return kKeys;
}

DailyRecord ReadDailyRecord(const Preferences& preferences) {
  DailyRecord record;
  record.day = ReadDay(preferences, kDailyDateKey);
  if (record.day) {
    record.won = preferences.GetInt(kDailyWonKey, 0) == 1;
    record.moves = ReadCount(preferences, kDailyMovesKey);
  }
  record.lastWon = ReadDay(preferences, kDailyLastWonKey);
  if (record.lastWon) record.streak = ReadCount(preferences, kDailyStreakKey);
  record.bestStreak = std::max(ReadCount(preferences, kDailyBestStreakKey), record.streak);
  return record;
}

void WriteDailyRecord(Preferences& preferences, const DailyRecord& record) {
  WriteDay(preferences, kDailyDateKey, record.day);
  preferences.SetInt(kDailyWonKey, record.won ? 1 : 0);
  preferences.SetInt(kDailyMovesKey, std::max(record.moves, 0));
  WriteDay(preferences, kDailyLastWonKey, record.lastWon);
  preferences.SetInt(kDailyStreakKey, std::max(record.streak, 0));
  preferences.SetInt(kDailyBestStreakKey, std::max(record.bestStreak, 0));
}

DailyRecord DailyPlayed(DailyRecord record, CalendarDay today, int moves) {
  if (record.day == today && record.won) return record;
  record.day = today;
  record.won = false;
  record.moves = std::max(moves, 0);
  return record;
}

DailyRecord DailyWon(DailyRecord record, CalendarDay today, int moves) {
  moves = std::max(moves, 0);
  if (record.day == today && record.won) {
    record.moves = std::min(record.moves, moves);
    return record;
  }
  record.day = today;
  record.won = true;
  record.moves = moves;
  if (record.lastWon != today) {
    record.streak = Follows(record.lastWon, today) ? record.streak + 1 : 1;
    record.lastWon = today;
  }
  record.bestStreak = std::max(record.bestStreak, record.streak);
  return record;
}

int CurrentStreak(const DailyRecord& record, CalendarDay today) {
  if (!record.lastWon) return 0;
  return record.lastWon == today || Follows(record.lastWon, today) ? record.streak : 0;
}

bool WonToday(const DailyRecord& record, CalendarDay today) {
  return record.day == today && record.won;
}

}  // namespace tl
