// The hints of a generated level, endless or daily, begin with the generator's own winning list:
// the first hint needs no search, in the game or from the hint command, the list is kept with
// the level across a quit, and a saved list that no longer wins is searched past, the hints
// still winning the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hint_command.h"
#include "app/play_session.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "rules/level_generator.h"
#include "rules/solver.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/level_wins.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "session/saved_progress.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

// The first level of the easy endless run, as the menus make it.
rules::Level EndlessLevel() {
  static const rules::Level level = [] {
    rules::Level made = rules::GenerateLevel(0, rules::Difficulty::Easy).level;
    made.origin = EndlessOrigin(0, rules::Difficulty::Easy);
    made.title = OriginTitle(made.origin);
    return made;
  }();
  return level;
}

// The daily puzzle of 25 December 2026, whose search from the start takes thousands of boards.
rules::Level DailyLevel() {
  static const rules::Level level = [] {
    rules::Level made = rules::GenerateLevel(20261225, kDailyDifficulty).level;
    made.origin = DailyOrigin(DayOf(2026, 12, 25).value());
    made.title = OriginTitle(made.origin);
    return made;
  }();
  return level;
}

// True when `moves` made from the start of `level` win it.
bool Wins(const rules::Level& level, const std::vector<rules::Move>& moves) {
  const std::optional<rules::SolverLevel> end =
      rules::ApplyMoves(rules::SolverLevelOf(level), moves);
  return end && rules::MeetsRequirements(rules::TotalsOf(*end), end->requirements);
}

// The game on a data folder of its own, quit and started again as a player would.
class GeneratedLevelHints : public MenuFixture {
 protected:
  GeneratedLevelHints() : MenuFixture(kLevel, DataFolder("tidelands-generated-hints")) {}

  HintGuide& Guide() { return *scene().FindSingle<HintGuide>(); }
  bool Thinking() {
    const UiText& status = *Guide().statusText;
    return status.object().Shown() && status.text.starts_with("Thinking");
  }

  // Asks for a hint and gives the move shown once any search has ended.
  std::optional<rules::Move> NextHint() {
    Guide().ShowHint();
    for (int frame = 0; frame < 20000 && Guide().Searching(); ++frame) Frames(1);
    return Guide().ShownMove();
  }
};

// A generated level as the menus start it, with the list its generation proved.
struct MadeLevel {
  const char* name;
  std::function<void(Scene& scene, GameMenus& menus)> ask;
  std::function<rules::GeneratedLevel()> made;
};

const MadeLevel kMadeLevels[] = {
    {"endless",
     [](Scene& scene, GameMenus& menus) {
       RaiseFurthestLevel(scene.preferences(), 9);
       menus.StartEndless(static_cast<int>(rules::Difficulty::Easy));
     },
     [] { return rules::GenerateLevel(0, rules::Difficulty::Easy); }},
    {"daily",
     [](Scene&, GameMenus& menus) {
       const CalendarDay day = DayOf(2026, 12, 25).value();
       menus.clock = [day] { return int64_t{day.days} * 86400 + 43200; };
       menus.PlayDaily();
     },
     [] { return rules::GenerateLevel(20261225, kDailyDifficulty); }},
};

// The first hint shows the generator's first move on the frame it is asked for, with no search;
// after that move and a quit, the resumed level's hint is the list's next move, again at once.
TEST_F(GeneratedLevelHints, TheFirstHintFollowsTheGeneratorsListAndSurvivesAQuit) {
  for (const MadeLevel& kind : kMadeLevels) {
    SCOPED_TRACE(kind.name);
    kind.ask(scene(), Game());
    ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel(60.0f));
    const rules::GeneratedLevel expected = kind.made();
    ASSERT_TRUE(Level().OtherPlayed()->SameBoard(expected.level));
    ASSERT_GE(expected.moves.size(), 2u);

    Guide().ShowHint();
    EXPECT_FALSE(Guide().Searching());
    EXPECT_FALSE(Thinking());
    ASSERT_TRUE(Guide().ShownMove());
    EXPECT_EQ(rules::MoveText(*Guide().ShownMove()), rules::MoveText(expected.moves[0]));
    EXPECT_EQ(Guide().MovesToWin(), expected.moves.size());

    ASSERT_NO_FATAL_FAILURE(Play(rules::MoveText(expected.moves[0])));
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NE(Level().OtherPlayed(), nullptr);
    ASSERT_TRUE(Level().OtherPlayed()->SameBoard(expected.level));
    EXPECT_EQ(Level().MovesText(), rules::MoveText(expected.moves[0]));
    Guide().ShowHint();
    EXPECT_FALSE(Guide().Searching());
    ASSERT_TRUE(Guide().ShownMove());
    EXPECT_EQ(rules::MoveText(*Guide().ShownMove()), rules::MoveText(expected.moves[1]));
    EXPECT_EQ(Guide().MovesToWin(), expected.moves.size() - 1);

    // The stored levels again, for the next kind.
    Level().StartLevel(kLevel);
    Frames(2);
  }
}

// What a saved list may have become: the hints search from the level start instead, say so
// meanwhile, and followed one after another they win the level.
struct SavedList {
  const char* name;
  std::optional<std::string> text;
};

TEST_F(GeneratedLevelHints, ASavedListThatNoLongerWinsIsSearchedPast) {
  const std::vector<rules::Move>& own = EndlessLevel().knownWin;
  const SavedList savedLists[] = {
      {"a save from before lists were kept", std::nullopt},
      {"cut short", rules::MovesText(std::vector<rules::Move>(own.begin(), own.end() - 1))},
      {"another level's", std::string(KnownWin(0))},
      {"no moves at all", "river>99;forest"},
  };
  for (const SavedList& saved : savedLists) {
    SCOPED_TRACE(saved.name);
    Level().PlayOther(EndlessLevel());
    Frames(2);
    ASSERT_TRUE(session->SaveProgress());
    session.reset();
    {
      const std::unique_ptr<Preferences> file = OpenSavedProgress(folder(), {});
      ASSERT_TRUE(file->HasKey(kOtherWinKey));
      if (saved.text)
        file->SetString(kOtherWinKey, *saved.text);
      else
        file->Remove(kOtherWinKey);
      ASSERT_TRUE(file->Save());
    }
    session = PlaySession::Resuming(folder());
    Frames(2);
    ASSERT_NE(Level().OtherPlayed(), nullptr);

    Guide().ShowHint();
    EXPECT_TRUE(Guide().Searching());
    EXPECT_TRUE(Thinking());
    for (int hints = 0; hints < 80 && !Level().LevelEnding(); ++hints) {
      const std::optional<rules::Move> move = NextHint();
      ASSERT_TRUE(move) << "after " << Level().MovesText();
      ASSERT_NO_FATAL_FAILURE(Play(rules::MoveText(*move)));
    }
    ASSERT_TRUE(Level().LevelEnding()) << Level().MovesText();
    for (int frame = 0; frame < 600 && !Level().levelCompletePanel->Shown(); ++frame) Frames(1);
    EXPECT_FALSE(scene().preferences().HasKey(kOtherWinKey)) << "the won level's list is gone";
  }
}

// The hint command's function on a generated level follows the level's known win as it is, in
// its own order, checking it at a board a move; a list that does not win is searched past, and
// the plan found wins.
TEST(GeneratedLevelHint, TheKnownWinIsFollowedAndABadOneIsSearchedPast) {
  const rules::Level level = DailyLevel();
  const Hint own = HintAfter(level, {});
  EXPECT_EQ(rules::MovesText(own.plan), rules::MovesText(level.knownWin));
  EXPECT_LE(own.evaluations, static_cast<int64_t>(level.knownWin.size()));

  // The same drops the other way round win as well, and are not the solver's order.
  rules::Level reversed = level;
  std::reverse(reversed.knownWin.begin(), reversed.knownWin.end());
  ASSERT_TRUE(Wins(level, reversed.knownWin));
  EXPECT_EQ(rules::MovesText(HintAfter(reversed, {}).plan), rules::MovesText(reversed.knownWin));

  rules::Level cut = reversed;
  cut.knownWin.pop_back();
  const Hint searched = HintAfter(cut, {});
  ASSERT_TRUE(searched.found);
  EXPECT_TRUE(Wins(level, searched.plan));
}

}  // namespace
}  // namespace tl
