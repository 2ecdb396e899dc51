#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rules/level.h"

namespace tl {

// A series of levels the game can offer, each addressed by its place in the series.
class LevelSource {
 public:
  virtual ~LevelSource() = default;
  // How many levels the series holds, or nothing for one without end.
  virtual std::optional<int> Count() const = 0;
  // The level at `place` (0 first); `place` is below `Count()` when there is a count.
  virtual rules::Level LevelAt(int place) const = 0;
};

// The 50 designed levels: the campaign.
class StoredLevels : public LevelSource {
 public:
  std::optional<int> Count() const override;
  rules::Level LevelAt(int place) const override;
};

// Generated levels one after another at one difficulty: place n is made from seed
// `firstSeed` + n, so the series is the same for every player who starts from the same seed.
class GeneratedLevels : public LevelSource {
 public:
  GeneratedLevels(rules::Difficulty difficulty, uint64_t firstSeed);
  std::optional<int> Count() const override;
  rules::Level LevelAt(int place) const override;

  // The seed of the level at `place`.
  uint64_t SeedAt(int place) const;

 private:
  rules::Difficulty difficulty_;
  uint64_t firstSeed_;
};

// The seed of a calendar day's puzzle: the date written as the number YYYYMMDD.
uint64_t DailySeed(int year, int month, int day);

// The day's puzzle, the same for every player: the level generated at normal difficulty from the
// day's seed, with origin `Daily` and the day as "YYYY-MM-DD".
rules::Level DailyLevel(int year, int month, int day);

}  // namespace tl
