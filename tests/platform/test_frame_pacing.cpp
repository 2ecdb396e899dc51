#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

#include "content/game_start.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/level_table.h"

namespace tl {
namespace {

constexpr double kDisplayRate = 60.0;

// Frames drawn out of one second of steps at the display's rate, each read as `activity`, after
// a first frame drawn at time 0 with the same reading.
int DrawnInASecond(FramePacer& pacer, const SceneActivity& activity, double from = 0.0) {
  int drawn = 0;
  for (int step = 1; step <= static_cast<int>(kDisplayRate); ++step)
    if (pacer.ShouldDraw(from + step / kDisplayRate, activity)) ++drawn;
  return drawn;
}

TEST(FramePacer, DrawsAsOftenAsWhatMovesNeeds) {
  SceneActivity calm;
  calm.screenSize = {1080.0f, 1920.0f};
  SceneActivity lively = calm;
  lively.lively = true;
  SceneActivity held = calm;
  held.pointerDown = true;
  SceneActivity covered = calm;
  covered.covered = true;
  struct Case {
    const char* what;
    SceneActivity activity;
    int drawn;
  };
  const Case cases[] = {
      {"only calm motions: half the display's rate", calm, 30},
      {"a burst or the camera moving: every frame", lively, 60},
      {"a finger on the screen: every frame", held, 60},
      {"a menu over the board: nothing new to draw", covered, 0},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.ShouldDraw(0.0, c.activity)) << c.what << ": the first frame";
    EXPECT_EQ(DrawnInASecond(pacer, c.activity), c.drawn) << c.what;
  }
}

TEST(FramePacer, ACoveredBoardIsDrawnOnInputOrAChangeOnly) {
  SceneActivity covered;
  covered.screenSize = {1080.0f, 1920.0f};
  covered.covered = true;
  FramePacer pacer;
  ASSERT_TRUE(pacer.ShouldDraw(0.0, covered));
  EXPECT_FALSE(pacer.ShouldDraw(0.5, covered));
  EXPECT_GT(pacer.Rest(0.5), 0.0);

  SceneActivity tapped = covered;
  tapped.pointer = {10.0f, 20.0f};
  EXPECT_TRUE(pacer.ShouldDraw(1.0, tapped));
  EXPECT_FALSE(pacer.ShouldDraw(1.0 + 1.0 / kDisplayRate, tapped));

  SceneActivity changed = tapped;
  changed.interfaceLook = 42;
  EXPECT_TRUE(pacer.ShouldDraw(3.0, changed));
  SceneActivity resized = changed;
  resized.screenSize = {1920.0f, 1080.0f};
  EXPECT_TRUE(pacer.ShouldDraw(3.5, resized));
  EXPECT_FALSE(pacer.ShouldDraw(4.0, resized));
}

TEST(FramePacer, InputKeepsTheFullRateForAMomentAfterItEnds) {
  SceneActivity calm;
  calm.screenSize = {1080.0f, 1920.0f};
  SceneActivity held = calm;
  held.pointerDown = true;
  FramePacer pacer;
  ASSERT_TRUE(pacer.ShouldDraw(0.0, held));
  EXPECT_EQ(DrawnInASecond(pacer, held), 60);
  // Let go at 1 s: what the drop sets moving is drawn smoothly, then the calm rate comes back.
  EXPECT_EQ(DrawnInASecond(pacer, calm, 1.0), 60);
  EXPECT_EQ(DrawnInASecond(pacer, calm, 2.0), 30);
}

// The game screen as the pacer reads it: the opening zoom is lively, the board after it calm,
// and the pause menu covers it.
TEST(FramePacer, ReadsTheGameScreen) {
  Scene scene;
  scene.SetScreenSize({1080.0f, 1920.0f});
  StartGame(scene, {.level = StoredLevel(3)});
  auto step = [&scene, reading = SceneActivity{}](int frames) mutable {
    for (int frame = 0; frame < frames; ++frame) {
      scene.Frame(1.0f / 60.0f);
      reading = ReadActivity(scene, reading);
    }
    return reading;
  };
  EXPECT_TRUE(step(150).lively) << "the camera zooms in";
  const SceneActivity board = step(240);
  EXPECT_FALSE(board.lively);
  EXPECT_FALSE(board.covered);

  scene.FindSingle<GameMenus>()->OpenPause();
  const SceneActivity paused = step(2);
  EXPECT_TRUE(paused.covered);
  EXPECT_FALSE(paused.lively);
  EXPECT_NE(paused.interfaceLook, board.interfaceLook);
}

}  // namespace
}  // namespace tl
