/*
 * Plays a list of moves on one level and reports the outcome. The flags and the moves are read
 * before the session is built, so a malformed script costs no game start. After play the level end
 * is run out, the progress is saved, and one of two reports is made from the session's final
 * state. Printing comes last, so a failure in an earlier step throws with nothing written to
 * `out`.
 */
#include "app/play_command.h"

#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/arguments.h"
#include "app/board_report.h"
#include "app/level_choice.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/analytics.h"
#include "engine/json.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/island_types.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

std::string JsonReport(const PlaySession& session, std::optional<int> storedLevel) {
  JsonWriter json;
  json.BeginObject();
  WriteBoardState(session.scene(), json);
  json.Key("levelEnded").Bool(session.LevelEnded());
  json.Key("storedLevel");
  // Null says that no level number is stored; 0 could not, as it is a valid level index.
  if (storedLevel)
    json.Int(*storedLevel);
  else
    json.Raw("null");
  json.Key("movesMade").Int(session.movesMade());
  json.Key("canUndo").Bool(session.level().CanUndo());
  json.Key("canRedo").Bool(session.level().CanRedo());
  json.Key("resumeMoves").String(session.level().session().SavedMoves());
  json.Key("events").BeginArray();
  for (const AnalyticsEvent& event : session.analytics().events()) json.Raw(ToJson(event));
  json.EndArray().EndObject();
  return json.str() + '\n';
}

std::string Summary(const PlaySession& session, const std::string& label, size_t moveCount,
                    std::optional<int> storedLevel) {
  std::ostringstream text;
  // The two counts differ when the level ends before the script does: "3 of 5 moves made" means
  // the last two were not tried.
  text << label << ": " << session.movesMade() << " of " << moveCount << " moves made; "
       << (session.LevelEnded() ? "the level ended" : "the level goes on") << '\n';
  text << "totals:";
  const auto& totals = session.level().Totals();
  // Entry `k` of the totals is named by entry `k` of `kTotalTypes`, so both must keep the same
  // order.
  for (size_t k = 0; k < totals.size(); ++k)
    text << (k ? ", " : " ") << rules::IslandTypeName(rules::kTotalTypes[k]) << ' ' << totals[k];
  text << "\nstored level: " << (storedLevel ? std::to_string(*storedLevel) : "none") << '\n';
  text << "events:";
  for (const AnalyticsEvent& event : session.analytics().events()) text << ' ' << event.name;
  text << '\n';
  return text.str();
}

}  // namespace

int RunPlay(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Arguments flags(args, {"level", "code", "moves", "data-dir"}, {"json"});
  const LevelChoice choice = ChooseLevel(flags, "play");
  const std::vector<rules::Move> moves = ParseMoves(flags.Required("moves"));

  const std::optional<std::filesystem::path> dataDir = flags.Path("data-dir");
  PlaySession session(choice, dataDir, &err);
  session.Play(moves);
  // The next level is stored while the level end plays out, so this comes before the save and
  // before the number is read back below.
  session.FinishLevelEnd();
  if (!session.SaveProgress())
    throw std::runtime_error("the progress could not be saved in " + dataDir->string());
  const std::optional<int> storedLevel = session.scene().preferences().GetInt(kLevelNbKey);
  out << (flags.Has("json") ? JsonReport(session, storedLevel)
                            : Summary(session, choice.label, moves.size(), storedLevel));
  return 0;
}

}  // namespace tl
