// The other kinds of level on the real game screen, through the menus as a finger uses them:
// a typed or pasted code, sharing the current level, the daily puzzle and the endless run, each
// played, resumed after a quit and won through the pointer path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/play_session.h"
#include "content/game_start.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "engine/text_field.h"
#include "rules/level_code.h"
#include "rules/level_generator.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/daily_words.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "session/saved_progress.h"
#include "tests/app/menu_fixture.h"

namespace tl {
namespace {

class LevelKinds : public MenuFixture {
 protected:
  explicit LevelKinds(std::optional<std::filesystem::path> folder = {})
      : MenuFixture(kLevel, std::move(folder)) {}

  // Runs on from the win until the level-complete panel is shown.
  void FinishWin() {
    ASSERT_TRUE(Level().LevelEnding());
    for (int i = 0;
         i < 600 && !Level().levelCompletePanel->Shown() && Game().Open() != MenuScreen::DailyWon;
         ++i)
      Frames(1);
  }

  void EnterCode(const std::string& text) {
    Tap("PauseButton");
    Tap("PauseMenu/Card/EnterCode");
    ASSERT_EQ(Game().Open(), MenuScreen::EnterCode);
    ASSERT_NE(FocusedTextField(scene()), nullptr) << "the field takes the keys at once";
    // The field keeps what was typed before; it is erased as a player would.
    while (!Game().kinds.codeField->text.empty()) PressEditKey(scene(), EditKey::Backspace);
    TypeText(scene(), text);
    Tap("EnterCode/Card/Play");
  }
};

TEST_F(LevelKinds, ATypedOrPastedCodeIsPlayedAndABadOneIsExplained) {
  EnterCode("1bad-code");
  EXPECT_EQ(Game().Open(), MenuScreen::EnterCode);
  EXPECT_TRUE(TextOf("EnterCode/Card/Problem").starts_with("That level code does not work: "))
      << TextOf("EnterCode/Card/Problem");
  EXPECT_EQ(Level().OtherPlayed(), nullptr);
  Tap("EnterCode/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
  Tap("PauseMenu/Card/Resume");

  struct Case {
    const char* name;
    int stored;
    std::string (*typed)(const std::string& code);
  };
  const Case cases[] = {
      {"the code itself", 7, [](const std::string& code) { return code; }},
      {"a link with spaces around", 12,
       [](const std::string& code) { return "  https://example.org/?code=" + code + "&mute \n"; }},
      {"the code in groups as Share shows it", 3,
       [](const std::string& code) { return rules::GroupedCode(code); }},
      {"the code in groups with hyphens", 4,
       [](const std::string& code) {
         std::string grouped = rules::GroupedCode(code);
         std::replace(grouped.begin(), grouped.end(), ' ', '-');
         return grouped;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rules::Level wanted = StoredLevel(c.stored);
    ASSERT_NO_FATAL_FAILURE(EnterCode(c.typed(rules::LevelCode(wanted))));
    Frames(2);
    const rules::Level* played = Level().OtherPlayed();
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->SameBoard(wanted));
    EXPECT_EQ(Level().levelText->text, "Shared level");
    EXPECT_EQ(Level().levelNb, kLevel) << "the stored level to play next stays";
    EXPECT_EQ(Game().Open(), MenuScreen::None);
  }
}

TEST_F(LevelKinds, TheCodeFieldKeepsItsTextAndForgetsAnOldProblemOnAnyEdit) {
  UiTextField& field = *Game().kinds.codeField;
  UiText& problem = *Game().kinds.codeProblem;
  Tap("PauseButton");
  Tap("PauseMenu/Card/EnterCode");
  EXPECT_EQ(TextOf("EnterCode/Card/CodeField/Text"), "|Paste or type a code");
  EXPECT_LT(field.display->colour.a, field.textColour.a) << "the placeholder is dimmed";

  const std::function<void()> edits[] = {
      [&] { TypeText(scene(), "x"); },
      [&] { PressEditKey(scene(), EditKey::Backspace); },
      [&] { field.SetText("1pasted"); },
  };
  for (const auto& edit : edits) {
    Tap("EnterCode/Card/Play");
    ASSERT_FALSE(problem.text.empty()) << field.text;
    edit();
    EXPECT_EQ(problem.text, "") << field.text;
  }

  TypeText(scene(), "ABC");
  const std::string typed = field.text;
  Tap("EnterCode/Card/Back");
  Tap("PauseMenu/Card/EnterCode");
  EXPECT_EQ(field.text, typed) << "Back and reopening keep the text";
  EXPECT_EQ(TextOf("EnterCode/Card/CodeField/Text"), typed + "|");

  field.SetText(rules::LevelCode(StoredLevel(9)));
  Tap("EnterCode/Card/Play");
  Frames(2);
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  // The game screen is built again for the level played: the old field is gone.
  Tap("PauseButton");
  Tap("PauseMenu/Card/EnterCode");
  EXPECT_EQ(Game().kinds.codeField->text, "") << "a played code is not kept";
}

TEST_F(LevelKinds, ShareShowsTheCurrentLevelsCodeAndCopiesIt) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Share");
  ASSERT_EQ(Game().Open(), MenuScreen::Share);
  const std::string code = rules::LevelCode(StoredLevel(kLevel));
  EXPECT_EQ(TextOf("Share/Card/Code"), rules::GroupedCode(code)) << "shown in groups";
  EXPECT_EQ(TextOf("Share/Card/ShareAction/Label"), "Copy code") << "no share sheet, no links";
  EXPECT_EQ(TextOf("Share/Card/Status"), "");
  Tap("Share/Card/ShareAction");
  EXPECT_EQ(scene().sharing().Paste(), code) << "copied bare";
  EXPECT_EQ(TextOf("Share/Card/Status"), "The code is copied.");
  Tap("Share/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Pause);
}

TEST_F(LevelKinds, UndoAndRedoStayOnTheOtherLevel) {
  // The shared level has the same board as the stored level in play, so the board could not show a
  // slip back to the stored one. The OtherPlayed checks after undo and redo are what would catch
  // it.
  const rules::Level wanted = StoredLevel(kLevel);
  const std::string first = "path>26";
  ASSERT_NO_FATAL_FAILURE(EnterCode(rules::LevelCode(wanted)));
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(Play(first));
  EXPECT_EQ(Level().MovesText(), first);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Undo");
  Frames(60);
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(Level().MovesText(), "");
  Tap("PauseMenu/Card/Redo");
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(Level().MovesText(), first);
  EXPECT_EQ(Level().session().SavedMoves(), first);
}

// The daily puzzle of a fixed day: made over frames, won by the generator's own list, recorded.
TEST_F(LevelKinds, TheDailyPuzzleIsMadeWonAndRecordedWithItsStreak) {
  const CalendarDay day = DayOf(2026, 12, 25).value();
  Game().clock = [day] { return int64_t{day.days} * 86400 + 43200; };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  ASSERT_EQ(Game().Open(), MenuScreen::Daily);
  EXPECT_EQ(TextOf("Daily/Card/Date"), "2026-12-25 (UTC)");
  EXPECT_EQ(TextOf("Daily/Card/Streak"), "Streak: 0 days in a row, best 0");
  Tap("Daily/Card/Play");
  EXPECT_EQ(Game().Open(), MenuScreen::Making);
  EXPECT_EQ(TextOf("Making/Card/Title"), "Making a new level…");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  // The screen built for the puzzle keeps the day's clock too.
  Game().clock = [day] { return int64_t{day.days} * 86400 + 43200; };

  const rules::GeneratedLevel expected = rules::GenerateLevel(20261225, rules::Difficulty::Normal);
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(expected.level));
  EXPECT_EQ(Level().levelText->text, "Daily 2026-12-25");
  ASSERT_NO_FATAL_FAILURE(Play(rules::MovesText(expected.moves)));
  ASSERT_NO_FATAL_FAILURE(FinishWin());

  const DailyRecord record = ReadDailyRecord(scene().preferences());
  EXPECT_TRUE(WonToday(record, day));
  EXPECT_EQ(record.moves, static_cast<int>(expected.moves.size()));
  EXPECT_EQ(CurrentStreak(record, day), 1);
  EXPECT_EQ(scene().preferences().GetInt(kLevelNbKey, 0), kLevel) << "no stored level was won";

  ASSERT_EQ(Game().Open(), MenuScreen::DailyWon) << "the day's own win panel";
  EXPECT_FALSE(Level().levelCompletePanel->Shown());
  EXPECT_EQ(TextOf("DailyWon/Card/Date"), "2026-12-25, day 25");
  EXPECT_EQ(TextOf("DailyWon/Card/Moves"), "Won in 12 moves (fewest known 12)");
  EXPECT_EQ(TextOf("DailyWon/Card/Streak"), "Streak: 1 day in a row, best 1");
  EXPECT_EQ(TextOf("DailyWon/Card/Countdown"), "Next Daily in 12 h 0 min");
  Tap("DailyWon/Card/Levels");
  EXPECT_EQ(Level().OtherPlayed(), nullptr) << "the stored levels come back after the day's";
  EXPECT_EQ(Level().levelNb, kLevel);
  Game().clock = [day] { return int64_t{day.days} * 86400 + 43200; };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  EXPECT_EQ(TextOf("Daily/Card/Result"),
            "Won today in " + std::to_string(expected.moves.size()) + " moves.");
}

// A past day from the archive, chosen on its month's calendar: the same level as that day's,
// its win recorded for its day and ticked, the streak left as it stood.
TEST_F(LevelKinds, AnArchiveDayIsWonWithoutMovingTheStreak) {
  const CalendarDay today = DayOf(2027, 1, 3).value();
  const auto noon = [today] { return int64_t{today.days} * 86400 + 43200; };
  DailyRecord standing = DailyWon({}, CalendarDay{today.days - 1}, 10);
  WriteDailyRecord(scene().preferences(), standing);
  Game().clock = noon;
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  Tap("Daily/Card/Archive");
  ASSERT_EQ(Game().Open(), MenuScreen::DailyArchive);
  EXPECT_EQ(TextOf("DailyArchive/Card/Month"), "January 2027");
  EXPECT_FALSE(scene().Find("Canvas/DailyArchive/Card/Later")->Shown()) << "no month ahead";
  // 1 January 2027 is a Friday, Monday first: the calendar's fifth cell.
  EXPECT_FALSE(scene().Find("Canvas/DailyArchive/Card/Day3")->Shown());
  EXPECT_EQ(TextOf("DailyArchive/Card/Day4/Number"), "1");
  Tap("DailyArchive/Card/Day7");
  EXPECT_EQ(Game().Open(), MenuScreen::DailyArchive) << "a day to come is not played";
  Tap("DailyArchive/Card/Earlier");
  EXPECT_EQ(TextOf("DailyArchive/Card/Month"), "December 2026");
  EXPECT_FALSE(scene().Find("Canvas/DailyArchive/Card/Earlier")->Shown())
      << "the first puzzle's month is the first";
  // 1 December 2026 is a Tuesday.
  EXPECT_EQ(TextOf("DailyArchive/Card/Day1/Number"), "1");
  Tap("DailyArchive/Card/Day1");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  Game().clock = noon;
  const rules::GeneratedLevel expected = rules::GenerateLevel(20261201, rules::Difficulty::Normal);
  ASSERT_TRUE(Level().OtherPlayed()->SameBoard(expected.level)) << "the day's own puzzle";
  EXPECT_EQ(Level().levelText->text, "Daily 2026-12-01");
  ASSERT_NO_FATAL_FAILURE(Play(rules::MovesText(expected.moves)));
  ASSERT_NO_FATAL_FAILURE(FinishWin());
  ASSERT_EQ(Game().Open(), MenuScreen::DailyWon);
  EXPECT_EQ(TextOf("DailyWon/Card/Date"), "2026-12-01, day 1");
  EXPECT_EQ(TextOf("DailyWon/Card/Streak"), "Streak: 1 day in a row, best 1");

  EXPECT_EQ(ReadDailyRecord(scene().preferences()), standing) << "the record did not move";
  const DailyStats stats = ReadDailyStats(scene().preferences());
  ASSERT_TRUE(stats.won.contains(DayOf(2026, 12, 1).value()));
  EXPECT_FALSE(stats.won.at(DayOf(2026, 12, 1).value()).onItsDay);
  EXPECT_EQ(SummarizeDaily(stats, standing, today).currentStreak, 1);

  Tap("DailyWon/Card/Levels");
  Game().clock = noon;
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  Tap("Daily/Card/Archive");
  Tap("DailyArchive/Card/Earlier");
  EXPECT_TRUE(scene().Find("Canvas/DailyArchive/Card/Day1/Tick")->Shown()) << "the won day";
  EXPECT_FALSE(scene().Find("Canvas/DailyArchive/Card/Day2/Tick")->Shown());
  Tap("DailyArchive/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Daily);
}

// A hint asked on the day's puzzle counts for the day, and the shared result marks the move it
// came before apart from the others.
TEST_F(LevelKinds, AHintedDailyWinIsSharedWithItsMarks) {
  const CalendarDay day = DayOf(2026, 12, 25).value();
  const auto noon = [day] { return int64_t{day.days} * 86400 + 43200; };
  Game().clock = noon;
  Game().PlayDaily();
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  Game().clock = noon;
  const rules::GeneratedLevel expected = rules::GenerateLevel(20261225, rules::Difficulty::Normal);
  const std::vector<rules::Move>& moves = expected.moves;
  ASSERT_NO_FATAL_FAILURE(Play(rules::MoveText(moves[0])));
  Frames(30);
  Game().Hint();
  ASSERT_TRUE(scene().FindSingle<HintGuide>()->ShownMove()) << "a hint is on show";
  ASSERT_NO_FATAL_FAILURE(
      Play(rules::MovesText(std::vector<rules::Move>(moves.begin() + 1, moves.end()))));
  ASSERT_NO_FATAL_FAILURE(FinishWin());
  ASSERT_EQ(Game().Open(), MenuScreen::DailyWon);
  Tap("DailyWon/Card/Share");
  EXPECT_EQ(TextOf("DailyWon/Card/Status"), "The result is copied: paste it to a friend.");
  DailyResult result;
  result.day = day;
  result.moves = static_cast<int>(moves.size());
  result.fewest = result.moves;
  result.hintedMoves = {2};
  result.hints = 1;
  result.streak = 1;
  EXPECT_EQ(scene().sharing().Paste(), DailyShareText(result, ""));
  EXPECT_EQ(ResultMarks(result).rfind("\xF0\x9F\x9F\xA6\xF0\x9F\x92\xA1", 0), 0u)
      << "one move alone, then the hinted one";
}

// The daily screen left open over midnight counts down to it and then shows the new day.
TEST_F(LevelKinds, TheDailyScreenTurnsToTheNewDayAtMidnight) {
  const int64_t midnight = int64_t{DayOf(2026, 12, 26).value().days} * 86400;
  int64_t now = midnight - 61;
  Game().clock = [&now] { return now; };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  EXPECT_EQ(TextOf("Daily/Card/Date"), "2026-12-25 (UTC)");
  EXPECT_EQ(TextOf("Daily/Card/Countdown"), "Next Daily in 2 min");
  now = midnight - 59;
  Frames(1);
  EXPECT_EQ(TextOf("Daily/Card/Countdown"), "Next Daily in 1 min");
  now = midnight;
  Frames(1);
  EXPECT_EQ(TextOf("Daily/Card/Date"), "2026-12-26 (UTC)");
  EXPECT_EQ(TextOf("Daily/Card/Countdown"), "Next Daily in 24 h 0 min");
}

// The statistics from the daily screen: days played and won, the streaks, a bar a group of wins
// by moves over the fewest, the longest bar full, and the hints.
TEST_F(LevelKinds, TheStatisticsShowTheDaysStreaksAndBars) {
  const CalendarDay today = DayOf(2026, 12, 24).value();
  DailyStats stats;
  StatsPlayed(stats, DayOf(2026, 12, 20).value());
  for (int k = 0; k < 4; ++k) StatsWon(stats, CalendarDay{today.days - 3 + k}, 12, 12, true);
  StatsWon(stats, DayOf(2026, 12, 2).value(), 15, 12, false);
  StatsWon(stats, DayOf(2026, 12, 3).value(), 30, 12, false);
  StatsHinted(stats, today, 2);
  WriteDailyStats(scene().preferences(), stats);
  Game().clock = [today] { return int64_t{today.days} * 86400 + 60; };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  EXPECT_EQ(TextOf("Daily/Card/Countdown"), "Next Daily in 23 h 59 min");
  EXPECT_EQ(TextOf("Daily/Card/Streak"), "Streak: 4 days in a row, best 4");
  Tap("Daily/Card/Statistics");
  ASSERT_EQ(Game().Open(), MenuScreen::DailyStats);
  EXPECT_EQ(TextOf("DailyStats/Card/Days"), "Played 7, won 6 (86 %)");
  EXPECT_EQ(TextOf("DailyStats/Card/Streaks"), "Streak 4, best 4");
  EXPECT_EQ(TextOf("DailyStats/Card/Hints"), "Hints used: 1");
  const auto blocks = [this](int bar) {
    int shown = 0;
    for (size_t b = 0; b < kBarBlocks; ++b)
      shown += scene()
                   .Find("Canvas/DailyStats/Card/Bar" + std::to_string(bar) + "/Block" +
                         std::to_string(b))
                   ->Shown();
    return shown;
  };
  const int expected[] = {10, 0, 3, 3};
  const char* counts[] = {"4", "0", "1", "1"};
  for (int bar = 0; bar < 4; ++bar) {
    EXPECT_EQ(blocks(bar), expected[bar]) << bar;
    EXPECT_EQ(TextOf("DailyStats/Card/Bar" + std::to_string(bar) + "/Count"), counts[bar]);
  }
  Tap("DailyStats/Card/Back");
  EXPECT_EQ(Game().Open(), MenuScreen::Daily);
}

TEST_F(LevelKinds, EndlessOpensFromLevelTenAndGoesOnToItsNextLevel) {
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Endless");
  EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect) << "shut before level 10 is reached";

  RaiseFurthestLevel(scene().preferences(), 9);
  Tap("LevelSelect/Card/Endless");
  ASSERT_EQ(Game().Open(), MenuScreen::Endless);
  Tap("Endless/Card/Easy");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  EXPECT_EQ(Level().levelText->text, "Endless 1, easy");
  const rules::GeneratedLevel first = rules::GenerateLevel(0, rules::Difficulty::Easy);
  ASSERT_TRUE(Level().OtherPlayed()->SameBoard(first.level));
  ASSERT_NO_FATAL_FAILURE(Play(rules::MovesText(first.moves)));
  ASSERT_NO_FATAL_FAILURE(FinishWin());
  EXPECT_EQ(ReadEndlessLevel(scene().preferences(), rules::Difficulty::Easy), 1);

  Tap("LevelComplete/Next");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  EXPECT_EQ(Level().levelText->text, "Endless 2, easy");
  EXPECT_TRUE(
      Level().OtherPlayed()->SameBoard(rules::GenerateLevel(1, rules::Difficulty::Easy).level));
}

// The making of a level stops by its Back button and by Escape, back on the screen the Daily was
// opened from, and no level is played. Each stop comes before the making's first frame, which might
// otherwise finish it.
TEST_F(LevelKinds, MakingALevelStopsByBackAndByEscape) {
  struct Case {
    const char* name;
    std::function<void()> stop;
  };
  const Case cases[] = {
      {"the Back button",
       [this] {
         const PixelRect area =
             Control("Making/Card/Back").Get<UiRect>()->ScreenRect(scene().screenSize());
         const glm::vec2 middle{area.x + 0.5f * area.w, area.y + 0.5f * area.h};
         scene().PointerDown(middle);
         scene().PointerUp(middle);
         Frames(1);
       }},
      {"Escape", [this] { EXPECT_TRUE(EscapePressed(scene())); }},
  };
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Daily");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().PlayDaily();
    ASSERT_EQ(Game().Open(), MenuScreen::Making);
    c.stop();
    EXPECT_FALSE(Game().Making());
    EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
    Frames(30);
    EXPECT_EQ(Level().OtherPlayed(), nullptr);
    EXPECT_EQ(Game().Open(), MenuScreen::LevelSelect);
  }
}

// Each difficulty runs on its own: a win at easy leaves expert's first level to play, and the
// endless screen marks the run being played.
TEST_F(LevelKinds, EachDifficultyHasItsOwnEndlessRun) {
  RaiseFurthestLevel(scene().preferences(), 9);
  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Endless");
  Tap("Endless/Card/Easy");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  ASSERT_NO_FATAL_FAILURE(
      Play(rules::MovesText(rules::GenerateLevel(0, rules::Difficulty::Easy).moves)));
  ASSERT_NO_FATAL_FAILURE(FinishWin());
  Tap("LevelComplete/Next");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());

  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Endless");
  EXPECT_EQ(TextOf("Endless/Card/Explain"),
            "New levels made for you, one after another. Next: level 2, easy.");
  Tap("Endless/Card/Expert");
  ASSERT_NO_FATAL_FAILURE(AwaitMadeLevel());
  EXPECT_EQ(Level().levelText->text, "Endless 1, expert");
  EXPECT_TRUE(
      Level().OtherPlayed()->SameBoard(rules::GenerateLevel(0, rules::Difficulty::Expert).level));

  Tap("PauseButton");
  Tap("PauseMenu/Card/Levels");
  Tap("LevelSelect/Card/Endless");
  EXPECT_EQ(TextOf("Endless/Card/Explain"),
            "New levels made for you, one after another. Next: level 1, expert.");
  // The run being played wears the tick; the others are drawn as ready to pick as it is.
  const auto ticked = [this](const std::string& button) {
    return Control("Endless/Card/" + button).Child("Chosen")->Shown();
  };
  EXPECT_TRUE(ticked("Expert"));
  for (const char* other : {"Easy", "Normal", "Hard"}) {
    EXPECT_FALSE(ticked(other)) << other;
    EXPECT_EQ(Control("Endless/Card/" + std::string(other)).Get<UiImage>()->colour,
              Control("Endless/Card/Expert").Get<UiImage>()->colour)
        << other;
    EXPECT_EQ(Control("Endless/Card/" + std::string(other) + "/Label").Get<UiText>()->colour,
              Control("Endless/Card/Expert/Label").Get<UiText>()->colour)
        << other;
  }
}

// The saved data on disk: a quit in the middle of another level resumes it, its moves apart from
// the stored level's in progress.
class LevelKindsSaved : public LevelKinds {
 protected:
  LevelKindsSaved() : LevelKinds(DataFolder("tidelands-kinds")) {}
};

TEST_F(LevelKindsSaved, AnotherLevelResumesAfterAQuitAndItsWinLeadsBackToTheStoredLevel) {
  // Leaves a move on the stored level first, so the end of the test can tell whether the other
  // level's moves overwrote it.
  ASSERT_NO_FATAL_FAILURE(Play("path>26"));
  const rules::Level shared = StoredLevel(0);
  ASSERT_NO_FATAL_FAILURE(EnterCode(rules::LevelCode(shared)));
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(Play("path>20"));
  ASSERT_NO_FATAL_FAILURE(Quit());

  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(shared));
  EXPECT_EQ(Level().MovesText(), "path>20");
  // Level 0 is won by a path on cell 37. The path was dropped on 20 before the quit and is dragged
  // on from there, so this move can win only if the resumed board still holds it.
  ASSERT_NO_FATAL_FAILURE(Play("20>37"));
  ASSERT_NO_FATAL_FAILURE(FinishWin());
  // Quits without tapping Next, so the win itself must have removed the other level from the saved
  // data.
  ASSERT_NO_FATAL_FAILURE(Quit());

  EXPECT_EQ(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(Level().levelNb, kLevel);
  EXPECT_EQ(Level().MovesText(), "path>26") << "the stored level's own moves were kept";
}

// The game started from a data folder with a code, as `--code` and `?code=` start it, and quit
// and started again with another.
class CodeAtTheStart : public ::testing::Test {
 protected:
  ~CodeAtTheStart() override {
    scene_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Ends the game running, if any, and starts it with `code`; runs its first frames.
  void StartWith(const std::string& code) {
    scene_ = std::make_unique<Scene>();
    StartGameWithCode(*scene_, Start(), code);
    FirstFrames();
  }
  // Ends the game running and starts it with stored level `levelNb` asked for, as `--level` and
  // `?level=` start it, or with none; runs its first frames.
  void StartAt(std::optional<int> levelNb) {
    scene_ = std::make_unique<Scene>();
    GameStart start = Start();
    if (levelNb) start.level = StoredLevel(*levelNb);
    StartGame(*scene_, start);
    FirstFrames();
  }
  // A start on the test's data folder, its warnings kept.
  GameStart Start() {
    GameStart start;
    start.dataFolder = folder_;
    start.warn = [this](const std::string& line) { warnings_.push_back(line); };
    return start;
  }
  void FirstFrames() {
    for (int i = 0; i < 2; ++i) scene_->Frame(DragTiming{}.frame);
  }
  MainActivity& Level() const { return *scene_->FindSingle<MainActivity>(); }
  GameMenus& Game() const { return *scene_->FindSingle<GameMenus>(); }
  // Plays `moves` by the pointer; each is saved as it is made.
  void Play(const std::string& moves) {
    const PlayScreen screen(*scene_);
    for (const rules::Move& move : ParseMoves(moves)) {
      const std::optional<std::string> why = PlayMove(screen, move, DragTiming{});
      ASSERT_FALSE(why) << *why;
    }
  }

  const std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                        ("tidelands-code-start-" + std::to_string(::getpid()));
  std::vector<std::string> warnings_;
  std::unique_ptr<Scene> scene_;
};

// A code given at the start: a new one starts afresh, the one in progress resumes, a bad one
// changes nothing and is said over the game in the code entry.
TEST_F(CodeAtTheStart, ResumesTheSameLevelAndABadOneIsSaid) {
  const std::string code = rules::LevelCode(StoredLevel(0));
  ASSERT_NO_FATAL_FAILURE(StartWith(code));
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(StoredLevel(0)));
  ASSERT_NO_FATAL_FAILURE(Play("path>20"));

  ASSERT_NO_FATAL_FAILURE(StartWith(code));
  EXPECT_EQ(Level().MovesText(), "path>20") << "the same link again resumes the level";

  const std::string other = rules::LevelCode(StoredLevel(1));
  ASSERT_NO_FATAL_FAILURE(StartWith(other));
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(StoredLevel(1)));
  EXPECT_EQ(Level().MovesText(), "");
  EXPECT_TRUE(warnings_.empty());

  const std::string truncated = other.substr(0, other.size() - 3);
  ASSERT_NO_FATAL_FAILURE(StartWith(truncated));
  ASSERT_EQ(warnings_.size(), 1u);
  const std::string& sentence = warnings_.front();
  EXPECT_TRUE(sentence.starts_with("That level code does not work: ")) << sentence;
  EXPECT_EQ(scene_->preferences().GetString(kOtherCodeKey), other) << "a bad code changes nothing";
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(StoredLevel(1))) << "the saved level plays on";
  EXPECT_EQ(Game().Open(), MenuScreen::EnterCode);
  EXPECT_EQ(Game().kinds.codeField->text, truncated);
  EXPECT_EQ(Game().kinds.codeProblem->text, sentence);
}

// A stored level asked for at the start is played while another level is in progress; the other
// level's moves stay saved and resume when the game starts with no level asked.
TEST_F(CodeAtTheStart, AnAskedStoredLevelIsPlayedAndTheOtherLevelWaits) {
  const rules::Level shared = StoredLevel(0);
  ASSERT_NO_FATAL_FAILURE(StartWith(rules::LevelCode(shared)));
  ASSERT_NO_FATAL_FAILURE(Play("path>20"));

  ASSERT_NO_FATAL_FAILURE(StartAt(3));
  EXPECT_EQ(Level().OtherPlayed(), nullptr);
  EXPECT_EQ(Level().levelNb, 3);
  EXPECT_EQ(scene_->preferences().GetString(kOtherMovesKey), "path>20");
  EXPECT_EQ(scene_->preferences().GetString(kOtherCodeKey), rules::LevelCode(shared));

  ASSERT_NO_FATAL_FAILURE(StartAt(std::nullopt));
  ASSERT_NE(Level().OtherPlayed(), nullptr);
  EXPECT_TRUE(Level().OtherPlayed()->SameBoard(shared));
  EXPECT_EQ(Level().MovesText(), "path>20");
  EXPECT_TRUE(warnings_.empty());
}

TEST(OtherLevel, OriginsSurviveTheirSavedText) {
  const CalendarDay day = DayOf(2027, 2, 28).value();
  rules::LevelOrigin shared;
  shared.kind = rules::LevelOrigin::Kind::Code;
  const rules::LevelOrigin origins[] = {
      shared,
      EndlessOrigin(0, rules::Difficulty::Easy),
      EndlessOrigin(41, rules::Difficulty::Expert),
      DailyOrigin(day),
  };
  for (const rules::LevelOrigin& origin : origins) {
    const std::string text = OriginText(origin);
    SCOPED_TRACE(text);
    EXPECT_EQ(OriginFromText(text), origin);
  }
  // Year, month and day as digits: 2027, 02 and 28 give 20270228.
  EXPECT_EQ(DailyOrigin(day).seed, 20270228u);
  // Covers missing parts, an unknown difficulty, a negative number, a day that does not exist
  // (2027 is no leap year), a month without its leading zero and an unknown kind.
  for (const char* bad : {"", "endless", "endless easy", "endless hardest 3", "endless easy -1",
                          "daily 2027-02-29", "daily 2027-2-28", "stored 3"})
    EXPECT_EQ(OriginFromText(bad), std::nullopt) << bad;
}

TEST(OtherLevel, ASavedCodeThatNoLongerReadsIsNoLevel) {
  Preferences preferences;
  OtherLevel other;
  other.level = StoredLevel(5);
  other.level.origin = EndlessOrigin(4, rules::Difficulty::Hard);
  other.moves = "path>20";
  WriteOtherLevel(preferences, other);
  const std::optional<OtherLevel> read = ReadOtherLevel(preferences);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->level.SameBoard(other.level));
  EXPECT_EQ(read->level.origin, other.level.origin);
  // The title is not set before the write, so it has to come from the origin on reading: number 4,
  // counted from 0, is shown as 5.
  EXPECT_EQ(read->level.title, "Endless 5, hard");
  EXPECT_EQ(read->moves, "path>20");

  std::string code = *preferences.GetString(kOtherCodeKey);
  // Changes the last character to a different letter. The origin and moves saved beside it stay
  // good, so the code alone must make the whole saved level count as none.
  code.back() = code.back() == 'A' ? 'B' : 'A';
  preferences.SetString(kOtherCodeKey, code);
  EXPECT_EQ(ReadOtherLevel(preferences), std::nullopt);
}

}  // namespace
}  // namespace tl
