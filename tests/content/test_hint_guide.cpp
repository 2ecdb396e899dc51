#include "session/hint_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/hex_grid.h"
#include "content/game_start.h"
#include "engine/analytics.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "rules/solver.h"
#include "session/hint_walks.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/settings_store.h"
#include "session/solver_level.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The game screen at a saved level, its first frame run.
class HintGuideTest : public ::testing::Test {
 protected:
  void Start(int levelNb) {
    StartGame(scene, {.level = StoredLevel(levelNb)});
    scene.Frame(kStep);
  }
  // The level's own cells played as a level without a known winning list, so the hint searches
  // from its start.
  void StartWithoutKnownWin(int levelNb) {
    StartGame(scene,
              {.level = StoredLevel(levelNb), .board = LevelTable()[static_cast<size_t>(levelNb)]});
    scene.Frame(kStep);
  }
  MainActivity& Level() const { return *scene.FindSingle<MainActivity>(); }
  HintGuide& Guide() const { return *scene.FindSingle<HintGuide>(); }
  const UiText& Status() const { return *Guide().statusText; }
  bool StatusShown() const { return Status().object().Shown(); }
  // The analytics events named `name`.
  std::vector<AnalyticsEvent> Events(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const AnalyticsEvent& event :
         dynamic_cast<const MemoryAnalytics&>(scene.analytics()).events())
      if (event.name == name) out.push_back(event);
    return out;
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.1f) scene.Frame(0.1f);
  }

  Scene scene;
};

// A level with a known winning list shows its first move at once: the island to take glows, its
// ghost, fully visible, glides to the target, and the target is marked for five seconds.
TEST_F(HintGuideTest, ShowsTheNextMoveAtOnceAndMarksItsTargetForFiveSeconds) {
  Start(10);
  const std::vector<rules::Move> known = KnownPlan(StoredLevel(10), Level().session().State());
  ASSERT_FALSE(known.empty());
  Guide().ShowHint();
  EXPECT_FALSE(Guide().Searching());
  ASSERT_TRUE(Guide().ShownMove());
  EXPECT_EQ(rules::MoveText(*Guide().ShownMove()), rules::MoveText(known.front()));
  EXPECT_EQ(Guide().MovesToWin(), known.size());
  const Object* ghost = scene.root().Child("HintGhost");
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(scene.root().Child("HintGlow"), nullptr);
  const Object* mark = scene.root().Child("HintTarget");
  ASSERT_NE(mark, nullptr);
  const glm::vec3 target =
      Level().hexGrid->hexTiles[static_cast<size_t>(*known.front().to)]->object().WorldPosition();
  EXPECT_LT(glm::distance(mark->Get<LineDisplay>()->points.front(), target), 1.5f);
  const glm::vec3 start = ghost->WorldPosition();
  Run(0.6f);
  EXPECT_NE(ghost->WorldPosition(), start);
  for (const MeshDisplay* part : ghost->GetInChildren<MeshDisplay>())
    EXPECT_EQ(part->material.colour.a, 1.0f);
  Run(4.0f);
  EXPECT_NE(scene.root().Child("HintTarget"), nullptr);
  Run(1.0f);
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_EQ(scene.root().Child("HintTarget"), nullptr);
  EXPECT_EQ(scene.root().Child("HintGhost"), nullptr);
  const std::vector<AnalyticsEvent> shown = Events("hint_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fields,
            (decltype(shown[0].fields){{"level", std::string("10")}, {"found", true}}));
}

// With reduced motion (set in the settings) the ghost stands over the target cell for the whole
// showing instead of gliding there, and the outlines keep one width.
TEST_F(HintGuideTest, WithReducedMotionTheGhostStandsOnItsTargetWithoutGliding) {
  Start(10);
  scene.FindSingle<SettingsStore>()->SetMotion(MotionSetting::Reduced);
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  const glm::vec3 target = Level()
                               .hexGrid->hexTiles[static_cast<size_t>(*Guide().ShownMove()->to)]
                               ->object()
                               .WorldPosition();
  const Object* ghost = scene.root().Child("HintGhost");
  ASSERT_NE(ghost, nullptr);
  const LineDisplay& mark = *scene.root().Child("HintTarget")->Get<LineDisplay>();
  const float width = mark.startWidth;
  for (int step = 0; step < 40; ++step) {
    const glm::vec3 at = ghost->WorldPosition();
    ASSERT_NEAR(at.x, target.x, 1e-4f) << step;
    ASSERT_NEAR(at.z, target.z, 1e-4f) << step;
    ASSERT_EQ(mark.startWidth, width) << step;
    Run(0.1f);
  }
}

// The line under the Hint button says how far the win is while the hint is shown, and goes with
// it; one move left is said as one.
TEST_F(HintGuideTest, SaysHowManyMovesTheWinIsAwayWhileTheHintShows) {
  Start(0);
  const std::vector<rules::Move> known = KnownPlan(StoredLevel(0), Level().session().State());
  ASSERT_EQ(known.size(), 1u);
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Status().text, "1 move to a win");
  Run(5.5f);
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_FALSE(StatusShown());
  EXPECT_EQ(MovesToWinText(14), "14 moves to a win");
}

// Pressing Hint again shows the same move again, from the start of its five seconds, and a hint
// asked for after the showing ended gives the same move without a new search.
TEST_F(HintGuideTest, PressingAgainShowsTheMoveAgain) {
  Start(10);
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  const std::string move = rules::MoveText(*Guide().ShownMove());
  Run(3.5f);
  Guide().ShowHint();
  Run(3.5f);
  ASSERT_TRUE(Guide().ShownMove());
  EXPECT_NE(scene.root().Child("HintTarget"), nullptr);
  Run(2.0f);
  EXPECT_FALSE(Guide().ShownMove());
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  EXPECT_EQ(rules::MoveText(*Guide().ShownMove()), move);
}

// Without a known winning list the search takes many frames at a small share each, saying so
// meanwhile; the move it then shows is the first of the solver's list from the level start.
TEST_F(HintGuideTest, SearchesOverFramesWithoutAKnownWin) {
  StartWithoutKnownWin(10);
  const rules::SolverResult solution = rules::Solve(Level().session().State());
  ASSERT_TRUE(solution.solved);
  Guide().evaluationsPerFrame = 20;
  Guide().ShowHint();
  scene.Frame(kStep);
  EXPECT_TRUE(Guide().Searching());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Status().text.rfind("Thinking", 0), 0u) << Status().text;
  int frames = 1;
  while (Guide().Searching() && frames < 10000) {
    scene.Frame(kStep);
    ++frames;
  }
  EXPECT_GT(frames, 2);
  ASSERT_TRUE(Guide().ShownMove());
  EXPECT_EQ(rules::MoveText(*Guide().ShownMove()), rules::MoveText(solution.moves.front()));
  EXPECT_EQ(Guide().MovesToWin(), solution.moves.size());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Status().text, MovesToWinText(solution.moves.size())) << "the thinking line is gone";
}

// A search that gives up says what to try, counts as a hint all the same, and the line goes;
// asking again does not search again.
TEST_F(HintGuideTest, ASearchThatGivesUpSaysWhatToTry) {
  StartWithoutKnownWin(42);
  Guide().limits = rules::SolverLimits{1500};
  Guide().ShowHint();
  for (int frame = 0; frame < 100 && Guide().Searching(); ++frame) scene.Frame(kStep);
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Status().text, "Try sending some islands back");
  const std::vector<AnalyticsEvent> shown = Events("hint_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fields.back().second, AnalyticsValue(false));
  Run(3.5f);
  EXPECT_FALSE(StatusShown());
  // Asked again, it gives up at once: the same search would give up again.
  Guide().ShowHint();
  EXPECT_FALSE(Guide().Searching());
  EXPECT_TRUE(StatusShown());
  EXPECT_EQ(Status().text, "Try sending some islands back");
  EXPECT_EQ(Events("hint_shown").size(), 2u);
}

// The level ending under a running search stops it: nothing is shown.
TEST_F(HintGuideTest, TheLevelEndingStopsTheSearch) {
  StartWithoutKnownWin(10);
  Guide().evaluationsPerFrame = 5;
  Guide().ShowHint();
  scene.Frame(kStep);
  ASSERT_TRUE(Guide().Searching());
  Level().canClick = false;
  scene.Frame(kStep);
  EXPECT_FALSE(Guide().Searching());
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_FALSE(StatusShown());
  EXPECT_TRUE(Events("hint_shown").empty());
}

// The player's next drag ends the showing at once.
TEST_F(HintGuideTest, TheNextDragEndsTheShowing) {
  Start(10);
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  Island& island = *Level().hexGrid->islands.front();
  island.isDragging = true;
  scene.Frame(kStep);
  scene.Frame(kStep);
  island.isDragging = false;
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_EQ(scene.root().Child("HintTarget"), nullptr);
}

// Taking an island ends the showing of the move at once.
TEST_F(HintGuideTest, AMoveOnTheBoardEndsTheShowing) {
  Start(10);
  Guide().ShowHint();
  ASSERT_TRUE(Guide().ShownMove());
  Level().palettes.front()->remaining -= 1;
  scene.Frame(kStep);
  scene.Frame(kStep);
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_EQ(scene.root().Child("HintGhost"), nullptr);
}

// No hint once the level has ended.
TEST_F(HintGuideTest, NothingOnceTheLevelHasEnded) {
  Start(1);
  Level().canClick = false;
  Guide().ShowHint();
  EXPECT_FALSE(Guide().Searching());
}

}  // namespace
}  // namespace tl
