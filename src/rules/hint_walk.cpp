#include "rules/hint_walk.h"

#include <algorithm>
#include <utility>

namespace tl::rules {

using solving::Layout;

HintWalk::HintWalk(SolverLevel start, const std::vector<Move>& plan, const SolverLimits& limits)
    : board_(std::move(start)), limits_(limits) {
  won_ = Wins(solving::StartLayout(board_));
  if (!won_ && !Adopt(plan)) Search();
  Keep();
}

bool HintWalk::Take(const Move& move) {
  const Layout before = solving::StartLayout(board_);
  Layout after = before;
  if (won_ || !solving::Play(board_, after, move)) return false;
  Layout planned = before;
  const bool follows = !plan_.empty() && solving::Play(board_, planned, plan_.front()) &&
                       planned.cells == after.cells && planned.stock == after.stock;
  for (size_t i = 0; i < after.cells.size(); ++i) board_.cells[i].type = after.cells[i];
  board_.stock = after.stock;
  won_ = Wins(after);
  if (follows) {
    plan_.erase(plan_.begin());
  } else if (won_) {
    plan_.clear();
    goal_ = after;
  } else {
    Replan(move);
  }
  taken_.push_back(move);
  Keep();
  return true;
}

void HintWalk::Back(size_t count) {
  count = std::min(count, taken_.size());
  const Point& point = points_[count];
  for (size_t i = 0; i < point.cells.size(); ++i) board_.cells[i].type = point.cells[i];
  board_.stock = point.stock;
  won_ = point.won;
  plan_ = point.plan;
  goal_ = point.goal;
  evaluations_ = point.evaluations;
  taken_.resize(count);
  points_.resize(count + 1);
}

void HintWalk::Keep() {
  Point point;
  point.cells.reserve(board_.cells.size());
  for (const SolverCell& cell : board_.cells) point.cells.push_back(cell.type);
  point.stock = board_.stock;
  point.won = won_;
  point.plan = plan_;
  point.goal = goal_;
  point.evaluations = evaluations_;
  points_.push_back(std::move(point));
}

bool HintWalk::Wins(const Layout& layout) {
  ++evaluations_;
  return totals_.Wins(board_, layout);
}

std::optional<Layout> HintWalk::Played(const std::vector<Move>& moves) const {
  Layout layout = solving::StartLayout(board_);
  for (const Move& move : moves)
    if (!solving::Play(board_, layout, move)) return std::nullopt;
  return layout;
}

bool HintWalk::Adopt(std::vector<Move> moves) {
  const std::optional<Layout> end = Played(moves);
  if (moves.empty() || !end || !Wins(*end)) return false;
  plan_ = solving::UntilWon(board_, std::move(moves), totals_);
  goal_ = Played(plan_);
  return true;
}

void HintWalk::Search() {
  const SolverResult found = Solve(board_, limits_);
  evaluations_ += found.evaluations;
  plan_.clear();
  goal_.reset();
  if (found.solved) Adopt(found.moves);
}

std::optional<std::vector<Move>> HintWalk::MovesTo(const Layout& goal) const {
  std::vector<Move> moves = solving::PlanMoves(board_, goal);
  const std::optional<Layout> end = Played(moves);
  if (!end || end->cells != goal.cells) return std::nullopt;
  return moves;
}

std::vector<Layout> HintWalk::Keeping(const Layout& goal, size_t cell) const {
  const Layout now = solving::StartLayout(board_);
  const IslandType kept = now.cells[cell];
  const IslandType displaced = goal.cells[cell];
  const auto home = [&](IslandType type) -> std::optional<size_t> {
    const std::optional<size_t> palette = PaletteOf(type);
    if (palette && board_.hasPalette[*palette]) return palette;
    return std::nullopt;
  };
  // Every island the board has is in the layout, on a cell or in its palette's stock.
  const auto balance = [&](Layout& layout) {
    for (IslandType type : {kept, displaced}) {
      if (type == IslandType::None) continue;
      const auto on = [&](const Layout& l) {
        return std::count(l.cells.begin(), l.cells.end(), type);
      };
      const std::optional<size_t> palette = home(type);
      const std::ptrdiff_t supply = on(now) + (palette ? now.stock[*palette] : 0);
      if (!palette) {
        if (on(layout) != supply) return false;
        continue;
      }
      if (on(layout) > supply) return false;
      layout.stock[*palette] = static_cast<int32_t>(supply - on(layout));
    }
    return true;
  };
  std::vector<Layout> out;
  const auto offer = [&](Layout layout) {
    if (balance(layout)) out.push_back(std::move(layout));
  };
  Layout moved = goal;
  moved.cells[cell] = kept;
  offer(moved);
  if (kept != IslandType::None) {
    // The island the player put here is taken from a cell where the plan wanted one of its kind,
    // leaving it free or giving it the island this cell was meant to have.
    for (size_t other = 0; other < goal.cells.size(); ++other) {
      if (other == cell || moved.cells[other] != kept || now.cells[other] == kept ||
          board_.cells[other].locked)
        continue;
      Layout freed = moved;
      freed.cells[other] = IslandType::None;
      offer(freed);
      if (displaced == IslandType::None) continue;
      freed.cells[other] = displaced;
      offer(freed);
    }
  }
  if (displaced != IslandType::None && !home(displaced)) {
    // An island that cannot go back stays where the player has one of its kind.
    for (size_t other = 0; other < goal.cells.size(); ++other) {
      if (moved.cells[other] != IslandType::None || now.cells[other] != displaced) continue;
      Layout placed = moved;
      placed.cells[other] = displaced;
      offer(placed);
    }
  }
  return out;
}

void HintWalk::Replan(const Move& made) {
  if (!goal_) {
    Search();
    return;
  }
  const Layout now = solving::StartLayout(board_);
  Layout goal = *goal_;
  std::optional<std::vector<Move>> plan = MovesTo(goal);
  if (!plan) {
    Search();
    return;
  }
  // The cells the player's move touched are tried first, so that what they just did is kept
  // when the win allows it; then every cell where the board and the goal differ.
  std::vector<size_t> order;
  if (made.to) order.push_back(static_cast<size_t>(*made.to));
  if (made.from) order.push_back(static_cast<size_t>(*made.from));
  for (size_t cell = 0; cell < now.cells.size(); ++cell) order.push_back(cell);
  for (bool nearer = true; nearer;) {
    nearer = false;
    for (size_t cell : order) {
      if (now.cells[cell] == goal.cells[cell]) continue;
      for (const Layout& candidate : Keeping(goal, cell)) {
        std::optional<std::vector<Move>> moves = MovesTo(candidate);
        if (!moves || moves->size() >= plan->size() || !Wins(candidate)) continue;
        goal = candidate;
        plan = std::move(moves);
        nearer = true;
        break;
      }
      if (nearer) break;
    }
  }
  if (!Adopt(std::move(*plan))) Search();
}

}  // namespace tl::rules
