/*
 * Advances an unfinished coroutine one step, then throws any stored exception once.
 */
#include "engine/routine.h"

#include <utility>

namespace tl {

void Routine::Resume() {
  if (!handle_) return;
  if (!handle_.done()) handle_.resume();
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

}  // namespace tl
