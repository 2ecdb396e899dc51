#include "session/hint_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/hex_grid.h"
#include "content/game_screen.h"
#include "engine/analytics.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/solver.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/solver_level.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The game screen at a saved level, its first frame run.
class HintGuideTest : public ::testing::Test {
 protected:
  void Start(int levelNb) {
    scene.preferences().SetInt(kLevelNbKey, levelNb);
    scene.SetBuilder(BuildGameScreen);
    scene.Build();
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

// The search takes many frames at a small share each, saying so meanwhile; the move it then
// shows is the first of the solver's list from the board, its island glowing and its ghost on
// the way, and both go once the ghost has glided twice and faded.
TEST_F(HintGuideTest, ShowsTheFirstMoveOfASolutionAfterSearchingOverFrames) {
  Start(10);
  const rules::SolverResult solution = rules::Solve(CurrentSolverLevel(Level(), *Level().hexGrid));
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
  EXPECT_FALSE(StatusShown());
  ASSERT_NE(scene.root().Child("HintGlow"), nullptr);
  ASSERT_NE(scene.root().Child("HintGhost"), nullptr);
  const std::vector<AnalyticsEvent> shown = Events("hint_shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].fields,
            (decltype(shown[0].fields){{"level", std::string("10")}, {"found", true}}));

  // A second request while the move is on show changes nothing.
  Guide().ShowHint();
  EXPECT_FALSE(Guide().Searching());
  Run(3.5f);
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_EQ(scene.root().Child("HintGlow"), nullptr);
  EXPECT_EQ(scene.root().Child("HintGhost"), nullptr);
}

// A search that gives up says what to try, counts as a hint all the same, and the line goes.
TEST_F(HintGuideTest, ASearchThatGivesUpSaysWhatToTry) {
  Start(42);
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
}

// The board changing under a running search makes its answer stale: it stops, shows nothing.
TEST_F(HintGuideTest, ABoardChangeCancelsTheSearch) {
  Start(10);
  Guide().evaluationsPerFrame = 5;
  Guide().ShowHint();
  scene.Frame(kStep);
  ASSERT_TRUE(Guide().Searching());
  Palette& palette = *Level().palettes.front();
  palette.remaining -= 1;
  scene.Frame(kStep);
  EXPECT_FALSE(Guide().Searching());
  EXPECT_FALSE(Guide().ShownMove());
  EXPECT_FALSE(StatusShown());
  EXPECT_TRUE(Events("hint_shown").empty());
}

// Taking an island ends the showing of the move at once.
TEST_F(HintGuideTest, AMoveOnTheBoardEndsTheShowing) {
  Start(10);
  Guide().ShowHint();
  for (int frame = 0; frame < 1000 && Guide().Searching(); ++frame) scene.Frame(kStep);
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
