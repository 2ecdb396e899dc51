#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/ref.h"
#include "rules/solver.h"

namespace tl {

class HexGrid;
class MainActivity;
class Object;

// The text shown when the search for a hint gives up.
inline constexpr const char* kHintGivesUpText = "Try sending some islands back";

// Shows the player the next move of a solution from the board as it stands: the island to take
// glows and a ghost of it glides along the drag to its target twice, then fades. The search runs
// a bounded share of its work each frame, with a "Thinking" line meanwhile, so no frame waits for
// it; a board that changes while it runs cancels it, and one that changes while the move is on
// show ends the showing.
class HintGuide : public ComponentOf<HintGuide> {
 public:
  // The level being played and its board.
  Ref<MainActivity> mainActivity;
  Ref<HexGrid> hexGrid;
  // The line that says the search is working, or that it gave up; hidden otherwise.
  Ref<UiText> statusText;
  // Boards the search may evaluate in one frame (one board costs a few microseconds).
  int64_t evaluationsPerFrame = 2000;
  // The most work one search may do before it gives up.
  rules::SolverLimits limits;

  // Starts looking for the next move; does nothing while a hint is being found or shown, while
  // the player holds an island or once the level has ended.
  void ShowHint();
  // True from `ShowHint` until the move is shown or the search gives up.
  bool Searching() const { return run_ != nullptr; }
  // The move being shown, while its glow and ghost are on the board.
  const std::optional<rules::Move>& ShownMove() const { return shown_; }

  void OnFrame(float dt) override;

 private:
  // What the board holds, cell by cell, and what the palettes still give: a change cancels the
  // search.
  std::vector<std::string> BoardSignature() const;
  // Puts the glow on the island to take and the ghost on its way.
  void Show(const rules::Move& move);
  // Moves the ghost and pulses the glow `showTime_` seconds in; removes both at the end.
  void Animate();
  void Finish();
  void SetStatus(const std::string& text);

  std::shared_ptr<rules::SolverRun> run_;
  std::vector<std::string> searchedBoard_;
  std::optional<rules::Move> shown_;
  Ref<Object> glow_;
  Ref<Object> ghost_;
  glm::vec3 from_{0.0f};
  glm::vec3 to_{0.0f};
  float showTime_ = 0.0f;
  float statusTime_ = 0.0f;
};

}  // namespace tl
