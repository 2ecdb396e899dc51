#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/key_focus.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "platform/game_host.h"
#include "rules/board_geometry.h"
#include "rules/move.h"
#include "session/board_cursor.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"

namespace tl {

// Plays a headless game screen by keys alone, each key followed by one frame, as the window and
// the page hand them to the game.
class KeyPlayer {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Steps a player takes at most to walk the cursor from one cell to another.
  static constexpr int kLongestWalk = 40;

  explicit KeyPlayer(PlaySession& session) : session_(session) {}

  Scene& scene() const { return session_.scene(); }
  BoardCursor& cursor() const { return *scene().FindSingle<BoardCursor>(); }
  KeyFocus& focus() const { return *scene().FindSingle<KeyFocus>(); }

  // Presses `key` and runs one frame; gives what the game said about it.
  bool Press(GameKey key) {
    const bool used = PressGameKey(scene(), key);
    scene().Frame(kFrame);
    return used;
  }

  // Runs frames until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float time = 0.0f; time < seconds && !done(); time += kFrame) scene().Frame(kFrame);
    return done();
  }

  bool TutorialOpen() const {
    const TutorialManager* tutorials = scene().FindSingle<TutorialManager>();
    return tutorials && tutorials->panel && tutorials->panel->Shown();
  }

  // The screen point of board cell `cell`.
  glm::vec2 CellPoint(int cell) const {
    const HexGrid& grid = *scene().FindSingle<HexGrid>();
    return scene().mainCamera()->WorldToScreenPoint(
        grid.hexTiles[static_cast<size_t>(cell)]->object().WorldPosition(), scene().screenSize());
  }

  // Walks the cursor to `cell` with the arrows: across the columns while the cell lies in
  // another one, then along its column.
  void WalkTo(int cell) {
    for (int step = 0; step < kLongestWalk && cursor().Cell() != cell; ++step) {
      const int at = cursor().Cell();
      const glm::vec2 offset = CellPoint(cell) - CellPoint(at);
      // Half the way across to the nearest other column.
      float column = 1e9f;
      for (int32_t next : rules::BoardNeighbours()[static_cast<size_t>(at)]) {
        const float dx = std::abs(CellPoint(next).x - CellPoint(at).x);
        if (dx > 1.0f) column = std::min(column, dx);
      }
      if (std::abs(offset.x) > 0.5f * column)
        Press(offset.x > 0.0f ? GameKey::Right : GameKey::Left);
      else
        Press(offset.y > 0.0f ? GameKey::Down : GameKey::Up);
    }
    ASSERT_EQ(cursor().Cell(), cell) << "the arrows did not reach cell " << cell;
  }

  // Makes `move` by keys: the number key of its palette, or the walk to its island and Space;
  // then the walk to its target and Space, or Delete to send it back. The next move may follow
  // at once, as keys can: they aim at cells, not at islands still gliding there.
  void PlayMove(const rules::Move& move) {
    // An open tutorial card has the focus on its OK, which Enter presses.
    if (TutorialOpen()) {
      Press(GameKey::Choose);
      ASSERT_FALSE(TutorialOpen()) << "Enter did not close the tutorial card";
    }
    if (move.palette) {
      Press(static_cast<GameKey>(static_cast<size_t>(GameKey::Forest) + *move.palette));
    } else {
      ASSERT_NO_FATAL_FAILURE(WalkTo(*move.from));
      Press(GameKey::Choose);
    }
    ASSERT_NE(cursor().Held(), nullptr) << "no island was taken for " << rules::MoveText(move);
    if (move.to) {
      ASSERT_NO_FATAL_FAILURE(WalkTo(*move.to));
      Press(GameKey::Choose);
    } else {
      Press(GameKey::SendBack);
    }
    scene().Frame(kFrame);
    ASSERT_EQ(cursor().Held(), nullptr) << rules::MoveText(move) << " left an island held";
  }

 private:
  PlaySession& session_;
};

}  // namespace tl
