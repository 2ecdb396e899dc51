#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval_command.h"
#include "app/move_player.h"
#include "app/move_script.h"
#include "app/play_session.h"
#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/drop_hint.h"
#include "islands/island.h"
#include "session/main_activity.h"

namespace tl {
namespace {

using Totals = std::array<int64_t, 5>;

constexpr float kFrame = 1.0f / 60.0f;

// The cell code of an island as the level table writes it: its type letter, "L" when locked.
std::string CodeOf(const Island& island) {
  static const std::array<std::pair<const char*, const char*>, 11> kLetters{{{"path", "P"},
                                                                             {"river", "W"},
                                                                             {"forest", "F"},
                                                                             {"mountain", "M"},
                                                                             {"rocks", "K"},
                                                                             {"crops", "R"},
                                                                             {"lodge", "G"},
                                                                             {"fisher", "S"},
                                                                             {"mine", "N"},
                                                                             {"village", "V"},
                                                                             {"city", "C"}}};
  for (const auto& [type, letter] : kLetters)
    if (rules::IslandTypeName(island.type) == type)
      return std::string(letter) + (island.locked ? "L" : "");
  return "0";
}

// The totals `eval` reports for the board as it stands on `scene`.
Totals EvalTotals(const Scene& scene) {
  const HexGrid& grid = *scene.FindSingle<HexGrid>();
  std::ostringstream board;
  for (const Ref<HexTile>& tile : grid.hexTiles) {
    const Island* island = tile->island.get();
    board << (island ? CodeOf(*island) : "0") << ' ';
  }
  std::istringstream in(board.str());
  std::ostringstream out;
  EXPECT_EQ(RunEval({}, in, out), 0);
  const std::string report = out.str();
  const size_t at = report.find("\"totals\":[");
  EXPECT_NE(at, std::string::npos) << report;
  std::istringstream numbers(report.substr(at + 10));
  Totals totals{};
  char comma = 0;
  for (size_t k = 0; k < totals.size(); ++k) numbers >> totals[k] >> comma;
  return totals;
}

int64_t Sum(const Totals& totals) {
  return std::accumulate(totals.begin(), totals.end(), int64_t{0});
}

// Holds the move's island over its target, as a player pausing before letting go.
void Hold(PlaySession& session, const std::string& move) {
  const std::optional<std::string> why =
      PlayMove(session.screen(), ParseMoves(move).front(), DragTiming{}, false);
  ASSERT_FALSE(why) << *why;
  session.scene().Frame(kFrame);
}

void LetGo(PlaySession& session) {
  Scene& scene = session.scene();
  scene.PointerUp(scene.pointerPosition());
  for (int k = 0; k < 60; ++k) scene.Frame(kFrame);
}

struct DropCase {
  int level;
  // Moves made before the held one.
  std::string before;
  // The move whose island is held over its target, then dropped.
  std::string held;
};

class DropPreviewTest : public ::testing::TestWithParam<DropCase> {};

// The "+N" over the cell and the pending totals are what the board gives once the island is let
// go there: by the game's own pass and by `eval` of the board as it then stands.
TEST_P(DropPreviewTest, PendingTotalsAgreeWithTheBoardAfterTheDrop) {
  const DropCase& c = GetParam();
  PlaySession session(c.level);
  session.Play(ParseMoves(c.before));
  ASSERT_FALSE(session.LevelEnded());
  Hold(session, c.held);

  const DropHint& hint = *session.scene().FindSingle<DropHint>();
  ASSERT_TRUE(hint.pending().has_value());
  const rules::Move move = ParseMoves(c.held).front();
  EXPECT_EQ(hint.target(), session.screen().grid->hexTiles.at(static_cast<size_t>(*move.to)).get());
  const DropOutcome pending = *hint.pending();
  const Totals whileHeld = session.level().Totals();
  EXPECT_EQ(pending.gain, Sum(pending.totals) - Sum(whileHeld));
  EXPECT_EQ(hint.gainText->text, (pending.gain < 0 ? "" : "+") + std::to_string(pending.gain));
  EXPECT_TRUE(hint.gainMark->shownSelf());
  EXPECT_FALSE(hint.noMark->shownSelf());

  LetGo(session);
  EXPECT_EQ(session.level().Totals(), pending.totals);
  EXPECT_EQ(EvalTotals(session.scene()), pending.totals);
  EXPECT_FALSE(hint.pending().has_value());
  EXPECT_FALSE(hint.gainMark->shownSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropPreviewTest,
    ::testing::Values(
        DropCase{0, "", "path>37"},
        DropCase{4, "river>13;river>17;river>22;river>24;river>27;river>29;river>33", "path>34"},
        DropCase{7, "forest>15;forest>16;path>24;path>25", "50>26"},
        DropCase{20,
                 "river>5;river>14;river>15;river>16;river>23;river>24;river>25;river>33;path>36",
                 "village>37"},
        DropCase{20,
                 "river>5;river>14;river>15;river>16;river>23;river>24;river>25;river>33;path>36;"
                 "village>37;river>44;path>45",
                 "village>46"},
        DropCase{31, "forest>3;15>6;58>14;forest>15;river>18;river>19;69>25;path>28", "62>29"},
        DropCase{45,
                 "river>3;forest>12;forest>13;river>15;river>16;river>18;forest>22;path>24;"
                 "river>26;river>29;forest>32;forest>33;forest>34;path>35;path>37;river>38;"
                 "river>39;forest>42;forest>44;forest>46",
                 "forest>47"}),
    [](const ::testing::TestParamInfo<DropCase>& info) {
      return "Level" + std::to_string(info.param.level) + "Case" + std::to_string(info.index);
    });

// Over an occupied cell the held island gives way to the "no" mark, and nothing is pending; back
// over a free cell, or once let go, the island is drawn again.
TEST(DropHint, AnOccupiedCellShowsNoInsteadOfTheIsland) {
  PlaySession session(10);
  // Cell 36 holds a mountain.
  Hold(session, "forest>36");
  const DropHint& hint = *session.scene().FindSingle<DropHint>();
  const Island* held = nullptr;
  for (const Ref<Island>& island : session.screen().grid->islands)
    if (island && island->isDragging) held = island.get();
  ASSERT_NE(held, nullptr);
  const Object& look = *held->object().Child("Mesh");
  EXPECT_FALSE(hint.pending().has_value());
  EXPECT_TRUE(hint.noMark->shownSelf());
  EXPECT_FALSE(hint.gainMark->shownSelf());
  EXPECT_FALSE(look.shownSelf());
  const glm::vec3 at = held->object().WorldPosition();
  EXPECT_LT(glm::length(hint.noMark->WorldPosition() - at), 1e-3f);

  // On to a free cell beside it: the island again, and a gain.
  Scene& scene = session.scene();
  const glm::vec3 free = session.screen().grid->hexTiles.at(33)->object().WorldPosition();
  scene.PointerMove(scene.mainCamera()->WorldToScreenPoint(free, scene.screenSize()));
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_TRUE(look.shownSelf());
  EXPECT_TRUE(hint.pending().has_value());
  EXPECT_FALSE(hint.noMark->shownSelf());

  // Out over the open sea: the "no", with the island still drawn, as it covers nothing.
  const glm::vec3 sea = free + glm::vec3(20.0f, 0.0f, 0.0f);
  scene.PointerMove(scene.mainCamera()->WorldToScreenPoint(sea, scene.screenSize()));
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_TRUE(look.shownSelf());
  EXPECT_TRUE(hint.noMark->shownSelf());
  EXPECT_FALSE(hint.pending().has_value());

  // Back over the mountain and let go: the island goes home to its palette, drawn.
  const glm::vec3 mountain = session.screen().grid->hexTiles.at(36)->object().WorldPosition();
  scene.PointerMove(scene.mainCamera()->WorldToScreenPoint(mountain, scene.screenSize()));
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_FALSE(look.shownSelf());
  scene.PointerUp(scene.pointerPosition());
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_TRUE(look.shownSelf());
  EXPECT_FALSE(hint.noMark->shownSelf());
}

}  // namespace
}  // namespace tl
