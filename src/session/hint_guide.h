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
#include "rules/hint_walk.h"
#include "rules/solver.h"

namespace tl {

class HexGrid;
class MainActivity;
class Object;

// The text shown when the search for a hint gives up.
inline constexpr const char* kHintGivesUpText = "Try sending some islands back";

// The line shown under the Hint button with a hint: "14 moves to a win", "1 move to a win".
std::string MovesToWinText(size_t moves);

// Shows the player the next move of the level's hint walk from the board as it stands: the island
// to take glows, its ghost glides to the target again and again, and the target cell stays marked
// until the player's next drag or for five seconds, with the moves left to a win said meanwhile
// (with reduced motion the ghost stands on the target from the start).
// The walk keeps its plan across hints, so hint after hint wins with one move fewer each time. The
// walk begins with the level's known win (a stored level's kept list, a generated level's own); a
// level without one that still wins first searches from its start, a bounded share of the work each
// frame, with a "Thinking" line meanwhile, so no frame waits for it. While the player plays, the
// walk takes their moves a few a frame and keeps what it had after each, so a hint after long play
// or an undo waits for no replay.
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
  // Moves of the level's history the walk takes in one frame while the player plays.
  size_t movesPerFrame = 1;

  // Shows the next move; while one is on show, shows it again from the start. Does nothing while
  // the search runs, while the player holds an island or once the level has ended.
  void ShowHint();
  // True from `ShowHint` until the search from the level start has ended.
  bool Searching() const { return run_ != nullptr; }
  // The move being shown, while its glow and ghost are on the board.
  const std::optional<rules::Move>& ShownMove() const { return shown_; }
  // How many moves the plan of the last hint shown takes to win, the shown one included.
  size_t MovesToWin() const { return movesToWin_; }
  // How many of the level's moves the walk stands after (it takes them as they are made).
  size_t MovesFollowed() const { return walk_ ? walk_->Taken().size() : 0; }

  void OnFrame(float dt) override;

 private:
  // What the board holds, cell by cell, and what the palettes still give: a change ends the
  // showing.
  std::vector<std::string> BoardSignature() const;
  // The level start as the hints see it.
  rules::SolverLevel StartLevel() const;
  // Brings the walk up to the moves of the level's history and shows its next move.
  void Present();
  // Begins the walk on `start` with `plan`.
  void Begin(const rules::SolverLevel& start, const std::vector<rules::Move>& plan);
  // While the level is played: begins the walk with the level's known win once there is a move,
  // and takes the level's new moves a few a frame.
  void KeepUp();
  // Brings the walk toward the moves of the level's history, by at most `most` moves.
  void FollowHistory(size_t most);
  // Reports the hint to the analytics and, when no move was found, says what to try.
  void Announce(bool found);
  // Puts the glow on the island to take, the ghost on its way and the mark on the target.
  void Show(const rules::Move& move);
  // Moves the ghost and pulses the glow and the mark `showTime_` seconds in; removes them at the
  // end.
  void Animate();
  void Finish();
  void SetStatus(const std::string& text);

  // The search from the level start, for a level without a known win.
  std::shared_ptr<rules::SolverRun> run_;
  // The list the walk begins with, once known.
  std::optional<std::vector<rules::Move>> startPlan_;
  std::optional<rules::HintWalk> walk_;
  // The board and the list the walk began with: a walk begun before the first hint is kept only
  // when the hints begin the same way.
  std::optional<rules::SolverLevel> walkStart_;
  std::vector<rules::Move> walkPlan_;
  // True once the walk was begun, or could not be, with the level's known win.
  bool looked_ = false;
  // The history's moves when last read, the same read back from their text, and whether the
  // walk has still to take some of them.
  std::vector<rules::Move> seen_;
  std::vector<rules::Move> history_;
  bool behind_ = false;
  std::vector<std::string> shownBoard_;
  std::optional<rules::Move> shown_;
  size_t movesToWin_ = 0;
  Ref<Object> glow_;
  Ref<Object> ghost_;
  Ref<Object> mark_;
  glm::vec3 from_{0.0f};
  glm::vec3 to_{0.0f};
  float showTime_ = 0.0f;
  float statusTime_ = 0.0f;
};

}  // namespace tl
