#include "app/hint_command.h"

#include <optional>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/level_choice.h"
#include "app/move_script.h"
#include "engine/json.h"
#include "rules/hint_walk.h"
#include "rules/solver.h"
#include "session/hint_walks.h"
#include "session/level_model.h"
#include "session/move_history.h"
#include "session/move_text.h"

namespace tl {
namespace {

// True when the game takes `move` but changes nothing: a drop on an occupied cell puts the
// island back where it came from, and so does a workshop dropped on the palette area.
bool ChangesNothing(const rules::SolverLevel& level, const rules::Move& move) {
  if (move.to) return level.cells[static_cast<size_t>(*move.to)].type != rules::IslandType::None;
  return move.from && !rules::PaletteOf(level.cells[static_cast<size_t>(*move.from)].type);
}

// The moves the level's history keeps after `moves` on `start`, each made as the play command
// makes it: a drag that changes the board is recorded, undo, redo and restart work on the history
// as in the game. Moves after the level is won are not made; a UsageError names the first drag
// that cannot be made.
std::vector<rules::Move> HistoryAfter(const rules::SolverLevel& start,
                                      const std::vector<rules::Move>& moves) {
  rules::SolverLevel level = start;
  MoveHistory history;
  const auto replay = [&] {
    std::string why;
    level = ReplayMoves(start, history.done(), why).value();
  };
  for (size_t k = 0; k < moves.size(); ++k) {
    if (rules::MeetsRequirements(rules::TotalsOf(level), level.requirements)) break;
    switch (moves[k].action) {
      case rules::MoveAction::Undo:
        if (history.Undo()) replay();
        continue;
      case rules::MoveAction::Redo:
        if (history.Redo()) replay();
        continue;
      case rules::MoveAction::Restart:
        history.Clear();
        level = start;
        continue;
      case rules::MoveAction::Drag:
        break;
    }
    const rules::Move& move = moves[k];
    if (ChangesNothing(level, move)) continue;
    std::optional<rules::SolverLevel> next = rules::ApplyMoves(level, std::span(&move, 1));
    if (!next) throw UsageError(MoveLabel(k + 1, rules::MoveText(move)) + " cannot be made");
    level = std::move(*next);
    history.Record(moves[k]);
  }
  return history.done();
}

}  // namespace

Hint HintOn(const rules::SolverLevel& start, const std::vector<rules::Move>& known,
            const std::vector<rules::Move>& moves, const rules::SolverLimits& limits) {
  const std::vector<rules::Move> done = HistoryAfter(start, moves);
  rules::HintWalk walk(start, known, limits);
  TakeMoves(walk, done);
  Hint hint;
  hint.won = walk.Won();
  hint.plan = walk.Plan();
  hint.found = !hint.plan.empty();
  hint.evaluations = walk.Evaluations();
  return hint;
}

Hint HintAfter(const rules::Level& level, const std::vector<rules::Move>& moves,
               const rules::SolverLimits& limits) {
  const rules::SolverLevel start = rules::SolverLevelOf(level);
  return HintOn(start, KnownPlan(level, start), moves, limits);
}

int RunHint(std::span<const std::string> args, std::ostream& out) {
  Arguments flags(args, {"level", "code", "moves"}, {"json"});
  const LevelChoice choice = ChooseLevel(flags, "hint");
  const std::vector<rules::Move> moves = ParseMoves(flags.Value("moves").value_or(""));

  const Hint hint = HintAfter(choice.level, moves);
  const bool won = hint.won;
  const bool found = hint.found;

  const std::string& label = choice.label;
  if (flags.Has("json")) {
    JsonWriter json;
    json.BeginObject();
    if (choice.index)
      json.Key("level").Int(*choice.index);
    else
      json.Key("code").String(choice.level.origin.code);
    json.Key("won").Bool(won);
    json.Key("found").Bool(found);
    json.Key("move");
    if (found) {
      json.String(rules::MoveText(hint.plan.front()));
    } else {
      json.Raw("null");
    }
    json.Key("movesToWin").Int(static_cast<int64_t>(hint.plan.size()));
    json.Key("evaluations").Int(hint.evaluations);
    json.EndObject();
    out << json.str() << '\n';
  } else if (won) {
    out << label << ": already won, no move needed\n";
  } else if (found) {
    out << label << ": next move " << rules::MoveText(hint.plan.front()) << " (" << hint.plan.size()
        << " moves to a win)\n";
  } else {
    out << label << ": no winning moves found; try sending some islands back\n";
  }
  return won || found ? 0 : 1;
}

}  // namespace tl
