// The game in its own window, played with the mouse: the first level is won by dragging an island
// from its palette, and the level-complete panel's control starts the next level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/move_player.h"
#include "app/move_script.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "islands/island.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"
#include "session/tutorial_manager.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

class WindowPlaythrough : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(0)); }
};

TEST_F(WindowPlaythrough, FirstLevelIsWonWithTheMouseAndTheNextLevelStarts) {
  // The first level opens its tutorial two seconds in; the player reads it and taps it away.
  ASSERT_TRUE(StepUntil([&] {
    const TutorialManager* tutorials = scene.FindSingle<TutorialManager>();
    return tutorials && tutorials->panel && tutorials->panel->Shown();
  }));
  const Object& tutorial = *scene.FindSingle<TutorialManager>()->panel;
  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(tutorial.GetInChild<UiButton>()->object())));
  ASSERT_TRUE(StepUntil([&] { return !tutorial.Shown() && Level()->canClick; }));

  // The winning move of the first level: a path island from its palette onto the middle cell.
  ASSERT_NO_FATAL_FAILURE(DragMove("path>37"));

  const Ref<Object> panel = Level()->levelCompletePanel;
  ASSERT_TRUE(StepUntil([&] { return panel && panel->Shown(); })) << "the level did not end";
  EXPECT_EQ(scene.preferences().GetInt(kLevelNbKey), 1);

  const Object* next = panel->Find("Next");
  ASSERT_NE(next, nullptr);
  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*next)));
  ASSERT_TRUE(StepUntil([&] {
    const MainActivity* level = Level();
    return !panel && level && level->levelText && level->levelText->text == "Level 2 of 50";
  })) << "the next level did not start";
  EXPECT_FALSE(Level()->LevelEnding());
}

}  // namespace
}  // namespace tl
