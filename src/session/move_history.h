#pragma once

#include <vector>

#include "rules/move.h"

namespace tl {

// The moves of the level in progress and the moves undone after them, for undo and redo back
// to the level start. A new move clears what could be redone.
class MoveHistory {
 public:
  // Appends a move the player made; nothing is left to redo.
  void Record(rules::Move move);
  // Takes the last move back onto the redo list; false when there is none.
  bool Undo();
  // Makes the last undone move again; false when there is none.
  bool Redo();
  // Forgets every move, done and undone.
  void Clear();

  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // The moves from the level start, in order.
  const std::vector<rules::Move>& done() const { return done_; }
  // The undone moves, the next one to redo last.
  const std::vector<rules::Move>& undone() const { return undone_; }
  // Starts from `done` with `undone` still to redo (a history carried across a screen reload).
  void Restore(std::vector<rules::Move> done, std::vector<rules::Move> undone);

 private:
  std::vector<rules::Move> done_;
  std::vector<rules::Move> undone_;
};

}  // namespace tl
