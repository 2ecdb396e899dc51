/*
 * Keeps the daily puzzle's result and streak. DailyPlayed and DailyWon take a record by value and
 * return the updated one, while reading and writing go through the preferences separately. The
 * stored streak is not reset when a day is missed; CurrentStreak works that out for the day asked
 * about.
 */
#include "session/daily_record.h"

#include <algorithm>
#include <array>

#include "engine/preferences.h"
#include "session/saved_record.h"

namespace tl {
namespace {

bool Follows(std::optional<CalendarDay> earlier, CalendarDay later) {
  return earlier && earlier->days + 1 == later.days;
}

}  // namespace

std::span<const std::string_view> DailyRecordKeys() {
  // Static, so the returned span stays valid after the call.
  static constexpr std::array kKeys = {kDailyDateKey,   kDailyWonKey,     kDailyMovesKey,
                                       kDailyStreakKey, kDailyLastWonKey, kDailyBestStreakKey};
  return kKeys;
}

DailyRecord ReadDailyRecord(const Preferences& preferences) {
  const RecordReader saved(preferences);
  DailyRecord record;
  record.day = saved.Day(kDailyDateKey);
  // The win and the moves belong to a day, so without one they keep their defaults.
  if (record.day) {
    record.won = saved.Flag(kDailyWonKey);
    record.moves = saved.Count(kDailyMovesKey);
  }
  record.lastWon = saved.Day(kDailyLastWonKey);
  if (record.lastWon) record.streak = saved.Count(kDailyStreakKey);
  // The best run is never read as shorter than the current one: a saved best of 2 with a streak of
  // 5 reads as 5.
  record.bestStreak = std::max(saved.Count(kDailyBestStreakKey), record.streak);
  return record;
}

void WriteDailyRecord(Preferences& preferences, const DailyRecord& record) {
  RecordWriter saving(preferences);
  saving.Day(kDailyDateKey, record.day);
  saving.Flag(kDailyWonKey, record.won);
  saving.Count(kDailyMovesKey, record.moves);
  saving.Day(kDailyLastWonKey, record.lastWon);
  saving.Count(kDailyStreakKey, record.streak);
  saving.Count(kDailyBestStreakKey, record.bestStreak);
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
  // Another win on the same day can only lower the moves; the streak was counted at the first.
  if (record.day == today && record.won) {
    record.moves = std::min(record.moves, moves);
    return record;
  }
  record.day = today;
  record.won = true;
  record.moves = moves;
  // Keeps a day from counting twice when another day was played in between and the date then went
  // back. Otherwise, with a last win on day 100 and a streak of 3, a win on day 101 gives 4 and
  // one on day 102 gives 1.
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
