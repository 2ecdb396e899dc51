#include "session/other_level.h"
#include "engine/languages.h"
#include "engine/translation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "engine/preferences.h"
#include "rules/level_code.h"
#include "session/level_table.h"
#include "session/move_text.h"
#include "session/saved_record.h"

namespace tl {
namespace {

constexpr int kDifficultyCount = 4;
// The other level's own keys, forgotten together, and the endless run's, which outlive it.
constexpr std::array kLevelKeys = {kOtherCodeKey, kOtherOriginKey, kOtherMovesKey,
                                   kOtherTutorialClosedKey, kOtherWinKey};
constexpr std::array kEndlessKeys = {kEndlessDifficultyKey, kEndlessRunKeys[0], kEndlessRunKeys[1],
                                     kEndlessRunKeys[2],    kEndlessRunKeys[3], kEndlessLevelKey};
constexpr std::string_view kEndlessWord = "endless ";
constexpr std::string_view kDailyWord = "daily ";

// The whole text must be a number: "12x" and empty text give nothing. A minus sign is accepted, so
// callers check the range themselves.
std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string_view RunKey(rules::Difficulty difficulty) {
  return kEndlessRunKeys.at(static_cast<size_t>(difficulty));
}

// Moves an older save's one count to the key of its difficulty's run, before the difficulty it
// belongs to changes.
void CarryOlderEndlessCount(Preferences& preferences) {
  if (!preferences.HasKey(kEndlessLevelKey)) return;
  const rules::Difficulty difficulty = ReadEndlessDifficulty(preferences);
  const int count = ReadEndlessLevel(preferences, difficulty);
  preferences.Remove(kEndlessLevelKey);
  RecordWriter(preferences).Count(RunKey(difficulty), count);
}

}  // namespace

std::span<const std::string_view> OtherLevelKeys() {
  // Built once, on the first call, and kept for the program's life, so the returned span stays
  // valid.
  static const std::vector<std::string_view> kKeys = [] {
    std::vector<std::string_view> keys(kLevelKeys.begin(), kLevelKeys.end());
    keys.insert(keys.end(), kEndlessKeys.begin(), kEndlessKeys.end());
    return keys;
  }();
  return kKeys;
}

std::optional<OtherLevel> ReadOtherLevel(const Preferences& preferences) {
  const RecordReader saved(preferences);
  const std::optional<std::string> code = saved.Text(kOtherCodeKey);
  if (!code) return std::nullopt;
  rules::LevelCodeReading reading = rules::ReadLevelCode(*code);
  // The code is the only part that must read; the other keys fall back to defaults below.
  if (!reading.level) return std::nullopt;
  OtherLevel other;
  other.level = std::move(*reading.level);
  const std::optional<rules::LevelOrigin> origin =
      OriginFromText(saved.Text(kOtherOriginKey).value_or("code"));
  // For a code origin, or an origin text that does not read, the level keeps the origin and title
  // that `ReadLevelCode` gave it.
  if (origin && origin->kind != rules::LevelOrigin::Kind::Code) {
    other.level.origin = *origin;
    other.level.title = OriginTitle(*origin);
  }
  if (const std::optional<std::string> win = saved.Text(kOtherWinKey)) {
    std::string why;
    // A winning list that does not read becomes an empty one and its reason is dropped, so the
    // level can still be played.
    other.level.knownWin = ReadMoves(*win, why).value_or(std::vector<rules::Move>{});
  }
  other.moves = saved.Text(kOtherMovesKey).value_or("");
  other.tutorialClosed = saved.Flag(kOtherTutorialClosedKey);
  return other;
}

void WriteOtherLevel(Preferences& preferences, const OtherLevel& other) {
  RecordWriter saving(preferences);
  saving.Text(kOtherCodeKey, rules::LevelCode(other.level));
  saving.Text(kOtherOriginKey, OriginText(other.level.origin));
  saving.Text(kOtherMovesKey, other.moves);
  saving.Flag(kOtherTutorialClosedKey, other.tutorialClosed);
  saving.TextOrNone(kOtherWinKey, rules::MovesText(other.level.knownWin));
}

void ClearOtherLevel(Preferences& preferences) {
  RecordWriter(preferences).Clear(kLevelKeys);
}

std::string OriginText(const rules::LevelOrigin& origin) {
  switch (origin.kind) {
    case rules::LevelOrigin::Kind::Generated:
      // Seed 2 at normal is saved as "endless normal 2", though its title reads "Endless 3,
      // normal".
      return std::string(kEndlessWord) + std::string(rules::DifficultyName(origin.difficulty)) +
             " " + std::to_string(origin.seed);
    case rules::LevelOrigin::Kind::Daily:
      return std::string(kDailyWord) + origin.day;
    default:
      return "code";
  }
}

std::optional<rules::LevelOrigin> OriginFromText(std::string_view text) {
  if (text == "code") {
    rules::LevelOrigin origin;
    origin.kind = rules::LevelOrigin::Kind::Code;
    return origin;
  }
  if (text.starts_with(kDailyWord)) {
    const std::optional<CalendarDay> day = DayFromText(text.substr(kDailyWord.size()));
    if (!day) return std::nullopt;
    return DailyOrigin(*day);
  }
  if (text.starts_with(kEndlessWord)) {
    const std::string_view rest = text.substr(kEndlessWord.size());
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<rules::Difficulty> difficulty =
        rules::DifficultyFromName(rest.substr(0, space));
    const std::optional<int64_t> n = Number(rest.substr(space + 1));
    if (!difficulty || !n || *n < 0 || *n > 2147483647) return std::nullopt;
    return EndlessOrigin(static_cast<int>(*n), *difficulty);
  }
  return std::nullopt;
}

rules::LevelOrigin EndlessOrigin(int n, rules::Difficulty difficulty) {
  rules::LevelOrigin origin;
  origin.kind = rules::LevelOrigin::Kind::Generated;
  // Raised to 0 before the cast, as a negative number would wrap to a huge unsigned seed.
  origin.seed = static_cast<uint64_t>(std::max(n, 0));
  origin.difficulty = difficulty;
  return origin;
}

rules::LevelOrigin DailyOrigin(CalendarDay day) {
  rules::LevelOrigin origin;
  origin.kind = rules::LevelOrigin::Kind::Daily;
  // 25 December 2026 gives the seed 20261225.
  origin.seed = static_cast<uint64_t>(DateNumber(day));
  origin.difficulty = kDailyDifficulty;
  origin.day = DateText(day);
  return origin;
}

std::string OriginTitle(const rules::LevelOrigin& origin) {
  switch (origin.kind) {
    case rules::LevelOrigin::Kind::Generated:
      return Format(Tr("Endless %1$s, %2$s"), {FormatNumber(static_cast<int64_t>(origin.seed + 1)),
                                               ShownDifficulty(origin.difficulty)});
    case rules::LevelOrigin::Kind::Daily:
      // The day's short form: the label's pill holds it in every language.
      return Format(Tr("Daily %1$s"), {origin.day});
    default:
      return Tr("Shared level");
  }
}

std::string ShownDifficulty(rules::Difficulty difficulty) {
  switch (difficulty) {
    case rules::Difficulty::Easy:
      return TrC("difficulty", "easy");
    case rules::Difficulty::Normal:
      break;
    case rules::Difficulty::Hard:
      return TrC("difficulty", "hard");
    case rules::Difficulty::Expert:
      return TrC("difficulty", "expert");
  }
  return TrC("difficulty", "normal");
}

rules::Difficulty ReadEndlessDifficulty(const Preferences& preferences) {
  // The range asked for, 0 to 3, matches the values the cast can name; 1 is the fallback.
  // `WriteEndless` stores the same number, so reordering the enum would change what existing saves
  // mean.
  return static_cast<rules::Difficulty>(
      RecordReader(preferences).Within(kEndlessDifficultyKey, 0, kDifficultyCount - 1, 1));
}

int ReadEndlessLevel(const Preferences& preferences, rules::Difficulty difficulty) {
  const RecordReader saved(preferences);
  const int own = saved.Count(RunKey(difficulty));
  if (ReadEndlessDifficulty(preferences) != difficulty) return own;
  return std::max(own, saved.Count(kEndlessLevelKey));
}

void WriteEndless(Preferences& preferences, rules::Difficulty difficulty, int level) {
  CarryOlderEndlessCount(preferences);
  RecordWriter saving(preferences);
  saving.Number(kEndlessDifficultyKey, static_cast<int>(difficulty));
  saving.Count(RunKey(difficulty), level);
}

void KeepFurtherEndlessRuns(const Preferences& saved, Preferences& saving) {
  for (size_t k = 0; k < kEndlessRunKeys.size(); ++k) {
    const auto difficulty = static_cast<rules::Difficulty>(k);
    const int further = ReadEndlessLevel(saved, difficulty);
    if (further <= ReadEndlessLevel(saving, difficulty)) continue;
    CarryOlderEndlessCount(saving);
    RecordWriter(saving).Count(RunKey(difficulty), further);
  }
}

LevelData DataOf(const rules::Level& level) {
  LevelData data;
  std::copy(level.cells.begin(), level.cells.end(), data.cells.begin());
  data.requirements = level.requirements;
  return data;
}

}  // namespace tl
