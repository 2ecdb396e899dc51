#include "session/saved_moves.h"

#include <optional>
#include <vector>

#include "engine/preferences.h"
#include "rules/solver_layout.h"

namespace tl {
namespace {

// The layout `moves` leave from `start`, when they replay.
std::optional<rules::solving::Layout> LayoutAfter(const rules::SolverLevel& start,
                                                  std::span<const rules::Move> moves) {
  const std::optional<rules::SolverLevel> board = rules::ApplyMoves(start, moves);
  if (!board) return std::nullopt;
  return rules::solving::StartLayout(*board);
}

bool SameLayout(const rules::solving::Layout& a, const rules::solving::Layout& b) {
  return a.cells == b.cells && a.stock == b.stock;
}

}  // namespace

std::string MovesToSave(const rules::SolverLevel& start, std::span<const rules::Move> done,
                        Preferences& preferences) {
  std::string text = rules::MovesText(done);
  if (text.size() <= kMaxSavedMovesBytes) return text;
  // The newest moves within half the bound, so the next few thousand moves save as they are.
  size_t first = done.size();
  for (size_t bytes = 0; first > 0;) {
    bytes += rules::MoveText(done[first - 1]).size() + 1;
    if (bytes > kMaxSavedMovesBytes / 2) break;
    --first;
  }
  const std::optional<rules::solving::Layout> before = LayoutAfter(start, done.first(first));
  const std::optional<rules::solving::Layout> after = LayoutAfter(start, done);
  if (!before || !after) return text;
  std::vector<rules::Move> kept = rules::solving::PlanMoves(start, *before);
  const size_t built = kept.size();
  kept.insert(kept.end(), done.begin() + static_cast<std::ptrdiff_t>(first), done.end());
  // Kept only when it is proven to build the very board the whole list does.
  const std::optional<rules::solving::Layout> replayed = LayoutAfter(start, kept);
  std::string shorter = rules::MovesText(kept);
  if (!replayed || !SameLayout(*replayed, *after) || shorter.size() > kMaxSavedMovesBytes)
    return text;
  preferences.WarnOnce("long move list",
                       "Preferences file " + preferences.file().string() + ": a level's " +
                           std::to_string(done.size()) +
                           " moves are more than the saved data keeps; its oldest " +
                           std::to_string(first) + " are saved as the " + std::to_string(built) +
                           " moves that build the same board");
  return shorter;
}

}  // namespace tl
