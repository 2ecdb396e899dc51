// The hint in the game window: the player asks for a hint, the island to take glows while its
// ghost glides to the marked target, and doing what the hints show wins the level, one move
// fewer to go with every hint.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/move_player.h"
#include "app/move_script.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/hint_guide.h"
#include "session/main_activity.h"
#include "session/tutorial_manager.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

// The level played: six moves win it from its start.
constexpr int kLevelNb = 1;

class WindowHint : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(kLevelNb)); }

  // Waits for the level start and the tutorial it may open once the opening zoom has ended,
  // closing it.
  void WaitForPlayClosingTheTutorial() {
    ASSERT_NO_FATAL_FAILURE(WaitForPlay());
    // The level start opens the card on the frame after the zoom has ended.
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(window->Step());
    const TutorialManager* tutorials = scene.FindSingle<TutorialManager>();
    if (tutorials && tutorials->panel && tutorials->panel->Shown()) {
      const Object& panel = *tutorials->panel;
      ASSERT_NO_FATAL_FAILURE(Click(CentreOf(panel.GetInChild<UiButton>()->object())));
      ASSERT_TRUE(StepUntil([&] { return !panel.Shown(); }));
    }
  }

  HintGuide* Guide() const { return scene.FindSingle<HintGuide>(); }
};

TEST_F(WindowHint, FollowingTheHintsWinsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(WaitForPlayClosingTheTutorial());
  const Object* button = scene.root().Find("Canvas/HintButton");
  ASSERT_NE(button, nullptr);
  PlayScreen screen(scene);
  const Ref<Object> panel = Level()->levelCompletePanel;

  int hints = 0;
  size_t announced = 0;
  for (; hints < 20 && Level()->canClick; ++hints) {
    ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*button)));
    ASSERT_TRUE(StepUntil([&] { return Guide()->ShownMove().has_value(); }))
        << "no hint shown after " << hints << " hints; searching " << Guide()->Searching()
        << ", status '" << Guide()->statusText->text << "', totals " << Level()->Totals()[1];
    // Each hint followed leaves one move fewer to make.
    if (hints > 0) {
      EXPECT_EQ(Guide()->MovesToWin(), announced - 1);
    }
    announced = Guide()->MovesToWin();
    // The glow stands on the island to take, the ghost leaves it for the marked target.
    EXPECT_NE(scene.root().Child("HintTarget"), nullptr);
    const Object* glow = scene.root().Child("HintGlow");
    const Object* ghost = scene.root().Child("HintGhost");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(ghost, nullptr);
    const glm::vec3 ghostStart = ghost->WorldPosition();
    ASSERT_TRUE(window->Step());
    ASSERT_TRUE(window->Step());
    EXPECT_NE(ghost->WorldPosition(), ghostStart);

    const rules::Move move = ParseMoves(rules::MoveText(*Guide()->ShownMove())).front();
    std::string why;
    const Island* island = FindMoveIsland(screen, move, why);
    ASSERT_NE(island, nullptr) << why;
    EXPECT_LT(
        glm::distance(glow->Get<LineDisplay>()->points.front(), island->object().WorldPosition()),
        1.5f);
    const std::optional<glm::vec3> target = DropPoint(screen, *island, move, why);
    ASSERT_TRUE(target) << why;
    ASSERT_NO_FATAL_FAILURE(Drag(*island, *target));
    // The move taken, the glow and the ghost go; the board settles after the drop.
    ASSERT_TRUE(StepUntil([&] { return !Guide()->ShownMove(); }));
    const float dropped = scene.time();
    ASSERT_TRUE(StepUntil([&] { return scene.time() > dropped + 0.5f; }));
    EXPECT_EQ(scene.root().Child("HintGhost"), nullptr);
  }
  ASSERT_TRUE(StepUntil([&] { return panel && panel->Shown(); })) << "the level did not end";
  EXPECT_GE(hints, 1);
  EXPECT_EQ(announced, 1u);
}

}  // namespace
}  // namespace tl
