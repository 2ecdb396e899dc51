/*
 * Two stacks with their tops at the vector backs: undo and redo each carry one entry across, so
 * moves are redone in the reverse of the order they were undone.
 */
#include "session/move_history.h"

namespace tl {

void MoveHistory::Record(rules::Move move) {
  done_.push_back(std::move(move));
  undone_.clear();
}

bool MoveHistory::Undo() {
  if (done_.empty()) return false;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return true;
}

bool MoveHistory::Redo() {
  if (undone_.empty()) return false;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return true;
}

void MoveHistory::Clear() {
  done_.clear();
  undone_.clear();
}

void MoveHistory::Restore(std::vector<rules::Move> done, std::vector<rules::Move> undone) {
  done_ = std::move(done);
  undone_ = std::move(undone);
}

}  // namespace tl
