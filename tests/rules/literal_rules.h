#pragma once

#include <cstdint>
#include <limits>

#include "rules/board_snapshot.h"
#include "rules/evaluate.h"

namespace tl::rules::literal {

// The reference pass: the recursive searches exactly as the rules describe them, run on
// per-island records, walking every pair of islands for the links.
struct Outcome {
  Evaluation evaluation;
  // Recursive search calls made, chain and city searches together.
  int64_t calls = 0;
  // The search stopped after `maxCalls` calls; `evaluation` is then incomplete.
  bool capped = false;
};

// Evaluates `board` the slow, literal way, giving up after `maxCalls` recursive calls.
Outcome Evaluate(const BoardSnapshot& board,
                 int64_t maxCalls = std::numeric_limits<int64_t>::max());

}  // namespace tl::rules::literal
