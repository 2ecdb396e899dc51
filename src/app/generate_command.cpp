/*
 * Makes levels from consecutive seeds and prints them. RunGenerate checks all arguments before the
 * first level is made, then calls the generator once per seed. Text output goes out level by
 * level, while JSON is held back until every level exists, so a failure midway leaves no partial
 * object.
 */
#include "app/generate_command.h"

#include <limits>
#include <vector>

#include "app/arguments.h"
#include "engine/json.h"
#include "engine/message_text.h"
#include "rules/level_generator.h"

namespace tl {
namespace {

void WriteArray(JsonWriter& json, const std::array<int32_t, rules::kTotalCount>& values) {
  json.BeginArray();
  for (int32_t value : values) json.Int(value);
  json.EndArray();
}

void WriteLevel(JsonWriter& json, const rules::GeneratedLevel& made) {
  const rules::LevelGrade& grade = made.grade;
  json.BeginObject();
  json.Key("code").String(made.code);
  json.Key("difficulty").String(rules::DifficultyName(grade.difficulty));
  json.Key("moves").String(rules::MovesText(made.moves));
  // Written as a string because many JSON readers keep numbers as doubles, which are exact only up
  // to 2^53, while a seed may use all 64 bits.
  json.Key("seed").String(std::to_string(made.level.origin.seed));
  json.Key("asked").String(rules::DifficultyName(made.level.origin.difficulty));
  json.Key("requirements");
  WriteArray(json, made.level.requirements);
  json.Key("bestTotals");
  WriteArray(json, made.best);
  json.Key("movesNeeded").Int(grade.movesNeeded);
  json.Key("boardsSearched").Int(grade.boardsSearched);
  json.Key("searchWon").Bool(grade.searchWon);
  json.Key("closeness").Int(grade.closeness);
  json.Key("score").Int(grade.score);
  json.Key("designsTried").Int(made.attempts);
  json.EndObject();
}

}  // namespace

uint64_t ParseSeed(const std::string& text) {
  const std::string what = "--seed";
  // The largest 64-bit value has 20 digits, so longer texts are refused at once; leading zeros
  // count towards that length.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError(what + " needs a whole number from 0 to 18446744073709551615, not " +
                     Quoted(text));
  uint64_t seed = 0;
  for (char digit : text) {
    const uint64_t value = static_cast<uint64_t>(digit - '0');
    // Checked before multiplying, since unsigned arithmetic would wrap silently. After
    // 1844674407370955161 a final 5 just fits, whereas for a 6 the bound drops to
    // 1844674407370955160 and the seed is refused.
    if (seed > (std::numeric_limits<uint64_t>::max() - value) / 10)
      throw UsageError(what + " is larger than 18446744073709551615");
    seed = seed * 10 + value;
  }
  return seed;
}

int RunGenerate(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"seed", "difficulty", "count"}, {"json"});
  const uint64_t seed = ParseSeed(flags.Required("seed"));
  const std::string name =
      flags.Choice("difficulty", {"easy", "normal", "hard", "expert"}, "normal");
  // Choice has already limited the name to the four listed, so this list and the names
  // DifficultyFromName knows must stay in step: value() throws on an empty result.
  const rules::Difficulty difficulty = rules::DifficultyFromName(name).value();
  const int count = flags.Integer("count", 1, kMaxGeneratedCount).value_or(1);
  // The last seed used is seed + count - 1, which must not wrap round to 0. With a count of 3 the
  // first seed may be at most 2^64 - 3.
  if (seed > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(count - 1))
    throw UsageError("--seed leaves no room for " + std::to_string(count) + " seeds after it");

  const bool json = flags.Has("json");
  std::vector<rules::GeneratedLevel> made;
  for (int n = 0; n < count; ++n) {
    rules::GeneratedLevel level = rules::GenerateLevel(seed + static_cast<uint64_t>(n), difficulty);
    if (json) {
      made.push_back(std::move(level));
    } else {
      // Each code is shown as soon as it is made, so a long run shows its progress.
      out << level.code << std::endl;
    }
  }
  if (json) {
    JsonWriter writer;
    writer.BeginObject().Key("levels").BeginArray();
    for (const rules::GeneratedLevel& level : made) WriteLevel(writer, level);
    writer.EndArray().EndObject();
    out << writer.str() << '\n';
  }
  return 0;
}

}  // namespace tl
