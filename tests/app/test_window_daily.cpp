// The daily puzzle won in its own window with the mouse: its own win panel comes up in place of
// the level-complete panel, its result is copied, and it leads back to the stored levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/sharing.h"
#include "rules/move.h"
#include "session/game_menus.h"
#include "session/level_source.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "window_play_fixture.h"

namespace tl {
namespace {

class WindowDaily : public WindowPlayFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(0)); }

  const UiText& Text(const std::string& path) const {
    const Object* found = scene.Find("Canvas/" + path);
    EXPECT_NE(found, nullptr) << path;
    return *found->Get<UiText>();
  }
};

TEST_F(WindowDaily, ADailyWinOpensItsOwnPanel) {
  const rules::Level daily = DailyLevel(2026, 12, 25);
  ASSERT_FALSE(daily.knownWin.empty());
  // The day's puzzle left one move before its win.
  const std::vector<rules::Move> first(daily.knownWin.begin(), daily.knownWin.end() - 1);
  WriteOtherLevel(scene.preferences(), {daily, rules::MovesText(first), true});
  ASSERT_TRUE(scene.preferences().Save());
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  GameMenus& menus = *scene.FindSingle<GameMenus>();
  // Ten in the evening of the day, UTC.
  menus.clock = [] { return int64_t{20812} * 86400 + 22 * 3600; };
  ASSERT_NO_FATAL_FAILURE(WaitForPlay());
  ASSERT_EQ(Level()->MovesText(), rules::MovesText(first));

  ASSERT_NO_FATAL_FAILURE(DragMove(rules::MoveText(daily.knownWin.back())));
  ASSERT_TRUE(StepUntil([&] { return menus.Open() == MenuScreen::DailyWon; }))
      << "no daily win panel";
  EXPECT_FALSE(Level()->levelCompletePanel->Shown());
  EXPECT_EQ(Text("DailyWon/Card/Date").text, "2026-12-25, day 25");
  EXPECT_EQ(Text("DailyWon/Card/Moves").text, "Won in 12 moves (fewest known 12)");
  EXPECT_EQ(Text("DailyWon/Card/Streak").text, "Streak: 1 day in a row, best 1");
  EXPECT_EQ(Text("DailyWon/Card/Countdown").text, "Next Daily in 2 h 0 min");

  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*scene.Find("Canvas/DailyWon/Card/Share"))));
  ASSERT_TRUE(StepUntil([&] { return scene.sharing().outcome() != ShareOutcome::Pending; }));
  ASSERT_EQ(scene.sharing().outcome(), ShareOutcome::Copied) << "the desktop has no share sheet";
  ASSERT_TRUE(StepUntil([&] {
    return Text("DailyWon/Card/Status").text == "The result is copied: paste it to a friend.";
  }));
  const std::optional<std::string> pasted = scene.sharing().Paste();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->rfind("Tidelands Daily 2026-12-25 (day 25)\n", 0), 0u) << *pasted;

  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*scene.Find("Canvas/DailyWon/Card/Statistics"))));
  ASSERT_TRUE(StepUntil([&] { return menus.Open() == MenuScreen::DailyStats; }));
  EXPECT_EQ(Text("DailyStats/Card/Days").text, "Played 1, won 1 (100 %)");
  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*scene.Find("Canvas/DailyStats/Card/Back"))));
  ASSERT_TRUE(StepUntil([&] { return menus.Open() == MenuScreen::DailyWon; }));

  ASSERT_NO_FATAL_FAILURE(Click(CentreOf(*scene.Find("Canvas/DailyWon/Card/Levels"))));
  ASSERT_TRUE(StepUntil([&] {
    const MainActivity* level = Level();
    return level && !level->OtherPlayed() && level->levelText &&
           level->levelText->text == "Level 1 of 50";
  })) << "the stored levels did not come back";
}

}  // namespace
}  // namespace tl
