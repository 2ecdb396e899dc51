// The one game start every platform shares: where the saved data and the analytics go, the level
// asked for, saves held back, and the game's keys.
#include "platform/game_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_start.h"
#include "engine/analytics.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

class GameHost : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tl-host-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

// The level asked for is the one started; analytics go to the folder's file or stay in memory;
// held saves reach the folder only once let through.
TEST_F(GameHost, StartsTheLevelAskedForWithTheSavesAndAnalyticsWhereAsked) {
  struct Case {
    bool analyticsFile;
    bool holdSaves;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.analyticsFile);
    fs::remove_all(folder);
    fs::create_directories(folder);
    Scene scene;
    GameStart start;
    start.dataFolder = folder;
    start.analyticsFile = c.analyticsFile;
    start.holdSaves = c.holdSaves;
    start.level = StoredLevel(7);
    StartGame(scene, start);
    scene.Frame(1.0f / 60.0f);
    const MainActivity* level = scene.FindSingle<MainActivity>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelNb, 7);
    EXPECT_EQ(fs::exists(folder / kAnalyticsFileName), c.analyticsFile);
    EXPECT_EQ(dynamic_cast<const MemoryAnalytics*>(&scene.analytics()) != nullptr,
              !c.analyticsFile);
    scene.preferences().Save();
    EXPECT_EQ(fs::exists(folder / kPreferencesFileName), !c.holdSaves);
    scene.preferences().HoldSaves(false);
    scene.preferences().Save();
    EXPECT_TRUE(fs::exists(folder / kPreferencesFileName));
  }
}

// Without a data folder the game keeps everything in memory; Escape is the game's only where the
// screen has menus.
TEST_F(GameHost, WithoutAFolderNothingIsWrittenAndTheKeysReachTheMenus) {
  Scene scene;
  StartGame(scene, {.level = StoredLevel(2)});
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(scene.FindSingle<MainActivity>()->levelNb, 2);
  EXPECT_TRUE(scene.preferences().Save());
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(PressGameKey(scene, GameKey::Escape));
  EXPECT_TRUE(scene.timeHeld()) << "Escape did not open the pause menu";
  EXPECT_TRUE(PressGameKey(scene, GameKey::Undo));

  Scene bare;
  EXPECT_FALSE(PressGameKey(bare, GameKey::Escape));
}

}  // namespace
}  // namespace tl
