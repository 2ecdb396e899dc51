/*
 * Offers levels by place from two kinds of series, and a puzzle by calendar day. Stored levels
 * come from the level table, while the endless and daily ones come from the generator, each with a
 * seed computed from its place or date.
 */
#include "session/level_source.h"

#include <cstdio>

#include "rules/level_generator.h"
#include "session/level_table.h"

namespace tl {

std::optional<int> StoredLevels::Count() const {
  return kLevelCount;
}

rules::Level StoredLevels::LevelAt(int place) const {
  return StoredLevel(place);
}

GeneratedLevels::GeneratedLevels(rules::Difficulty difficulty, uint64_t firstSeed)
    : difficulty_(difficulty), firstSeed_(firstSeed) {}

std::optional<int> GeneratedLevels::Count() const {
  return std::nullopt;
}

uint64_t GeneratedLevels::SeedAt(int place) const {
  // Unsigned addition, so a series that starts near the largest seed wraps round to 0.
  return firstSeed_ + static_cast<uint64_t>(place);
}

rules::Level GeneratedLevels::LevelAt(int place) const {
  rules::Level level = rules::GenerateLevel(SeedAt(place), difficulty_).level;
  // Replaces the generator's title and counts from one: place 0 is "Endless 1".
  level.title = "Endless " + std::to_string(place + 1) + " (" +
                std::string(rules::DifficultyName(difficulty_)) + ")";
  return level;
}

uint64_t DailySeed(int year, int month, int day) {
  // Year 2000, month 1, day 2 gives 20000000 + 100 + 2 = 20000102. Two digits each for month and
  // day keep the seeds of different dates apart.
  return static_cast<uint64_t>(year) * 10000u + static_cast<uint64_t>(month) * 100u +
         static_cast<uint64_t>(day);
}

rules::Level DailyLevel(int year, int month, int day) {
  rules::Level level =
      rules::GenerateLevel(DailySeed(year, month, day), rules::Difficulty::Normal).level;
  // "YYYY-MM-DD" takes 10 characters and the terminator; snprintf cuts off anything longer than
  // the buffer.
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  level.origin.kind = rules::LevelOrigin::Kind::Daily;
  level.origin.day = date;
  level.title = std::string("Daily puzzle ") + date;
  return level;
}

}  // namespace tl
