#include "app/play_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/arguments.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/fireworks_generator.h"
#include "rules/level_code.h"
#include "rules/level_generator.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/saved_progress.h"
#include "session/tutorial_manager.h"
#include "tests/app/command_outcome.h"
#include "tests/app/scratch_folder.h"
#include "transport/cart.h"

namespace tl {
namespace {

using rules::LevelCode;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The list is taken by value, so putting the command name in front leaves the caller's own list as
// it was.
CommandOutcome RunPlayArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "play");
  return RunCommand(args);
}

// Gives null for a missing grid, a position past the last tile, a missing tile and an empty cell
// alike, so a test that expects an island must assert on the result before using it. The pointer
// is borrowed from the tile, so look it up again after a move that may have changed the cell.
Island* IslandAt(const PlaySession& session, size_t position) {
  const HexGrid* grid = session.scene().FindSingle<HexGrid>();
  return grid && position < grid->hexTiles.size() && grid->hexTiles[position]
             ? grid->hexTiles[position]->island.get()
             : nullptr;
}

// Returns the first palette of the named type, or null when the level has none. The pointer stays
// owned by the level, so it must not outlive the session.
Palette* PaletteOf(const PlaySession& session, const std::string& type) {
  for (const Ref<Palette>& palette : session.level().palettes)
    if (palette && palette->type == rules::IslandTypeFromName(type)) return palette.get();
  return nullptr;
}

// Blanks around a move and around its two sides are ignored. An empty `from` means the island
// comes from the palette named in `palette`, and an empty `to` means it goes back to the palette
// area.
TEST(MoveScript, ReadsPositionsPalettesAndThePaletteArea) {
  const std::vector<rules::Move> moves = ParseMoves(" path>37; 60 > 46 ;72>palette;village>0");
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_FALSE(moves[0].from.has_value());
  EXPECT_EQ(moves[0].palette, rules::kPathPalette);
  EXPECT_EQ(moves[0].to, 37);
  EXPECT_EQ(moves[1].from, 60);
  EXPECT_EQ(moves[1].to, 46);
  EXPECT_EQ(moves[2].from, 72);
  EXPECT_FALSE(moves[2].to.has_value());
  EXPECT_FALSE(moves[3].from.has_value());
  EXPECT_EQ(moves[3].palette, rules::kVillagePalette);
  // Position 0 is a real cell, so it must stay distinct from an empty `to`; code that tests the
  // value instead of has_value would confuse them.
  EXPECT_EQ(moves[3].to, 0);
  EXPECT_TRUE(ParseMoves("").empty());
  EXPECT_TRUE(ParseMoves("  ").empty());
}

TEST(MoveScript, MalformedMovesNameTheirNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"path-37", "move 1 (path-37): a move is FROM>TO"},
      {"path>37;;", "move 2 (): a move is FROM>TO"},
      {"path>>37", "move 1 (path>>37): a move is FROM>TO"},
      {"path>", "move 1 (path>): the target '' is neither"},
      {">37", "move 1 (>37): the island's place '' is neither"},
      {"city>37", "move 1 (city>37): the island's place 'city' is neither"},
      {"Path>37", "move 1 (Path>37): the island's place 'Path' is neither"},
      {"10>-1", "move 1 (10>-1): the target '-1' is neither"},
      {"10>37x", "move 1 (10>37x): the target '37x' is neither"},
      {"path>37;10>73", "move 2 (10>73): the target 73 is off the board"},
      {"99999999999>3", "move 1 (99999999999>3): the island's place 99999999999 is off the board"},
  };
  for (const Case& c : cases) {
    try {
      ParseMoves(c.script);
      ADD_FAILURE() << c.script << " was read";
    } catch (const UsageError& error) {
      EXPECT_THAT(error.what(), StartsWith(c.message)) << c.script;
    }
  }
}

// The first level is won by its one path placed between the mill and the city: the level ends,
// celebrates and stores the next level, all through the pointer.
TEST(Play, PathOnThirtySevenWinsTheFirstLevel) {
  PlaySession session(0);
  session.Play(ParseMoves("path>37"));
  session.FinishLevelEnd();

  EXPECT_EQ(session.movesMade(), 1);
  ASSERT_TRUE(session.LevelEnded());
  Island* path = IslandAt(session, 37);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->type, rules::IslandType::Path);
  EXPECT_TRUE(path->placed);
  EXPECT_FALSE(path->palette);
  // Level 0 was won, so the number kept for the next start is 1.
  EXPECT_EQ(session.scene().preferences().GetInt(kLevelNbKey), 1);
  // The whole list is compared, so a repeated, extra or reordered event fails as well as a missing
  // one.
  EXPECT_EQ(session.analytics().events(), (std::vector<AnalyticsEvent>{
                                              GameStartedEvent(0),
                                              GameFinishedEvent(true, 0, 0),
                                          }));
  ASSERT_TRUE(session.level().levelCompletePanel);
  EXPECT_TRUE(session.level().levelCompletePanel->Shown());

  // The mill sent its celebration cart, which stays.
  Island* mill = IslandAt(session, 38);
  ASSERT_NE(mill, nullptr);
  const auto carts = session.scene().root().GetInChildren<Cart>(true);
  // Other carts may be in the scene, so one match is enough, but it must have started at the mill
  // and not be marked for destruction.
  EXPECT_TRUE(std::any_of(carts.begin(), carts.end(), [&](const Cart* cart) {
    return !cart->destroy && cart->startIsland == mill;
  }));

  // Fireworks went up at the city and the generator launches more.
  const FireWorksGenerator* generator = session.scene().FindSingle<FireWorksGenerator>();
  ASSERT_NE(generator, nullptr);
  EXPECT_TRUE(generator->enabled);
  // A launched firework is recognised as a shown child of the scene root that has the same name as
  // one of the generator's own children. Only direct children of the root are visited, so the
  // children still under the generator do not count themselves.
  size_t launched = 0;
  for (const auto& child : session.scene().root().children())
    if (child->Shown() && generator->object().Child(child->name()) != nullptr) ++launched;
  EXPECT_GT(launched, 0u);
}

// The report is checked in pieces, which leaves the details of the other islands free to change.
// The totals run village, crops, lodge, fisher, mine, so [0,3,0,0,0] means 3 crops. The path
// [37,36] leads from the placed island to the city. The last piece includes the closing newline,
// and the count after it proves that the report is a single line.
TEST(Play, TheJsonReportHoldsTheBoardTheEndTheSavedLevelAndTheEvents) {
  const CommandOutcome run = RunPlayArgs({"--level", "0", "--moves", "path>37", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_THAT(run.out, StartsWith(R"({"totals":[0,3,0,0,0],"won":true,"islands":[)"));
  EXPECT_THAT(run.out, HasSubstr(R"({"position":37,"type":"path","production":0,)"));
  EXPECT_THAT(run.out, HasSubstr(R"("currentCityPath":[37,36]})"));
  EXPECT_THAT(run.out,
              HasSubstr(R"(],"levelEnded":true,"storedLevel":1,"movesMade":1,"canUndo":false,)"
                        R"("canRedo":false,"resumeMoves":"","events":[)"
                        R"({"event":"game_started","level":"0"},)"
                        R"({"event":"game_finished","completed":true,"score":0,"level":"0"}]})"
                        "\n"));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

// The script is empty but still given, because leaving out --moves is refused. No move is made, so
// the stored level is the one being played, 7, and no finish event follows the start.
TEST(Play, AnUnfinishedLevelKeepsItsSavedNumberAndSendsOnlyTheStart) {
  const CommandOutcome run = RunPlayArgs({"--level", "7", "--moves", "", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("won":false,)"));
  EXPECT_THAT(run.out, HasSubstr(R"("levelEnded":false,"storedLevel":7,"movesMade":0,)"
                                 R"("canUndo":false,"canRedo":false,"resumeMoves":"",)"
                                 R"("events":[{"event":"game_started","level":"7"}]})"));
}

// The full text is compared, so changed wording, spacing or line order in the summary fails here.
TEST(Play, TheSummaryTellsMovesEndTotalsSavedLevelAndEvents) {
  const CommandOutcome run = RunPlayArgs({"--level", "0", "--moves", "path>37"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "level 0: 1 of 1 moves made; the level ended\n"
            "totals: village 0, crops 3, lodge 0, fisher 0, mine 0\n"
            "stored level: 1\n"
            "events: game_started game_finished\n");
}

// A level given by its code is played as the window plays a shared code: named by its code, won
// through the pointer, and leaving the campaign's saved level where it was.
TEST(Play, ACodeIsPlayedAndNamedByItsCode) {
  // The code is computed from the stored level, so the test does not depend on how codes are
  // written, and the winning move is the same as for level 0.
  const std::string code = LevelCode(StoredLevel(0));
  const CommandOutcome run = RunPlayArgs({"--code", code, "--moves", "path>37"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("code " + code + ": 1 of 1 moves made; the level ended\n"));
  // The same win by level number stores 1; by code there is no stored level to report.
  EXPECT_THAT(run.out, HasSubstr("\nstored level: none\n"));
}

// A code left part way in a data folder resumes there, as a reloaded link does: the second run
// makes only the moves that were left.
TEST(Play, ACodeLeftPartWayResumesFromItsDataFolder) {
  const ScratchFolder folder("tidelands-play-code");
  const rules::GeneratedLevel generated = rules::GenerateLevel(11, rules::Difficulty::Easy);
  // With fewer than two moves the first run would have nothing to leave behind and the second
  // could win without resuming.
  ASSERT_GE(generated.moves.size(), 2u);
  const std::vector<rules::Move> first(generated.moves.begin(), generated.moves.end() - 1);
  const std::string dataDir = folder.path().string();
  const CommandOutcome partWay = RunPlayArgs(
      {"--code", generated.code, "--moves", rules::MovesText(first), "--data-dir", dataDir});
  ASSERT_EQ(partWay.status, 0) << partWay.err;
  EXPECT_THAT(partWay.out, HasSubstr("the level goes on"));

  // This run is given the last move alone, so it can end the level only if the earlier moves were
  // restored from the folder.
  const CommandOutcome rest =
      RunPlayArgs({"--code", generated.code, "--moves", rules::MoveText(generated.moves.back()),
                   "--data-dir", dataDir, "--json"});
  ASSERT_EQ(rest.status, 0) << rest.err;
  EXPECT_THAT(rest.out, HasSubstr(R"("levelEnded":true,)"));
}

// Generated levels of every difficulty are won by their own lists through the pointer path, and
// not before their last move.
TEST(Play, GeneratedLevelsAreWonByTheirListsThroughThePointer) {
  const std::pair<uint64_t, rules::Difficulty> cases[] = {
      {1, rules::Difficulty::Easy},
      {7, rules::Difficulty::Normal},
      {20261225, rules::Difficulty::Hard},
      {3, rules::Difficulty::Expert},
  };
  for (const auto& [seed, difficulty] : cases) {
    const rules::GeneratedLevel generated = rules::GenerateLevel(seed, difficulty);
    SCOPED_TRACE(generated.code);
    // The end() - 1 and back() below are undefined on an empty list, so this must stop the test
    // first.
    ASSERT_FALSE(generated.moves.empty());
    PlaySession session(LevelChoice{generated.level, std::nullopt, "code " + generated.code});
    const std::vector<rules::Move> allButLast(generated.moves.begin(), generated.moves.end() - 1);
    // The list is split over two calls on one session to look at the state between them. The count
    // shows that every move but the last was made, so the level is still open because it is
    // unfinished and not because moves were dropped.
    session.Play(allButLast);
    EXPECT_EQ(session.movesMade(), static_cast<int>(allButLast.size()));
    EXPECT_FALSE(session.LevelEnded());
    session.Play({generated.moves.back()});
    EXPECT_TRUE(session.LevelEnded());
  }
}

// Ending the level also ends the script: the leftover move neither raises the count nor turns the
// success into a refusal.
TEST(Play, MovesAfterTheLevelEndAreNotMade) {
  // The second move would be refused (no island at 3) if it were made.
  const CommandOutcome run = RunPlayArgs({"--level", "0", "--moves", "path>37;3>4", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("levelEnded":true,"storedLevel":1,"movesMade":1,)"));
}

TEST(Play, MovesThatCannotBeMadeAreOneLineAndStatusTwo) {
  // A null message means the exact wording is not checked, but the status, the empty output and
  // the single error line still are.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The refusals come from reading the script, from checking the options and from the board
  // itself. Some depend on the move before: after path>10 the only path is used up, so path>11
  // finds an empty palette, and the path stands at 10, so 37>11 finds no island.
  const Case cases[] = {
      {{"--level", "0", "--moves", "3>4"}, "tidelands: move 1 (3>4): there is no island at 3\n"},
      {{"--level", "0", "--moves", "28>10"},
       "tidelands: move 1 (28>10): the river island at 28 is locked\n"},
      {{"--level", "0", "--moves", "36>10"},
       "tidelands: move 1 (36>10): the city island at 36 is locked\n"},
      {{"--level", "0", "--moves", "river>10"},
       "tidelands: move 1 (river>10): the river palette is empty\n"},
      {{"--level", "0", "--moves", "forest>10"},
       "tidelands: move 1 (forest>10): there is no forest palette in this level\n"},
      {{"--level", "0", "--moves", "path>10;path>11"},
       "tidelands: move 2 (path>11): the path palette is empty\n"},
      {{"--level", "0", "--moves", "path>10;37>11"},
       "tidelands: move 2 (37>11): there is no island at 37\n"},
      {{"--level", "0", "--moves", "path>10;10>80"},
       "tidelands: move 2 (10>80): the target 80 is off the board (positions run from 0 to 72)\n"},
      {{"--level", "0", "--moves", "path:37"},
       "tidelands: move 1 (path:37): a move is FROM>TO, as in path>37 or 60>46\n"},
      {{"--moves", "path>37"}, "tidelands: play needs either --level N (0 to 49) or --code C\n"},
      {{"--level", "0", "--code", LevelCode(StoredLevel(0)), "--moves", "path>37"},
       "tidelands: play needs either --level N (0 to 49) or --code C\n"},
      {{"--code", "1zz", "--moves", "path>37"}, nullptr},
      {{"--code", LevelCode(StoredLevel(0)) + "A", "--moves", "path>37"}, nullptr},
      {{"--level", "50", "--moves", "path>37"},
       "tidelands: --level must be between 0 and 49, not 50\n"},
      {{"--level", "0"}, "tidelands: --moves is required\n"},
      {{"--level", "0", "--moves", "path>37", "--fast"}, nullptr},
      {{"--level", "0", "--moves", "path>37", "extra"}, nullptr},
  };
  // A code that is no level says why in the reader's words.
  for (const Case& c : cases) {
    // Looks at the first argument only, so the case that gives both --level and --code is left to
    // its exact message below. The cases chosen here are run again in the next loop for their
    // status and output.
    if (c.args.front() == "--code") {
      EXPECT_THAT(RunPlayArgs(c.args).err, StartsWith("tidelands: bad level code: "));
    }
  }
  for (const Case& c : cases) {
    const CommandOutcome run = RunPlayArgs(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_TRUE(run.out.empty()) << joined << run.out;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << run.err;
    if (c.message) {
      EXPECT_EQ(run.err, c.message) << joined;
    }
  }
}

// A board island moved by position, a drop on an occupied cell the game refuses, and a return to
// the palette that the palette offers again, with the tutorial that opened meanwhile closed.
TEST(Play, BoardIslandsMoveFallBackAndReturnToTheirPalette) {
  PlaySession session(0);
  session.Play(ParseMoves("path>10;10>36"));
  // The drop on the city's cell counts as a move made although the path falls back to 10, so
  // movesMade counts attempts carried out and not changes of the board.
  EXPECT_EQ(session.movesMade(), 2);
  Island* path = IslandAt(session, 10);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->type, rules::IslandType::Path);
  EXPECT_EQ(IslandAt(session, 36)->type, rules::IslandType::City);
  EXPECT_FALSE(path->isDragging);
  // The wait after each move lets the island settle on its cell.
  const glm::vec3 cell =
      session.scene().FindSingle<HexGrid>()->hexTiles[10]->object().WorldPosition();
  EXPECT_NEAR(glm::distance(path->object().WorldPosition(), cell), 0.0f, 1e-3f);

  // Once the opening zoom has ended the tutorial is open; the next move closes it first.
  const TutorialManager* tutorials = session.scene().FindSingle<TutorialManager>();
  ASSERT_TRUE(tutorials && tutorials->panel);
  // Waits at most 120 frames, two seconds of game time, and stops as soon as the panel shows, so
  // the test does not rely on the exact length of the zoom. If the panel never opens, the check
  // after the loop reports it.
  for (int frame = 0; frame < 120 && !tutorials->panel->Shown(); ++frame)
    session.scene().Frame(1.0f / 60.0f);
  EXPECT_TRUE(tutorials->panel->Shown());
  session.Play(ParseMoves("10>palette"));
  EXPECT_FALSE(tutorials->panel->Shown());
  EXPECT_EQ(IslandAt(session, 10), nullptr);
  ASSERT_NE(PaletteOf(session, "path"), nullptr);
  // The count is 0 although the path is back, and path>37 below still succeeds: the island waiting
  // to be taken is not part of `remaining`.
  EXPECT_EQ(PaletteOf(session, "path")->remaining, 0);
  EXPECT_FALSE(session.LevelEnded());

  session.Play(ParseMoves("path>37"));
  // The four are path>10, the refused 10>36, 10>palette and path>37, counted across all three Play
  // calls.
  EXPECT_EQ(session.movesMade(), 4);
  EXPECT_TRUE(session.LevelEnded());
}

TEST(Play, ThePaletteAreaTakesBackItsOwnTypesOnly) {
  // Level 19 places villages from the table; level 13 an unlocked mine.
  PlaySession villages(19);
  Palette* palette = PaletteOf(villages, "village");
  ASSERT_NE(palette, nullptr);
  // Read before any move, because giving a village back and taking it again must cancel out
  // exactly.
  const int32_t before = palette->remaining;
  villages.Play(ParseMoves("27>palette;village>27"));
  EXPECT_EQ(villages.movesMade(), 2);
  EXPECT_EQ(palette->remaining, before);
  ASSERT_NE(IslandAt(villages, 27), nullptr);
  EXPECT_EQ(IslandAt(villages, 27)->type, rules::IslandType::Village);

  PlaySession mine(13);
  // The mine must be unlocked for this to test the palette area, since a locked island is refused
  // before it is lifted. Here the drop is carried out and counted, but the mine ends up at 59
  // again.
  mine.Play(ParseMoves("59>palette"));
  EXPECT_EQ(mine.movesMade(), 1);
  ASSERT_NE(IslandAt(mine, 59), nullptr);
  EXPECT_EQ(IslandAt(mine, 59)->type, rules::IslandType::Mine);
}

}  // namespace
}  // namespace tl
