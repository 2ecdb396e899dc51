#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_start.h"
#include "content/interface_layout.h"
#include "content/palette_place.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/drop_hint.h"
#include "islands/island.h"
#include "presentation/sound_manager.h"
#include "rules/board_state.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level without a tutorial, so no panel takes the pointer.
constexpr int kQuietLevel = 3;
// Requirements no test board reaches.
const std::array<int32_t, rules::kTotalCount> kOutOfReach = {99, 99, 99, 99, 99};

// Board positions of the main test board, with their axial (q, r).
constexpr size_t kCity = 36;           // (0, 0)
constexpr size_t kFreeRiver = 14;      // (-2, 0)
constexpr size_t kLockedRiver = 25;    // (-1, 0)
constexpr size_t kFreeVillage = 60;    // (2, 2)
constexpr size_t kFreeMine = 66;       // (3, -3)
constexpr size_t kRocks = 70;          // (3, 1)
constexpr size_t kFreeCell = 16;       // (-2, 2)
constexpr size_t kCityNeighbour = 37;  // (0, 1)

// Palette slots in the order of `kPaletteTypes`.
constexpr size_t kPathSlot = 1;
constexpr size_t kVillageSlot = 3;

// A sea point beside the board that no cell's box reaches.
const glm::vec3 kOpenSea{6.2f, 0.0f, 0.0f};

// A silent backend that notes the clip of every playback start.
class ClipLog : public NullAudioBackend {
 public:
  void Play(AudioSource& source, float position) override {
    clips.push_back(source.clip);
    NullAudioBackend::Play(source, position);
  }
  std::vector<std::shared_ptr<const AudioClip>> clips;
};

// The main test board: a city, free and locked islands, rocks, and `pathStock` path islands on
// the path palette (the river and village palettes show an island that cannot be taken).
std::map<size_t, std::string> MainBoard(int pathStock) {
  std::map<size_t, std::string> codes = {{kCity, "C"},         {kFreeRiver, "W"},
                                         {kLockedRiver, "WL"}, {kFreeVillage, "V"},
                                         {kFreeMine, "N"},     {kRocks, "K"}};
  for (int k = 0; k < pathStock; ++k) codes[static_cast<size_t>(k)] = "PS";
  return codes;
}

// A real game screen on a board of the test's choosing, played through the scene's pointer path.
class DragTest : public ::testing::Test {
 protected:
  void Start(const std::map<size_t, std::string>& codes,
             const std::array<int32_t, rules::kTotalCount>& requirements = kOutOfReach,
             glm::vec2 screen = {1080.0f, 1920.0f}) {
    scene.SetScreenSize(screen);
    auto audio = std::make_unique<ClipLog>();
    clips_ = &audio->clips;
    scene.SetAudio(std::move(audio));
    LevelData level;
    level.cells.fill("0");
    for (const auto& [position, code] : codes) level.cells[position] = code;
    level.requirements = requirements;
    StartGame(scene, {.level = StoredLevel(kQuietLevel), .board = level});
    // Past the opening zoom, so screen points stay put during a drag.
    RunFor(4.0f);
  }

  MainActivity& Activity() const { return *scene.FindSingle<MainActivity>(); }
  HexGrid& Grid() const { return *scene.FindSingle<HexGrid>(); }
  Object& Board() const { return Grid().object(); }
  HexTile& Cell(size_t position) const { return *Board().ChildAt(position).Get<HexTile>(); }
  glm::vec3 At(size_t position) const { return Cell(position).object().WorldPosition(); }
  Island& IslandAt(size_t position) const { return *Cell(position).island; }
  Palette& PaletteOf(size_t slot) const { return *Activity().palettes.at(slot); }
  Island& OnShow(size_t slot) const { return *PaletteOf(slot).hexTile->island; }
  std::string Counter(size_t slot) const { return PaletteOf(slot).textMeshPro->text; }
  glm::vec3 SlotPosition(size_t slot) const {
    return PaletteSlotPosition(slot, IsLandscape(scene.screenSize()));
  }

  glm::vec2 ScreenOf(const glm::vec3& world) const {
    return scene.mainCamera()->WorldToScreenPoint(world, scene.screenSize());
  }
  void Press(const glm::vec3& world, int pointer = 0) {
    scene.PointerDown(ScreenOf(world), pointer);
    scene.Frame(kFrame);
  }
  // Moves the pointer to `world` in ten frames; `each` runs after every frame.
  template <class Check>
  void DragTo(const glm::vec3& world, Check each, int pointer = 0) {
    const glm::vec2 from = scene.pointerPosition();
    const glm::vec2 to = ScreenOf(world);
    for (int step = 1; step <= 10; ++step) {
      scene.PointerMove(from + (to - from) * (static_cast<float>(step) / 10.0f), pointer);
      scene.Frame(kFrame);
      each();
    }
  }
  void DragTo(const glm::vec3& world, int pointer = 0) {
    DragTo(
        world, [] {}, pointer);
  }
  void Release(int pointer = 0) {
    scene.PointerUp(scene.pointerPosition(), pointer);
    scene.Frame(kFrame);
  }
  void RunFor(float seconds) {
    for (int k = 0; k < static_cast<int>(std::ceil(seconds / kFrame)); ++k) scene.Frame(kFrame);
  }

  size_t Pops() const {
    const SoundManager& sound = *scene.FindSingle<SoundManager>();
    return static_cast<size_t>(std::count(clips_->begin(), clips_->end(), sound.islandPop));
  }
  size_t Plops() const {
    const SoundManager& sound = *scene.FindSingle<SoundManager>();
    return static_cast<size_t>(std::count_if(clips_->begin(), clips_->end(), [&](const auto& c) {
      return std::find(sound.waterPlops.begin(), sound.waterPlops.end(), c) !=
             sound.waterPlops.end();
    }));
  }
  size_t Sounds() const { return clips_->size(); }
  // Live copies of a template, which all stand at the root under the template's name.
  size_t Copies(const std::string& name) const {
    const auto& children = scene.root().children();
    return static_cast<size_t>(std::count_if(children.begin(), children.end(), [&](const auto& c) {
      return c->name() == name && !c->IsRemoved();
    }));
  }
  bool Listed(const Island& island) const {
    const auto& islands = Grid().islands;
    return std::any_of(islands.begin(), islands.end(),
                       [&](const Ref<Island>& entry) { return entry == &island; });
  }
  static float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  Scene scene;

 protected:
  std::vector<std::shared_ptr<const AudioClip>>* clips_ = nullptr;
};

TEST_F(DragTest, DragAndDropOnAFreeCell) {
  Start(MainBoard(1));
  Island& river = IslandAt(kFreeRiver);
  const Ref<Island> held(&river);

  Press(At(kFreeRiver));
  EXPECT_TRUE(river.isDragging);
  EXPECT_FALSE(river.hexTile);
  EXPECT_FALSE(Cell(kFreeRiver).island);
  EXPECT_EQ(river.currentHexTile, &Cell(kFreeRiver));
  EXPECT_TRUE(Board().shownSelf());
  EXPECT_FALSE(river.columnObject->shownSelf());
  EXPECT_EQ(Pops(), 1u);
  // The preview ran: the rocks carry a cross.
  EXPECT_EQ(Grid().helpers->ChildCount(), 1u);

  // Held: 0.5 above the board plane right under the pointer, with no lag.
  DragTo(At(kFreeCell), [&] {
    const glm::vec3 at = river.object().WorldPosition();
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    const glm::vec2 drawn = ScreenOf(at - glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(drawn.x, scene.pointerPosition().x, 0.05f);
    EXPECT_NEAR(drawn.y, scene.pointerPosition().y, 0.05f);
  });

  Release();
  EXPECT_FALSE(river.isDragging);
  EXPECT_EQ(Cell(kFreeCell).island, &river);
  EXPECT_EQ(river.hexTile, &Cell(kFreeCell));
  EXPECT_EQ(river.currentHexTile, &Cell(kFreeCell));
  EXPECT_EQ(river.qC, Cell(kFreeCell).qC);
  EXPECT_EQ(river.rC, Cell(kFreeCell).rC);
  EXPECT_FALSE(Cell(kFreeRiver).island);
  EXPECT_FALSE(Board().shownSelf());
  EXPECT_EQ(Grid().helpers->ChildCount(), 0u);
  EXPECT_EQ(Copies("Splash"), 1u);
  EXPECT_EQ(Plops(), 0u);

  // Glides at the hover height, then settles on its cell with its column shown.
  RunFor(0.1f);
  EXPECT_GT(river.object().WorldPosition().y, 0.5f);
  RunFor(0.5f);
  EXPECT_EQ(Plops(), 1u);
  RunFor(1.0f);
  EXPECT_LT(Flat(river.object().WorldPosition(), At(kFreeCell)), 1e-3f);
  EXPECT_NEAR(river.object().WorldPosition().y, 0.0f, 1e-3f);
  EXPECT_TRUE(river.columnObject->shownSelf());
  EXPECT_EQ(Copies("Splash"), 1u);
  RunFor(0.5f);
  EXPECT_EQ(Copies("Splash"), 0u);
  EXPECT_TRUE(held);
  EXPECT_EQ(Pops(), 1u);
  EXPECT_EQ(Plops(), 1u);
}

// Every drop reaches the level as a move: the session's state takes it, and the board shows that
// state, island by island and palette by palette, whatever the drop was.
TEST_F(DragTest, EachDropIsAMoveOfTheStateAndTheBoardShowsTheState) {
  Start(MainBoard(2));
  struct Drop {
    const char* name;
    std::function<glm::vec3()> from;
    std::function<glm::vec3()> to;
    size_t movesAfter;
  };
  const Drop drops[] = {
      {"a palette island on a free cell", [&] { return SlotPosition(kPathSlot); },
       [&] { return At(kFreeCell); }, 1},
      {"a board island moved", [&] { return At(kFreeRiver); }, [&] { return At(kCityNeighbour); },
       2},
      {"a drop over taken cells only, which goes back", [&] { return At(kFreeCell); },
       [&] { return At(kCity); }, 2},
      {"a board island sent back", [&] { return At(kFreeVillage); },
       [&] { return SlotPosition(kVillageSlot); }, 3},
      {"back where it was", [&] { return At(kFreeMine); }, [&] { return At(kFreeMine); }, 3},
  };
  for (const Drop& drop : drops) {
    SCOPED_TRACE(drop.name);
    Press(drop.from());
    DragTo(drop.to());
    Release();
    RunFor(1.0f);
    const LevelSession& session = Activity().session();
    EXPECT_EQ(session.history().done().size(), drop.movesAfter) << session.MovesText();
    const rules::BoardState& state = session.State();
    for (size_t i = 0; i < state.cells.size(); ++i) {
      const Island* shown = Cell(i).island.get();
      EXPECT_EQ(shown ? shown->type : rules::IslandType::None, state.cells[i].type) << "cell " << i;
    }
    for (const Ref<Palette>& palette : Activity().palettes) {
      // The slots of palettes the level lacks are gone.
      if (!palette) continue;
      const std::optional<size_t> slot = rules::PaletteOf(palette->type);
      ASSERT_TRUE(slot);
      EXPECT_EQ(palette->remaining + 1, state.stock[*slot]) << "palette " << *slot;
    }
  }
  EXPECT_EQ(Activity().session().MovesText(), "path>16;14>37;60>palette");
}

TEST_F(DragTest, LockedIslandHopsShakesAndSaysNo) {
  Start(MainBoard(1));
  Island& locked = IslandAt(kLockedRiver);
  const size_t sounds = Sounds();
  Object& look = *locked.object().Child("Mesh");
  const float restX = look.localPosition.x;

  Press(At(kLockedRiver));
  // Up by 1 at once, then one frame of gliding back.
  EXPECT_NEAR(locked.object().WorldPosition().y, 1.0f - 10.0f * kFrame, 1e-4f);
  EXPECT_EQ(Copies("LockedPopup"), 1u);
  // The look swings aside while the island itself stays on its cell's line.
  EXPECT_GT(std::fabs(look.localPosition.x - restX), 0.01f);
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(clips_->back(), scene.FindSingle<SoundManager>()->refusalSource->clip);
  EXPECT_FALSE(locked.isDragging);
  EXPECT_EQ(locked.hexTile, &Cell(kLockedRiver));
  EXPECT_EQ(Cell(kLockedRiver).island, &locked);
  EXPECT_FALSE(Board().shownSelf());
  Release();

  RunFor(1.0f);
  EXPECT_EQ(Copies("LockedPopup"), 0u);
  EXPECT_NEAR(locked.object().WorldPosition().y, 0.0f, 1e-3f);
  EXPECT_LT(Flat(locked.object().WorldPosition(), At(kLockedRiver)), 1e-3f);
  EXPECT_NEAR(look.localPosition.x, restX, 1e-5f);
  // Only the "no": no pop, no plop.
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(Copies("Splash"), 0u);
}

// With reduced motion a pressed locked island still says no, and its look does not swing.
TEST_F(DragTest, LockedIslandDoesNotShakeWithReducedMotion) {
  scene.device().SetPrefersReducedMotion(true);
  Start(MainBoard(1));
  Island& locked = IslandAt(kLockedRiver);
  const size_t sounds = Sounds();
  Object& look = *locked.object().Child("Mesh");
  const float restX = look.localPosition.x;
  Press(At(kLockedRiver));
  EXPECT_EQ(Sounds(), sounds + 1);
  EXPECT_EQ(Copies("LockedPopup"), 1u);
  for (int frame = 0; frame < 30; ++frame) {
    scene.Frame(kFrame);
    ASSERT_EQ(look.localPosition.x, restX) << "frame " << frame;
  }
  Release();
}

TEST_F(DragTest, ExhaustedPaletteIgnoresPressAndRelease) {
  Start(MainBoard(1));
  constexpr size_t kRiverSlot = 2;
  ASSERT_EQ(PaletteOf(kRiverSlot).remaining, -1);
  Island& inert = OnShow(kRiverSlot);
  const glm::vec3 before = inert.object().WorldPosition();
  const size_t islands = Grid().islands.size();

  Press(before);
  EXPECT_FALSE(inert.isDragging);
  EXPECT_FALSE(Board().shownSelf());
  DragTo(At(kFreeCell));
  Release();
  RunFor(0.5f);

  EXPECT_EQ(&OnShow(kRiverSlot), &inert);
  EXPECT_EQ(inert.hexTile, PaletteOf(kRiverSlot).hexTile);
  EXPECT_LT(glm::length(inert.object().WorldPosition() - before), 1e-4f);
  EXPECT_EQ(Grid().islands.size(), islands);
  EXPECT_EQ(PaletteOf(kRiverSlot).remaining, -1);
  EXPECT_EQ(Counter(kRiverSlot), "0");
  EXPECT_EQ(Copies("Splash"), 0u);
  EXPECT_EQ(Pops(), 0u);
}

TEST_F(DragTest, LastIslandOfAPaletteLeavesAnInertOneAndIsDroppedNormally) {
  Start(MainBoard(1));
  Palette& paths = PaletteOf(kPathSlot);
  ASSERT_EQ(paths.remaining, 0);
  ASSERT_EQ(Counter(kPathSlot), "1");
  Island& taken = OnShow(kPathSlot);

  Press(taken.object().WorldPosition());
  ASSERT_TRUE(taken.isDragging);
  ASSERT_TRUE(paths.hexTile->island);
  Island& next = OnShow(kPathSlot);
  EXPECT_NE(&next, &taken);
  EXPECT_EQ(next.palette, &paths);
  EXPECT_EQ(next.hexTile, paths.hexTile);
  EXPECT_EQ(paths.remaining, -1);
  EXPECT_EQ(Counter(kPathSlot), "0");

  DragTo(At(kCityNeighbour));
  Release();
  EXPECT_EQ(Cell(kCityNeighbour).island, &taken);
  EXPECT_TRUE(taken.placed);
  EXPECT_FALSE(taken.palette);
  // The palette cell still records the island on show.
  EXPECT_EQ(paths.hexTile->island, &next);
  RunFor(0.5f);
  EXPECT_EQ(Plops(), 1u);

  // The island left on show cannot be taken.
  Press(next.object().WorldPosition());
  EXPECT_FALSE(next.isDragging);
  Release();
  EXPECT_EQ(&OnShow(kPathSlot), &next);
  EXPECT_EQ(paths.remaining, -1);
}

// Where a palette island is released without a free cell under it.
struct NoCellCase {
  const char* name;
  bool overOccupiedCell;
};

class PaletteIslandWithoutCell : public DragTest,
                                 public ::testing::WithParamInterface<NoCellCase> {};

TEST_P(PaletteIslandWithoutCell, GlidesBackAndReturnsToTheStock) {
  Start(MainBoard(2));
  Palette& paths = PaletteOf(kPathSlot);
  ASSERT_EQ(Counter(kPathSlot), "2");
  Island& taken = OnShow(kPathSlot);
  const Ref<Island> handle(&taken);
  const glm::vec3 home = paths.hexTile->object().WorldPosition();

  Press(home);
  EXPECT_EQ(paths.remaining, 0);
  EXPECT_EQ(Counter(kPathSlot), "1");
  DragTo(GetParam().overOccupiedCell ? At(kCity) : kOpenSea);
  const float away = Flat(taken.object().WorldPosition(), home);
  Release();
  EXPECT_FALSE(taken.placed);
  EXPECT_TRUE(taken.locked);
  EXPECT_FALSE(Listed(taken));
  EXPECT_FALSE(Board().shownSelf());
  EXPECT_EQ(IslandAt(kCity).type, rules::IslandType::City);

  // Hovers on its way back, then settles toward the palette's cell.
  RunFor(0.15f);
  EXPECT_GT(taken.object().WorldPosition().y, 0.5f);
  EXPECT_LT(Flat(taken.object().WorldPosition(), home), away);
  RunFor(0.25f);
  EXPECT_LT(taken.object().WorldPosition().y, 0.5f);
  EXPECT_TRUE(handle);
  EXPECT_EQ(paths.remaining, 0);

  RunFor(0.2f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(paths.remaining, 1);
  EXPECT_EQ(Counter(kPathSlot), "2");
  RunFor(0.5f);
  EXPECT_EQ(Plops(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drops, PaletteIslandWithoutCell,
                         ::testing::Values(NoCellCase{"OpenSea", false},
                                           NoCellCase{"OccupiedCell", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class BoardIslandWithoutCell : public DragTest, public ::testing::WithParamInterface<NoCellCase> {};

TEST_P(BoardIslandWithoutCell, FallsBackToItsCell) {
  Start(MainBoard(1));
  Island& river = IslandAt(kFreeRiver);

  Press(At(kFreeRiver));
  DragTo(GetParam().overOccupiedCell ? At(kCity) : kOpenSea);
  Release();
  EXPECT_EQ(Cell(kFreeRiver).island, &river);
  EXPECT_EQ(river.hexTile, &Cell(kFreeRiver));
  EXPECT_TRUE(river.placed);
  EXPECT_TRUE(Listed(river));
  EXPECT_EQ(IslandAt(kCity).type, rules::IslandType::City);

  RunFor(1.5f);
  EXPECT_LT(Flat(river.object().WorldPosition(), At(kFreeRiver)), 1e-3f);
  EXPECT_NEAR(river.object().WorldPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(Plops(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Drops, BoardIslandWithoutCell,
                         ::testing::Values(NoCellCase{"OpenSea", false},
                                           NoCellCase{"OccupiedCell", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which placed islands go back to their palette when dragged onto the palette area.
struct PaletteAreaCase {
  const char* name;
  size_t position;
  bool returns;
};

class PaletteArea : public DragTest, public ::testing::WithParamInterface<PaletteAreaCase> {};

TEST_P(PaletteArea, TakesBackOnlyPaletteTypes) {
  const PaletteAreaCase& c = GetParam();
  Start(MainBoard(1));
  Palette& villages = PaletteOf(kVillageSlot);
  ASSERT_EQ(villages.remaining, -1);
  Island& island = IslandAt(c.position);
  const Ref<Island> handle(&island);

  Press(At(c.position));
  ASSERT_TRUE(island.isDragging);
  DragTo(SlotPosition(kPathSlot));
  EXPECT_EQ(island.isDragging, !c.returns);
  EXPECT_EQ(Listed(island), !c.returns);
  Release();
  RunFor(0.3f);

  if (c.returns) {
    // Flies to the village palette whatever slot it entered over, and nothing is dropped.
    EXPECT_LT(Flat(island.object().WorldPosition(), villages.hexTile->object().WorldPosition()),
              Flat(island.object().WorldPosition(), SlotPosition(kPathSlot)));
    EXPECT_EQ(Copies("Splash"), 0u);
    RunFor(0.3f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(villages.remaining, 0);
    EXPECT_EQ(Counter(kVillageSlot), "1");
    EXPECT_FALSE(Cell(c.position).island);
    EXPECT_EQ(Plops(), 0u);
  } else {
    RunFor(0.3f);
    EXPECT_TRUE(handle);
    EXPECT_EQ(Cell(c.position).island, &island);
    EXPECT_EQ(villages.remaining, -1);
    EXPECT_EQ(Counter(kVillageSlot), "0");
    EXPECT_EQ(Plops(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PaletteArea,
                         ::testing::Values(PaletteAreaCase{"Village", kFreeVillage, true},
                                           PaletteAreaCase{"Mine", kFreeMine, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the board grid kept shown between drags, the cells a drag lit must go back to plain
// outlines once the island is let go, whether it lands on a cell or goes back to its palette.
struct ClearedHighlightCase {
  const char* name;
  bool toPalette;
};

class ClearedHighlights : public DragTest,
                          public ::testing::WithParamInterface<ClearedHighlightCase> {
 protected:
  // Board cells showing the filled picture of a cell where the held island would work.
  size_t LitCells() const {
    size_t lit = 0;
    for (const Ref<HexTile>& tile : Grid().hexTiles)
      if (const SpriteDisplay* display = tile->object().GetInChild<SpriteDisplay>();
          display && display->sprite == tile->filledSprite)
        ++lit;
    return lit;
  }
};

TEST_P(ClearedHighlights, NoCellStaysLitAfterTheDrop) {
  Start(MainBoard(1));
  scene.FindSingle<SettingsStore>()->SetShowGrid(true);
  RunFor(0.1f);
  ASSERT_EQ(LitCells(), 0u);

  // A village lights the free cells beside the city.
  Press(At(kFreeVillage));
  DragTo(At(kFreeCell));
  EXPECT_GT(LitCells(), 0u);
  if (GetParam().toPalette) DragTo(SlotPosition(kVillageSlot));
  Release();
  RunFor(1.0f);
  EXPECT_TRUE(Board().Shown());
  EXPECT_EQ(LitCells(), 0u);
  EXPECT_EQ(Grid().helpers->ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drops, ClearedHighlights,
                         ::testing::Values(ClearedHighlightCase{"OnAFreeCell", false},
                                           ClearedHighlightCase{"BackToItsPalette", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, PressingThePaletteBesideItsIslandPutsOutNothing) {
  Start(MainBoard(2));
  Palette& paths = PaletteOf(kPathSlot);
  Island& shown = OnShow(kPathSlot);
  const size_t islands = Grid().islands.size();

  // Inside the palette's cell, off the island's own box.
  Press(SlotPosition(kPathSlot) + glm::vec3(0.8f, 0.0f, 0.0f));
  Release();
  RunFor(0.5f);

  EXPECT_EQ(Grid().islands.size(), islands);
  EXPECT_EQ(&OnShow(kPathSlot), &shown);
  EXPECT_FALSE(shown.isDragging);
  EXPECT_EQ(paths.remaining, 1);
  EXPECT_EQ(Counter(kPathSlot), "2");
  EXPECT_EQ(Pops(), 0u);
}

TEST_F(DragTest, ASecondPointerIsIgnored) {
  Start(MainBoard(1));
  Island& river = IslandAt(kFreeRiver);
  Island& mine = IslandAt(kFreeMine);

  Press(At(kFreeRiver), 0);
  DragTo(At(kFreeCell), 0);
  const glm::vec3 held = river.object().WorldPosition();

  Press(At(kFreeMine), 1);
  EXPECT_FALSE(mine.isDragging);
  EXPECT_EQ(mine.hexTile, &Cell(kFreeMine));
  DragTo(At(kCityNeighbour), 1);
  EXPECT_LT(glm::length(river.object().WorldPosition() - held), 1e-4f);
  Release(1);
  EXPECT_TRUE(river.isDragging);
  EXPECT_EQ(Pops(), 1u);

  // The first pointer is still followed; its release drops the river where it was taken.
  scene.PointerUp(ScreenOf(At(kFreeCell)), 0);
  scene.Frame(kFrame);
  EXPECT_FALSE(river.isDragging);
  EXPECT_EQ(Cell(kFreeCell).island, &river);
  EXPECT_FALSE(Cell(kCityNeighbour).island);
}

// Level 0's board with a free forest in a far corner; the path on the city's neighbour wins it.
std::map<size_t, std::string> WinnableBoard() {
  const LevelData level = LevelTable().at(0);
  std::map<size_t, std::string> codes;
  for (size_t k = 0; k < level.cells.size(); ++k)
    if (level.cells[k] != "0") codes[k] = level.cells[k];
  codes[0] = "F";
  return codes;
}
const std::array<int32_t, rules::kTotalCount> kLevelZeroRequirements = {0, 3, 0, 0, 0};
constexpr size_t kCorner = 0;
constexpr size_t kNearCorner = 2;

TEST_F(DragTest, NoIslandCanBeTakenOnceTheLevelHasEnded) {
  Start(WinnableBoard(), kLevelZeroRequirements);
  Press(OnShow(kPathSlot).object().WorldPosition());
  DragTo(At(kCityNeighbour));
  Release();
  RunFor(0.5f);
  ASSERT_FALSE(Activity().canClick);

  Island& forest = IslandAt(kCorner);
  const size_t pops = Pops();
  Press(At(kCorner));
  EXPECT_FALSE(forest.isDragging);
  EXPECT_EQ(forest.hexTile, &Cell(kCorner));
  EXPECT_FALSE(Board().shownSelf());
  DragTo(At(kNearCorner));
  Release();
  RunFor(0.5f);
  EXPECT_EQ(Cell(kCorner).island, &forest);
  EXPECT_FALSE(Cell(kNearCorner).island);
  EXPECT_EQ(Pops(), pops);

  // A locked island still hops.
  constexpr size_t kLevelZeroLockedRiver = 28;
  Press(At(kLevelZeroLockedRiver));
  EXPECT_GT(IslandAt(kLevelZeroLockedRiver).object().WorldPosition().y, 0.5f);
  EXPECT_EQ(Copies("LockedPopup"), 1u);
  Release();
}

TEST_F(DragTest, AnIslandHeldWhenTheLevelEndsIsStillDropped) {
  Start(WinnableBoard(), kLevelZeroRequirements);
  Press(OnShow(kPathSlot).object().WorldPosition());
  DragTo(At(kCityNeighbour));
  Release();

  // Taken before the drop's pass; the pass of this press already finds the level won.
  Island& forest = IslandAt(kCorner);
  Press(At(kCorner));
  ASSERT_TRUE(forest.isDragging);
  EXPECT_FALSE(Activity().canClick);

  DragTo(At(kNearCorner));
  Release();
  EXPECT_FALSE(forest.isDragging);
  EXPECT_EQ(Cell(kNearCorner).island, &forest);
  EXPECT_FALSE(Board().shownSelf());
  RunFor(1.0f);
  EXPECT_LT(Flat(forest.object().WorldPosition(), At(kNearCorner)), 1e-3f);
}

// The palettes stand in a row under the board on portrait screens and in a column beside it on
// landscape ones: either way an island is taken from them and given back through the same
// pointer path, with the same drop preview on the way.
class PaletteLayouts : public DragTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(PaletteLayouts, TakeAnIslandAndGiveOneBack) {
  Start(MainBoard(1), kOutOfReach, GetParam());
  Palette& paths = PaletteOf(kPathSlot);
  ASSERT_LT(Flat(paths.hexTile->object().WorldPosition(), SlotPosition(kPathSlot)), 1e-4f);
  Island& taken = OnShow(kPathSlot);
  // The island on show stands on its slot, wherever the screen's shape put the slot.
  EXPECT_LT(Flat(taken.object().WorldPosition(), SlotPosition(kPathSlot)), 1e-3f);

  Press(taken.object().WorldPosition());
  ASSERT_TRUE(taken.isDragging);
  EXPECT_EQ(Counter(kPathSlot), "0");
  DragTo(At(kCityNeighbour), [&] {
    const glm::vec2 drawn = ScreenOf(taken.object().WorldPosition() - glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(glm::distance(drawn, scene.pointerPosition()), 0.0f, 0.05f);
  });
  // Held still for a frame: the preview follows where the island is held.
  scene.Frame(kFrame);
  const DropHint& hint = *scene.FindSingle<DropHint>();
  EXPECT_EQ(hint.target(), &Cell(kCityNeighbour));
  EXPECT_TRUE(hint.pending().has_value());
  Release();
  EXPECT_EQ(Cell(kCityNeighbour).island, &taken);
  EXPECT_TRUE(taken.placed);

  Palette& villages = PaletteOf(kVillageSlot);
  Island& village = IslandAt(kFreeVillage);
  const Ref<Island> handle(&village);
  Press(At(kFreeVillage));
  DragTo(SlotPosition(kVillageSlot));
  EXPECT_FALSE(village.isDragging) << "the palette area took it back";
  Release();
  RunFor(0.6f);
  EXPECT_FALSE(handle);
  EXPECT_EQ(villages.remaining, 0);
  EXPECT_EQ(Counter(kVillageSlot), "1");
}

INSTANTIATE_TEST_SUITE_P(Screens, PaletteLayouts,
                         ::testing::Values(glm::vec2(1080.0f, 1920.0f), glm::vec2(1920.0f, 1080.0f),
                                           glm::vec2(844.0f, 390.0f), glm::vec2(1280.0f, 800.0f)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

// Turning the screen moves the palettes between the row and the column, and the islands on show
// go with their slots, so the next drag starts where the player sees them.
TEST_F(DragTest, TurningTheScreenCarriesThePaletteIslands) {
  Start(MainBoard(1));
  for (glm::vec2 screen : {glm::vec2(1920.0f, 1080.0f), glm::vec2(1080.0f, 1920.0f)}) {
    SCOPED_TRACE(screen.x);
    scene.SetScreenSize(screen);
    RunFor(1.0f);
    for (size_t slot : {kPathSlot, kVillageSlot})
      EXPECT_LT(Flat(OnShow(slot).object().WorldPosition(), SlotPosition(slot)), 1e-3f);
    Island& taken = OnShow(kPathSlot);
    Press(taken.object().WorldPosition());
    EXPECT_TRUE(taken.isDragging);
    DragTo(kOpenSea);
    Release();
    RunFor(1.0f);
  }
  EXPECT_EQ(Counter(kPathSlot), "1");
}

}  // namespace
}  // namespace tl
