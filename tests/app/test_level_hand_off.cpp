// A level reaches the next game screen in memory: the reload carries it, and the saved files keep
// only what a resume after a quit needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/play_session.h"
#include "content/game_start.h"
#include "engine/interface.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/level_code.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// A stored board played as a level of the endless run, in place of the stored levels.
rules::Level EndlessLevel() {
  rules::Level level = StoredLevel(5);
  level.origin = EndlessOrigin(4, rules::Difficulty::Hard);
  level.title = OriginTitle(level.origin);
  return level;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LevelHandOffTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the frame that reloads the screen and the new screen's first frame; gives its level.
  static MainActivity& Reloaded(Scene& scene) {
    scene.Frame(kFrame);
    scene.Frame(kFrame);
    return *scene.FindSingle<MainActivity>();
  }

  const fs::path folder =
      fs::temp_directory_path() / ("tidelands-hand-off-" + std::to_string(::getpid()));
};

// With no data folder, or with saves held back, the level handed over reaches the new screen
// although the saved data no longer names it by the time the screen is built.
TEST_F(LevelHandOffTest, TheNextLevelReachesTheNewScreenWithNothingSaved) {
  for (const bool withFolder : {false, true}) {
    SCOPED_TRACE(withFolder ? "saves held" : "no data folder");
    PlaySession session(3, withFolder ? std::optional(folder) : std::nullopt);
    Scene& scene = session.scene();

    session.level().PlayOther(EndlessLevel());
    ClearOtherLevel(scene.preferences());
    MainActivity& other = Reloaded(scene);
    ASSERT_NE(other.OtherPlayed(), nullptr);
    EXPECT_TRUE(other.OtherPlayed()->SameBoard(EndlessLevel()));
    EXPECT_EQ(other.OtherPlayed()->origin, EndlessLevel().origin);
    EXPECT_EQ(other.levelText->text, "Endless 5, hard");

    other.StartLevel(7);
    scene.preferences().SetInt(kLevelNbKey, 2);
    MainActivity& stored = Reloaded(scene);
    EXPECT_EQ(stored.OtherPlayed(), nullptr);
    EXPECT_EQ(stored.levelNb, 7);

    stored.ResetScene();
    scene.preferences().SetInt(kLevelNbKey, 2);
    EXPECT_EQ(Reloaded(scene).levelNb, 7) << "a reload plays the same level again";
    EXPECT_TRUE(fs::is_empty(folder)) << "held saves reached the data folder";
  }
}

// Another level played saves what a resume needs (its code, origin and empty moves beside the
// stored level's progress) at once; the new screen's start writes nothing more, and a game
// started again from the folder resumes it.
TEST_F(LevelHandOffTest, TheSavedFilesHoldWhatAResumeNeedsAndNothingMore) {
  const fs::path file = folder / kPreferencesFileName;
  {
    Scene scene;
    StartGame(scene, {.dataFolder = folder, .level = StoredLevel(3)});
    scene.Frame(kFrame);
    scene.FindSingle<MainActivity>()->PlayOther(EndlessLevel());
    const std::string saved = FileText(file);
    const Preferences read(file, {}, SavedKeys());
    EXPECT_EQ(read.GetInt(kLevelNbKey), 3);
    EXPECT_EQ(read.GetString(kOtherCodeKey), rules::LevelCode(EndlessLevel()));
    EXPECT_EQ(read.GetString(kOtherOriginKey), "endless hard 4");
    EXPECT_EQ(read.GetString(kOtherMovesKey), "");
    EXPECT_EQ(read.GetString(kResumeMovesKey), std::nullopt);

    ASSERT_NE(Reloaded(scene).OtherPlayed(), nullptr);
    EXPECT_EQ(FileText(file), saved) << "the new screen's start wrote to the saved files";
  }
  Scene again;
  StartGame(again, {.dataFolder = folder});
  again.Frame(kFrame);
  const rules::Level* resumed = again.FindSingle<MainActivity>()->OtherPlayed();
  ASSERT_NE(resumed, nullptr);
  EXPECT_TRUE(resumed->SameBoard(EndlessLevel()));
  EXPECT_EQ(resumed->origin, EndlessLevel().origin);
}

}  // namespace
}  // namespace tl
