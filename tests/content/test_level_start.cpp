#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_start.h"
#include "content/palette_place.h"
#include "engine/analytics.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/island.h"
#include "presentation/fireworks_generator.h"
#include "presentation/sound_manager.h"
#include "rules/board_state.h"
#include "rules/links.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/pan_zoom.h"
#include "session/saved_progress.h"
#include "session/tutorial_manager.h"
#include "tests/session/level_sample.h"

namespace tl {
namespace {

// One frame at sixty a second, in seconds. Start already runs one such frame, so a test that needs
// an exact level time has to take it off.
constexpr float kStep = 1.0f / 60.0f;

// Island types by type letter, written out independently of the controller's table.
const std::map<char, std::string> kTypeByLetter = {
    {'P', "path"},  {'W', "river"},   {'F', "forest"}, {'M', "mountain"},
    {'K', "rocks"}, {'R', "crops"},   {'G', "lodge"},  {'S', "fisher"},
    {'N', "mine"},  {'V', "village"}, {'C', "city"}};

// The name each palette shows under its island, in palette order.
constexpr std::array<std::string_view, 4> kPaletteNames = {"Forest", "Path", "River", "Village"};

// Tutorial picture by level index.
const std::map<int, size_t> kTutorialPictures = {{0, 0}, {1, 1},  {2, 2},  {5, 3},  {6, 4},
                                                 {8, 5}, {11, 6}, {13, 7}, {16, 8}, {19, 9}};

// What the level start should make of one level, read straight from its cell codes.
struct ExpectedLevel {
  // One cell that must hold an island after the start. The position is both the index into the
  // level's cell codes and the child index of the cell under the board object.
  struct Placed {
    size_t position;
    std::string type;
    bool locked;
  };
  // Kept in ascending position order, because entry n must match grid.islands[n] and the island
  // name ending in n.
  std::vector<Placed> placed;
  // Forest, path, river, village: cells of the type (any state) and stock codes.
  std::array<int, 4> occurrences{};
  // Stock cells are counted in occurrences too, so a type can occur with a stock of 0: its palette
  // is then present and shows "0".
  std::array<int, 4> stock{};
};

// Goes through the codes once and sorts each into empty, stock or placed. For example "PS" raises
// occurrences[1] and stock[1] and places nothing, while "P" raises occurrences[1] and adds a path
// to placed.
ExpectedLevel Expect(const LevelData& level) {
  static constexpr std::array<char, 4> kPaletteLetters = {'F', 'P', 'W', 'V'};
  ExpectedLevel expected;
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const std::string& code = level.cells[i];
    if (code == "0") continue;
    // The length test matters because 'S' is also the first letter of a fisher: the one-letter
    // code "S" is a placed fisher, not stock.
    const bool stock = code.size() == 2 && code[1] == 'S';
    for (size_t k = 0; k < 4; ++k) {
      if (code[0] != kPaletteLetters[k]) continue;
      expected.occurrences[k] += 1;
      if (stock) expected.stock[k] += 1;
    }
    // Stock leaves before placed is filled, so it takes no running number and the numbers of the
    // placed islands stay without gaps.
    if (stock) continue;
    // The at() call throws for a letter outside the table, so an unknown code fails the test
    // instead of passing as some default type.
    const std::string type = kTypeByLetter.at(code[0]);
    // Rocks lock themselves; otherwise only an upper-case "L" or the city does.
    const bool locked = code == "C" || (code.size() == 2 && code[1] == 'L') || type == "rocks";
    expected.placed.push_back({i, type, locked});
  }
  return expected;
}

// A missing list counts as empty, as does a list whose references all point to nothing. Palette
// islands may therefore have either.
bool AllEmpty(const SharedIslands& slots) {
  return !slots || std::none_of(slots->begin(), slots->end(),
                                [](const Ref<Island>& island) { return bool(island); });
}

bool AllEmpty(const SharedTiles& slots) {
  return !slots || std::none_of(slots->begin(), slots->end(),
                                [](const Ref<HexTile>& tile) { return bool(tile); });
}

// Compares addresses, so another island of the same type or name does not match. A missing list
// holds nothing.
bool Holds(const SharedIslands& slots, const Island* island) {
  return slots && std::any_of(slots->begin(), slots->end(),
                              [&](const Ref<Island>& slot) { return slot.get() == island; });
}

// A game screen started at a given level, or the saved one, as the game starts it.
class GameScreenFixture {
 public:
  explicit GameScreenFixture(std::optional<int> level = std::nullopt) : level_(level) {}

  void Start() {
    GameStart start;
    start.dataFolder = dataFolder;
    start.warn = [this](const std::string& line) { warnings_.push_back(line); };
    if (level_) start.level = StoredLevel(*level_);
    StartGame(scene, start);
    scene.Frame(kStep);
  }

  MainActivity& Controller() const { return *scene.FindSingle<MainActivity>(); }
  HexGrid& Grid() const { return *Controller().hexGrid; }
  Object& Board() const { return Grid().object(); }
  HexTile& Cell(size_t position) const { return *Board().ChildAt(position).Get<HexTile>(); }
  Object& Row(size_t k) const { return Controller().requirementsPanel->ChildAt(k); }
  UiText& RowText(size_t k, const char* name) const { return *Row(k).Child(name)->Get<UiText>(); }
  const MemoryAnalytics& Analytics() const {
    return dynamic_cast<const MemoryAnalytics&>(scene.analytics());
  }
  int LogCount(std::string_view line) const {
    const auto& lines = scene.log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // How many warnings about the saved data the start and the level gave.
  int Warnings() const { return static_cast<int>(warnings_.size()); }
  int EventCount(std::string_view name) const {
    const auto& events = Analytics().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
  }

  // Runs the requirements check with totals that meet the level's requirements, as a winning
  // pass ends.
  void ForceWin() { Controller().CheckRequirements(Controller().session().State().requirements); }
  // Runs frames of `step` until `seconds` of game time have passed.
  void Run(float seconds, float step = 0.1f) {
    for (float t = 0.0f; t < seconds; t += step) scene.Frame(step);
  }

  // The folder of saved progress the screen starts from; empty keeps it in memory.
  std::filesystem::path dataFolder;

 private:
  std::optional<int> level_;
  // Before the scene, whose log hands its warnings here as long as it lives.
  std::vector<std::string> warnings_;

 public:
  // Mutable, so that the const accessors above work on a non-const scene and can hand out objects
  // that tests change.
  mutable Scene scene;
};

// --- the level start over every level ---

class EveryLevelStart : public testing::TestWithParam<int> {};

TEST_P(EveryLevelStart, BuildsTheLevelFromItsCellCodes) {
  const int index = GetParam();
  const LevelData level = LevelTable().at(index);
  const ExpectedLevel expected = Expect(level);
  GameScreenFixture screen(index);
  screen.Start();
  MainActivity& controller = screen.Controller();
  HexGrid& grid = screen.Grid();

  EXPECT_EQ(controller.levelNb, index);
  EXPECT_EQ(controller.levelText->text, "Level " + std::to_string(index + 1) + " of 50");
  ASSERT_FALSE(screen.Analytics().events().empty());
  EXPECT_EQ(screen.Analytics().events().front(), GameStartedEvent(index));
  EXPECT_TRUE(controller.canClick);
  EXPECT_FALSE(controller.LevelEnding());

  // Placed islands first, in board order, named by type and running number.
  const size_t shownPalettes = static_cast<size_t>(std::count_if(
      expected.occurrences.begin(), expected.occurrences.end(), [](int n) { return n > 0; }));
  ASSERT_EQ(grid.islands.size(), expected.placed.size() + shownPalettes);
  for (size_t n = 0; n < expected.placed.size(); ++n) {
    const auto& want = expected.placed[n];
    SCOPED_TRACE("position " + std::to_string(want.position));
    Island& island = *grid.islands[n];
    HexTile& cell = screen.Cell(want.position);
    EXPECT_EQ(island.object().name(), want.type + std::to_string(n));
    EXPECT_EQ(rules::IslandTypeName(island.type), want.type);
    EXPECT_EQ(island.locked, want.locked);
    EXPECT_TRUE(island.placed);
    EXPECT_FALSE(island.palette);
    EXPECT_EQ(island.hexTile.get(), &cell);
    EXPECT_EQ(island.currentHexTile.get(), &cell);
    EXPECT_EQ(cell.island.get(), &island);
    EXPECT_EQ(island.qC, cell.qC);
    EXPECT_EQ(island.rC, cell.rC);
    EXPECT_EQ(island.currentPosition, cell.object().WorldPosition());
  }

  // Then the first island of every palette whose type occurs in the level.
  ASSERT_EQ(controller.palettes.size(), 4u);
  size_t next = expected.placed.size();
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE("palette " + std::string(rules::IslandTypeName(rules::kPaletteTypes[k])));
    Palette* palette = controller.palettes[k].get();
    if (expected.occurrences[k] == 0) {
      EXPECT_EQ(palette, nullptr);
      EXPECT_EQ(screen.scene.Find("PaletteGrid/" +
                                  std::string(rules::IslandTypeName(rules::kPaletteTypes[k]))),
                nullptr);
      continue;
    }
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->type, rules::kPaletteTypes[k]);
    EXPECT_EQ(palette->object().parent()->name(), rules::IslandTypeName(rules::kPaletteTypes[k]));
    // The slot says what it holds: its name under the island, the type's icon over it.
    const Object& slot = *palette->object().parent();
    const Object* name = slot.Child("Name");
    const Object* sign = slot.Child("Sign");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(name->Shown() && sign->Shown());
    EXPECT_EQ(name->Get<Text3D>()->text, kPaletteNames[k]);
    EXPECT_EQ(sign->Get<SpriteDisplay>()->sprite.name,
              "icon_" + std::string(rules::IslandTypeName(rules::kPaletteTypes[k])));
    EXPECT_EQ(palette->textMeshPro->text, std::to_string(expected.stock[k]));
    EXPECT_EQ(palette->remaining, expected.stock[k] - 1);
    Island& island = *grid.islands[next];
    EXPECT_EQ(island.object().name(),
              std::string(rules::IslandTypeName(rules::kPaletteTypes[k])) + std::to_string(next));
    EXPECT_EQ(island.palette.get(), palette);
    EXPECT_EQ(island.hexTile.get(), palette->hexTile.get());
    EXPECT_EQ(palette->hexTile->island.get(), &island);
    EXPECT_FALSE(island.placed);
    EXPECT_TRUE(island.object().shownSelf());
    // A palette island stands beside the board and links to nothing on it.
    EXPECT_TRUE(AllEmpty(island.neighbourIslands));
    EXPECT_TRUE(AllEmpty(island.neighbourIslands2));
    EXPECT_TRUE(AllEmpty(island.neighbourIslands2_2));
    EXPECT_TRUE(AllEmpty(island.neighbourHexes));
    for (const Ref<Island>& other : grid.islands) {
      EXPECT_FALSE(Holds(other->neighbourIslands, &island));
      EXPECT_FALSE(Holds(other->neighbourIslands2, &island));
      EXPECT_FALSE(Holds(other->neighbourIslands2_2, &island));
    }
    ++next;
  }
  EXPECT_EQ(controller.islandNb, static_cast<int32_t>(grid.islands.size()));

  // Requirements: the level's amounts, rows of "0" hidden, totals of the first pass.
  std::array<int, 5> totals{};
  for (const Ref<Island>& island : grid.islands) {
    const std::string_view type = rules::IslandTypeName(island->type);
    if (type == "village") totals[0] += island->production;
    if (!island->isProducing) continue;
    const std::array<std::string, 5> kinds = {"", "crops", "lodge", "fisher", "mine"};
    for (size_t k = 1; k < 5; ++k)
      if (type == kinds[k]) totals[k] += island->production;
  }
  for (size_t k = 0; k < rules::kTotalCount; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(screen.RowText(k, "Required").text, std::to_string(level.requirements[k]));
    EXPECT_EQ(screen.RowText(k, "Collected").text, std::to_string(totals[k]));
    EXPECT_EQ(screen.Row(k).shownSelf(), level.requirements[k] != 0);
  }

  // The board, the island template and the cell template are put away.
  EXPECT_FALSE(screen.Board().shownSelf());
  EXPECT_FALSE(controller.islandObject->shownSelf());
  EXPECT_FALSE(grid.tileObject);
  EXPECT_EQ(grid.hexTiles.size(), 73u);
  for (size_t i = 0; i < grid.hexTiles.size(); ++i)
    EXPECT_EQ(grid.hexTiles[i].get(), &screen.Cell(i));

  // The tutorial card stays closed while the board holds still and while the camera zooms in,
  // and opens once the zoom has ended, for the tutorial levels only.
  TutorialManager& tutorials = *screen.scene.FindSingle<TutorialManager>();
  const PanZoom& zoom = *screen.scene.FindSingle<PanZoom>();
  constexpr float kOpeningStep = 0.05f;
  float elapsed = 0.0f;
  while (!zoom.ZoomEnded() && elapsed < 10.0f) {
    ASSERT_FALSE(tutorials.panel->shownSelf()) << elapsed << " s in";
    screen.scene.Frame(kOpeningStep);
    elapsed += kOpeningStep;
  }
  EXPECT_GT(elapsed, 2.5f);
  EXPECT_NEAR(screen.scene.mainCamera()->size, 12.0f, 0.05f);
  screen.scene.Frame(kOpeningStep);
  const auto picture = kTutorialPictures.find(index);
  EXPECT_EQ(tutorials.panel->shownSelf(), picture != kTutorialPictures.end());
  if (picture != kTutorialPictures.end()) {
    EXPECT_EQ(tutorials.tutorialImage->sprite, tutorials.tutorialSprites.at(picture->second));
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, EveryLevelStart,
                         testing::Range(0, kLevelCount, kLevelSampleStride));

// --- edge cases of the level start ---

TEST(LevelStart, FirstLevelShowsOnePathAndAnExhaustedRiverPalette) {
  GameScreenFixture screen(0);
  screen.Start();
  MainActivity& controller = screen.Controller();
  EXPECT_FALSE(controller.palettes[0]);  // forest
  EXPECT_FALSE(controller.palettes[3]);  // village
  Palette& path = *controller.palettes[1];
  Palette& river = *controller.palettes[2];
  EXPECT_EQ(path.textMeshPro->text, "1");
  EXPECT_EQ(river.textMeshPro->text, "0");
  EXPECT_EQ(river.remaining, -1);
  for (size_t k = 0; k < rules::kTotalCount; ++k) EXPECT_EQ(screen.Row(k).shownSelf(), k == 1);
  EXPECT_EQ(screen.RowText(1, "Required").text, "3");

  // Pressing the exhausted palette changes nothing.
  const size_t islands = screen.Grid().islands.size();
  river.OnPress();
  EXPECT_EQ(river.remaining, -1);
  EXPECT_EQ(river.textMeshPro->text, "0");
  EXPECT_EQ(screen.Grid().islands.size(), islands);
  EXPECT_EQ(controller.islandNb, static_cast<int32_t>(islands));
}

// Level 1 just started, its tutorial not yet due: the scene points of the path palette and of a
// board cell, for drags made while the camera zooms in.
class OpeningDrag {
 public:
  explicit OpeningDrag(size_t cell) : screen_(0) {
    screen_.Start();
    cell_ = screen_.Cell(cell).object().WorldPosition();
    palette_ = screen_.Controller().palettes[1]->hexTile->object().WorldPosition();
  }
  GameScreenFixture& Screen() { return screen_; }
  Scene& GameScene() { return screen_.scene; }
  const PanZoom& Zoom() const { return *screen_.scene.FindSingle<PanZoom>(); }
  const Object& Card() const { return *screen_.scene.FindSingle<TutorialManager>()->panel; }
  // The screen point of the way `t` (0 to 1) from the palette to the cell, as the camera stands.
  glm::vec2 Along(float t) const {
    return screen_.scene.mainCamera()->WorldToScreenPoint(palette_ + (cell_ - palette_) * t,
                                                          screen_.scene.screenSize());
  }

 private:
  GameScreenFixture screen_;
  glm::vec3 cell_{};
  glm::vec3 palette_{};
};

// A drag started during the opening zoom is never cut off: the tutorial card waits for the
// island to be let go, and the island lands where it was let go.
TEST(LevelStart, ADragDuringTheOpeningCompletesBeforeTheTutorialOpens) {
  constexpr size_t kFreeCell = 10;
  OpeningDrag drag(kFreeCell);
  GameScreenFixture& screen = drag.Screen();
  Scene& scene = drag.GameScene();

  // Two and a half seconds in, the camera is zooming: the finger goes down on the path palette.
  screen.Run(2.5f, kStep);
  ASSERT_FALSE(drag.Zoom().ZoomEnded());
  scene.PointerDown(drag.Along(0.0f));
  scene.Frame(kStep);
  Island* held = nullptr;
  for (const Ref<Island>& island : screen.Grid().islands)
    if (island->isDragging) held = island.get();
  ASSERT_NE(held, nullptr);

  // The finger travels to the cell and rests there until well after the zoom has ended, following
  // the cell's screen point as the camera moves.
  for (int frame = 1; frame <= 120; ++frame) {
    scene.PointerMove(drag.Along(std::min(1.0f, frame / 60.0f)));
    scene.Frame(kStep);
    ASSERT_FALSE(drag.Card().shownSelf()) << "frame " << frame << " of the drag";
  }
  ASSERT_TRUE(drag.Zoom().ZoomEnded());
  ASSERT_TRUE(held->isDragging);
  scene.PointerUp(drag.Along(1.0f));
  scene.Frame(kStep);

  EXPECT_FALSE(held->isDragging);
  EXPECT_EQ(screen.Cell(kFreeCell).island.get(), held);
  screen.Run(0.2f, kStep);
  EXPECT_TRUE(drag.Card().shownSelf());
}

// A level won by a drop made during the opening zoom opens no tutorial card over the won board.
TEST(LevelStart, ALevelWonDuringTheOpeningOpensNoTutorial) {
  constexpr size_t kWinningCell = 37;
  OpeningDrag drag(kWinningCell);
  Scene& scene = drag.GameScene();

  drag.Screen().Run(2.5f, kStep);
  scene.PointerDown(drag.Along(0.0f));
  for (int frame = 1; frame <= 10; ++frame) {
    scene.Frame(kStep);
    scene.PointerMove(drag.Along(frame / 10.0f));
  }
  scene.PointerUp(drag.Along(1.0f));
  ASSERT_FALSE(drag.Zoom().ZoomEnded()) << "the drop is made while the camera zooms in";

  for (int frame = 0; frame < 6 * 60; ++frame) {
    scene.Frame(kStep);
    ASSERT_FALSE(drag.Card().shownSelf()) << "frame " << frame << " after the winning drop";
  }
  EXPECT_TRUE(drag.Screen().Controller().LevelEnding());
}

TEST(LevelStart, ReadsCodesByTheirExactLetters) {
  struct Case {
    int level;
    size_t position;
    std::string type;
    bool locked;
  };
  // Position 72 is the last of the 73 cells, so the three cases there also show that reading
  // reaches the end of the board.
  const Case cases[] = {
      {49, 38, "path", false},  // "Pl": a lower-case l does not lock
      {0, 36, "city", true},    // "C" locks without a second letter
      {31, 72, "crops", false}, {33, 72, "mountain", false}, {47, 72, "lodge", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " position " + std::to_string(c.position));
    GameScreenFixture screen(c.level);
    screen.Start();
    Island* island = screen.Cell(c.position).island.get();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(rules::IslandTypeName(island->type), c.type);
    EXPECT_EQ(island->locked, c.locked);
  }
}

TEST(LevelStart, FirstStartWithNothingStoredIsLevelOne) {
  // With the key unset the start falls back to index 0 without a warning; a stored value that is
  // unusable is treated differently, as the saved progress tests show.
  GameScreenFixture screen;
  screen.Start();
  EXPECT_EQ(screen.Controller().levelNb, 0);
  EXPECT_EQ(screen.Controller().levelText->text, "Level 1 of 50");
  const AnalyticsEvent& started = screen.Analytics().events().at(0);
  EXPECT_EQ(started.name, "game_started");
  ASSERT_EQ(started.fields.size(), 1u);
  // The level travels in the event as text, so the variant is read as a string; std::get throws if
  // it holds another type.
  EXPECT_EQ(std::get<std::string>(started.fields[0].second), "0");
  EXPECT_EQ(screen.Warnings(), 0);
}

TEST(LevelStart, PaletteCellsStandClearOfTheBoardAndOfEachOther) {
  Scene scene;
  StartGame(scene, {});
  const Object& board = scene.FindSingle<HexGrid>()->object();
  const Object& area = *scene.Find("PaletteGrid");
  ASSERT_EQ(area.ChildCount(), rules::kPaletteCount);
  std::vector<const HexTile*> cells;
  for (size_t i = 0; i < 73; ++i) cells.push_back(board.ChildAt(i).Get<HexTile>());
  auto isRingOffset = [](int32_t dq, int32_t dr) {
    for (const auto* table :
         {&rules::kSideOffsets, &rules::kStraightOffsets, &rules::kBetweenOffsets})
      for (const rules::AxialOffset& offset : *table)
        if (offset.dq == dq && offset.dr == dr) return true;
    return false;
  };
  for (size_t k = 0; k < rules::kPaletteCount; ++k) {
    SCOPED_TRACE(rules::IslandTypeName(rules::kPaletteTypes[k]));
    const Object& slot = area.ChildAt(k);
    const HexTile& tile = *slot.Get<HexTile>();
    EXPECT_EQ(slot.WorldPosition(), PaletteSlotPosition(k, false));
    ASSERT_NE(slot.Child("Palette"), nullptr);
    EXPECT_EQ(slot.Child("Palette")->Get<Palette>()->type, rules::kPaletteTypes[k]);
    for (const HexTile* cell : cells) {
      EXPECT_GE(glm::distance(cell->object().WorldPosition(), slot.WorldPosition()), 4.0f);
      EXPECT_FALSE(isRingOffset(cell->qC - tile.qC, cell->rC - tile.rC));
    }
    for (size_t j = 0; j < rules::kPaletteCount; ++j) {
      const HexTile& other = *area.ChildAt(j).Get<HexTile>();
      if (j != k) {
        EXPECT_FALSE(isRingOffset(other.qC - tile.qC, other.rC - tile.rC));
      }
    }
  }
}

TEST(LevelStart, PaletteCountsDownToAnInertIsland) {
  GameScreenFixture screen(11);  // three path stock codes
  screen.Start();
  Palette& path = *screen.Controller().palettes[1];
  ASSERT_EQ(path.textMeshPro->text, "3");
  HexGrid& grid = screen.Grid();
  for (const char* shown : {"2", "1", "0"}) {
    // Read before the call, because making an island takes this number for its name and moves the
    // counter on.
    const int32_t number = screen.Controller().islandNb;
    path.Instantiate();
    EXPECT_EQ(path.textMeshPro->text, shown);
    // From a stock of 3 the shown text goes 2, 1, 0 while the remaining count goes 1, 0, -1. The
    // new island takes over the palette cell each time.
    EXPECT_EQ(path.remaining, std::stoi(shown) - 1);
    Island& made = *grid.islands.back();
    EXPECT_EQ(made.object().name(), "path" + std::to_string(number));
    EXPECT_EQ(path.hexTile->island.get(), &made);
    EXPECT_EQ(made.type, rules::IslandType::Path);
  }
  const size_t islands = grid.islands.size();
  // Once the count is -1, both the direct call and the press must leave the list, the count and
  // the text as they are.
  path.Instantiate();
  path.OnPress();
  EXPECT_EQ(grid.islands.size(), islands);
  EXPECT_EQ(path.remaining, -1);
  EXPECT_EQ(path.textMeshPro->text, "0");
}

// --- requirements and the level end ---

TEST(Requirements, TheLevelEndComparesThePassTotalsWithTheLevelsRequirements) {
  struct Case {
    std::array<int32_t, rules::kTotalCount> totals;
    bool won;
  };
  // Level index 0 asks for crops 3 only: other totals make up for none of it.
  const Case cases[] = {{{0, 2, 0, 0, 0}, false},
                        {{0, 3, 0, 0, 0}, true},
                        {{0, 4, 0, 0, 0}, true},
                        {{9, 2, 9, 9, 9}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.totals[1]) + " crops");
    GameScreenFixture screen(0);
    screen.Start();
    screen.Controller().CheckRequirements(c.totals);
    for (size_t k = 0; k < rules::kTotalCount; ++k)
      EXPECT_EQ(screen.RowText(k, "Collected").text, std::to_string(c.totals[k])) << k;
    EXPECT_EQ(screen.Controller().LevelEnding(), c.won);
    EXPECT_EQ(screen.Controller().canClick, !c.won);
  }
}

TEST(Requirements, ThePassShowsTheTotalsTheRulesGiveTheLevelsState) {
  // Level index 19 has villages and workshops, producing and idle.
  GameScreenFixture screen(19);
  screen.Start();
  const MainActivity& controller = screen.Controller();
  const std::array<int32_t, 5> totals = rules::EvaluationOf(controller.session().State()).totals;
  ASSERT_GT(totals[0], 0);
  for (size_t k = 0; k < rules::kTotalCount; ++k) {
    EXPECT_EQ(controller.Totals()[k], totals[k]) << k;
    EXPECT_EQ(screen.RowText(k, "Collected").text, std::to_string(totals[k])) << k;
  }
}

TEST(LevelEnd, ShowsTheLevelTime) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case& c : {Case{65.2f, "01:05"}, Case{599.0f, "09:59"}, Case{723.0f, "12:03"}}) {
    SCOPED_TRACE(c.shown);
    GameScreenFixture screen(0);
    screen.Start();
    // One long frame replaces thousands of short ones; together with the frame in Start it brings
    // the level time to c.seconds.
    screen.scene.Frame(c.seconds - kStep);
    screen.ForceWin();
    EXPECT_EQ(screen.Controller().timerText->text, c.shown);
  }
}

TEST(LevelEnd, TimeTextAndClockSplit) {
  struct Case {
    float timer;
    const char* shown;
  };
  // Seconds are rounded to the nearest whole number, with halves going to the even one: 2.5 shows
  // 2 and 3.5 shows 4. Rounding up to 60 carries into the minutes, so 59.6 becomes "01:00" and
  // 119.5 becomes "02:00". Minutes do not wrap into hours and may take three digits.
  const Case cases[] = {{0.0f, "00:00"},     {2.5f, "00:02"},   {3.5f, "00:04"},
                        {65.2f, "01:05"},    {599.0f, "09:59"}, {723.0f, "12:03"},
                        {6000.0f, "100:00"}, {609.6f, "10:10"}, {59.6f, "01:00"},
                        {59.4f, "00:59"},    {119.5f, "02:00"}, {3599.7f, "60:00"}};
  for (const Case& c : cases) {
    // Starting from -1 makes an output that was left unset show up in the text.
    float minutes = -1.0f;
    float seconds = -1.0f;
    SplitLevelTime(c.timer, minutes, seconds);
    EXPECT_EQ(LevelTimeText(minutes, seconds), c.shown) << c.timer;
  }
}

TEST(LevelEnd, RunsItsThreeStepsOnce) {
  GameScreenFixture screen(0);
  screen.Start();
  MainActivity& controller = screen.Controller();
  FireWorksGenerator& fireworks = *screen.scene.FindSingle<FireWorksGenerator>();
  screen.ForceWin();
  // A second pass that still finds everything met.
  controller.CheckRequirements(controller.session().State().requirements);

  EXPECT_FALSE(controller.canClick);
  EXPECT_EQ(screen.EventCount("game_finished"), 1);
  EXPECT_EQ(screen.Analytics().events().back(), GameFinishedEvent(true, 0, 0));
  EXPECT_EQ(screen.LogCount("Level Complete: 0"), 1);
  EXPECT_FALSE(fireworks.enabled);

  screen.Run(1.05f);
  EXPECT_TRUE(fireworks.enabled);
  EXPECT_FALSE(controller.levelCompletePanel->shownSelf());
  EXPECT_EQ(screen.scene.preferences().GetInt(kLevelNbKey), 0);

  controller.CheckRequirements(controller.session().State().requirements);
  screen.Run(2.05f);
  EXPECT_TRUE(controller.levelCompletePanel->shownSelf());
  EXPECT_EQ(screen.scene.preferences().GetInt(kLevelNbKey), 1);
  EXPECT_EQ(screen.LogCount("WIN"), 1);
  EXPECT_EQ(screen.EventCount("game_finished"), 1);
  EXPECT_EQ(screen.LogCount("Level Complete: 0"), 1);
}

TEST(LevelEnd, StoresTheNextLevelAndTheLastWrapsToTheFirst) {
  // The stored level is the won index plus one, and after index 49 it returns to 0. Index 48 is
  // included to show that the wrap does not come one level early.
  for (const auto& [won, stored] : {std::pair{0, 1}, std::pair{48, 49}, std::pair{49, 0}}) {
    SCOPED_TRACE(won);
    GameScreenFixture screen(won);
    screen.Start();
    screen.ForceWin();
    screen.Run(3.1f);
    EXPECT_EQ(screen.scene.preferences().GetInt(kLevelNbKey), stored);

    // The panel's control reloads the screen, which starts the stored level; after the last
    // level the finished panel stands in the panel's place, and its "Start over" does that.
    if (won == kLevelCount - 1) {
      Object* finished = screen.scene.Find("Canvas/Finished");
      ASSERT_NE(finished, nullptr);
      EXPECT_TRUE(finished->Shown());
      EXPECT_FALSE(screen.Controller().levelCompletePanel->Shown());
      EXPECT_EQ(screen.Controller().levelNb, won) << "the game started over by itself";
      finished->Find("Card/StartOver")->Get<UiButton>()->onClick();
    } else {
      screen.Controller().levelCompletePanel->Child("Next")->Get<UiButton>()->onClick();
    }
    // The reload is not expected to be finished inside the click, so frames run before the new
    // screen is read.
    screen.scene.Frame(kStep);
    screen.scene.Frame(kStep);
    // Exactly one of each shows that the old screen went away and that the sound manager was not
    // doubled by the reload.
    EXPECT_EQ(screen.scene.root().GetInChildren<MainActivity>(true).size(), 1u);
    EXPECT_EQ(screen.scene.root().GetInChildren<SoundManager>(true).size(), 1u);
    EXPECT_EQ(screen.Controller().levelNb, stored);
    EXPECT_EQ(screen.Controller().levelText->text,
              "Level " + std::to_string(stored + 1) + " of 50");
    EXPECT_TRUE(screen.Controller().canClick);
  }
}

// --- saved progress that names no level ---

class SavedProgress : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("tidelands-level-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "preferences.txt";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::string& text) const { std::ofstream(file_) << text; }
  std::string Read() const {
    std::ifstream in(file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void UseFile(GameScreenFixture& screen) const { screen.dataFolder = folder_; }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(SavedProgress, BadValuesStartTheFirstLevelWithOneWarningAndAreRewritten) {
  // Valid indices are 0 to 49, so 50 is the first value past the end. The other contents cover a
  // larger number, a negative one, text in place of a number, and a line without a key.
  for (const char* content :
       {"levelNb=57\n", "levelNb=-1\n", "levelNb=50\n", "levelNb=abc\n", "garbage"}) {
    SCOPED_TRACE(content);
    Write(content);
    // No level is passed to the fixture, so the file alone decides which level starts.
    GameScreenFixture screen;
    UseFile(screen);
    screen.Start();
    EXPECT_EQ(screen.Controller().levelNb, 0);
    EXPECT_EQ(screen.Controller().levelText->text, "Level 1 of 50");
    EXPECT_EQ(screen.Warnings(), 1);

    screen.ForceWin();
    // Long enough for both delays of the level end, after which the next level has been stored.
    screen.Run(3.1f);
    // The next level, and the first level as won and the furthest reached beside it.
    EXPECT_EQ(Read(), "furthestLevel=1\nlevelNb=1\nwonLevels=\"0\"\n");
    // Still one: saving over the bad content must not report it a second time.
    EXPECT_EQ(screen.Warnings(), 1);
  }
}

}  // namespace
}  // namespace tl
