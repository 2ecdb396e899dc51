#include "platform/frame_pacing.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_screen.h"
#include "content/game_start.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "presentation/fireworks_generator.h"
#include "session/game_menus.h"
#include "session/level_editor_screen.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/saved_progress.h"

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

// A window without vsync steps as soon as the pacer's rest is over; a step costs a little time.
TEST(FramePacer, CalmFramesKeepToTheCalmRateWithoutVsync) {
  SceneActivity calm;
  calm.screenSize = {1080.0f, 1920.0f};
  for (const double stepCost : {0.0001, 0.002, 0.012}) {
    FramePacer pacer;
    double now = 0.0;
    ASSERT_TRUE(pacer.ShouldDraw(now, calm));
    int drawn = 0;
    double shortestGap = 1.0;
    double lastDrawn = now;
    for (;;) {
      now += std::max(pacer.Rest(now), stepCost);
      if (now > 10.0) break;
      if (!pacer.ShouldDraw(now, calm)) continue;
      ++drawn;
      shortestGap = std::min(shortestGap, now - lastDrawn);
      lastDrawn = now;
    }
    EXPECT_LE(drawn, 300) << "a step of " << stepCost << " s";
    EXPECT_GE(drawn, 295) << "a step of " << stepCost << " s";
    EXPECT_GT(shortestGap, 0.025) << "a step of " << stepCost << " s";
  }
}

// Steps of a 60 Hz display come a little early or late; each calm frame still takes every second.
TEST(FramePacer, AJitteryDisplayStillGivesEverySecondFrame) {
  SceneActivity calm;
  calm.screenSize = {1080.0f, 1920.0f};
  FramePacer pacer;
  ASSERT_TRUE(pacer.ShouldDraw(0.0, calm));
  const double jitter[] = {0.003, -0.002, 0.004, -0.004, 0.0, 0.002};
  int drawn = 0;
  for (int step = 1; step <= 600; ++step)
    if (pacer.ShouldDraw(step / kDisplayRate + jitter[step % std::size(jitter)], calm)) ++drawn;
  EXPECT_EQ(drawn, 300);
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

// Level 1 won by its one move, dragged from the path palette to cell 37 as a player would.
class WonLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.SetScreenSize({540.0f, 960.0f});
    scene.preferences().SetInt(kLevelNbKey, 0);
    scene.preferences().SetInt(kResumeLevelKey, 0);
    scene.preferences().SetInt(kResumeTutorialClosedKey, 1);
    scene.SetBuilder(BuildGameScreen);
    scene.Build();
    Step(300);
    MainActivity& level = *scene.FindSingle<MainActivity>();
    const Camera& camera = *scene.mainCamera();
    const auto onScreen = [&](const Object& object) {
      return camera.WorldToScreenPoint(object.WorldPosition(), scene.screenSize());
    };
    const glm::vec2 from = onScreen(level.palettes[1]->hexTile->object());
    const glm::vec2 to = onScreen(level.hexGrid->object().ChildAt(37));
    scene.PointerDown(from);
    for (int i = 1; i <= 10; ++i) {
      Step(1);
      scene.PointerMove(glm::mix(from, to, i / 10.0f));
    }
    scene.PointerUp(to);
  }
  // Steps `frames` frames of 1/60 s, each read and handed to the pacer; returns those drawn.
  int Step(int frames) {
    int drawn = 0;
    for (int frame = 0; frame < frames; ++frame) {
      scene.Frame(1.0f / 60.0f);
      now += 1.0 / 60.0;
      reading = ReadActivity(scene, reading);
      if (pacer.ShouldDraw(now, reading)) ++drawn;
    }
    return drawn;
  }

  Scene scene;
  FramePacer pacer;
  SceneActivity reading;
  double now = 0.0;
};

TEST_F(WonLevel, ThePanelAsksForNoFramesOnceTheFireworksEnd) {
  MainActivity& level = *scene.FindSingle<MainActivity>();
  Step(5 * 60);
  ASSERT_TRUE(level.levelCompletePanel->Shown()) << "the level was won";
  EXPECT_TRUE(reading.covered);
  EXPECT_TRUE(reading.lively) << "the fireworks still go up";
  EXPECT_GT(Step(60), 50);

  Step(15 * 60);
  const FireWorksGenerator& fireworks = *scene.FindSingle<FireWorksGenerator>();
  EXPECT_FALSE(fireworks.enabled) << "the celebration is over";
  EXPECT_FALSE(reading.lively);
  EXPECT_EQ(Step(10 * 60), 0);
  EXPECT_GT(pacer.Rest(now), 0.0);
}

// A level being made works a slice a frame: a menu over the board does not slow it down.
TEST(FramePacer, ALevelBeingMadeIsSteppedEveryFrame) {
  Scene scene;
  scene.SetScreenSize({540.0f, 960.0f});
  scene.preferences().SetInt(kLevelNbKey, 3);
  scene.preferences().SetInt(kFurthestLevelKey, 9);
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  SceneActivity reading;
  FramePacer pacer;
  for (int frame = 0; frame < 240; ++frame) scene.Frame(1.0f / 60.0f);
  GameMenus& menus = *scene.FindSingle<GameMenus>();
  menus.OpenPause();
  menus.StartEndless(3);
  ASSERT_TRUE(menus.Making());
  // Read twice: the camera stands still between the readings.
  reading = ReadActivity(scene, ReadActivity(scene, reading));
  EXPECT_TRUE(reading.covered);
  EXPECT_TRUE(reading.working);
  pacer.ShouldDraw(4.0, reading);
  EXPECT_FALSE(pacer.ShouldDraw(4.1, reading)) << "nothing new to draw";
  EXPECT_EQ(pacer.Rest(4.1), 0.0) << "but the next step is due at once";
}

// The daily screen's countdown ticks by the minute: over three minutes open on a covered board
// the screen is drawn once for each minute the countdown passes, and not between.
TEST(FramePacer, TheDailyCountdownIsDrawnOnceAMinute) {
  Scene scene;
  scene.SetScreenSize({540.0f, 960.0f});
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  for (int frame = 0; frame < 240; ++frame) scene.Frame(1.0f / 60.0f);
  GameMenus& menus = *scene.FindSingle<GameMenus>();
  // Three hours and thirty seconds before a UTC midnight: the minute turns 30 s in.
  const int64_t start = int64_t{20812} * 86400 - 3 * 3600 - 30;
  double now = 0.0;
  menus.clock = [&now, start] { return start + static_cast<int64_t>(now); };
  menus.OpenDaily();
  const UiText& countdown = *menus.daily.countdown;
  EXPECT_EQ(countdown.text, "Next Daily in 3 h 1 min");
  FramePacer pacer;
  SceneActivity reading = ReadActivity(scene, ReadActivity(scene, SceneActivity{}));
  ASSERT_TRUE(pacer.ShouldDraw(now, reading));
  int drawn = 0;
  while (now < 180.0) {
    now += FramePacer::kCoveredStep;
    scene.Frame(static_cast<float>(FramePacer::kCoveredStep));
    reading = ReadActivity(scene, reading);
    if (pacer.ShouldDraw(now, reading)) ++drawn;
  }
  EXPECT_TRUE(reading.covered);
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(countdown.text, "Next Daily in 2 h 58 min");
}

// A drawing being checked works a slice a frame too, under the editor's screen, until its verdict
// comes.
TEST(FramePacer, ADrawingBeingCheckedIsSteppedEveryFrame) {
  Scene scene;
  scene.SetScreenSize({540.0f, 960.0f});
  scene.preferences().SetInt(kLevelNbKey, 40);
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
  for (int frame = 0; frame < 240; ++frame) scene.Frame(1.0f / 60.0f);
  LevelEditorScreen& editor = *scene.FindSingle<LevelEditorScreen>();
  editor.NewFromCurrent();
  SceneActivity reading = ReadActivity(scene, ReadActivity(scene, SceneActivity{}));
  EXPECT_TRUE(reading.covered);
  EXPECT_TRUE(reading.working);
  for (int frame = 0; frame < 2000 && editor.Checking(); ++frame) scene.Frame(1.0f / 60.0f);
  ASSERT_FALSE(editor.Checking());
  reading = ReadActivity(scene, reading);
  EXPECT_FALSE(reading.working) << "the verdict has come";
}

}  // namespace
}  // namespace tl
