#include "screen_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/game_start.h"
#include "engine/audio.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "islands/island.h"
#include "presentation/decoration.h"
#include "presentation/sound_manager.h"
#include "session/level_table.h"
#include "session/main_activity.h"

namespace tl::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A silent backend that notes which sources were started.
class StartLog : public NullAudioBackend {
 public:
  // Notes the source before forwarding, so the silent backend still does its own bookkeeping for
  // the playback.
  void Play(AudioSource& source, float position) override {
    started.push_back(&source);
    NullAudioBackend::Play(source, position);
  }
  // Addresses kept for comparison; the log does not own the sources.
  std::vector<const AudioSource*> started;
};

}  // namespace

ScreenBoard::ScreenBoard() {
  auto audio = std::make_unique<StartLog>();
  started_ = &audio->started;
  scene.SetAudio(std::move(audio));
  // The first level's board, its requirements out of reach.
  LevelData level = LevelTable()[0];
  level.requirements.fill(999);
  StartGame(scene, {.board = level});
  scene.Frame(kFrame);

  // Clear the level: every island goes at once and leaves its cell free.
  HexGrid& board = grid();
  for (const Ref<Island>& entry : board.islands) {
    Island* island = entry.get();
    if (!island) continue;
    if (HexTile* tile = island->hexTile.get()) tile->island = {};
    scene.RemoveNow(island->object());
  }
  board.islands = {};
}

HexGrid& ScreenBoard::grid() const {
  HexGrid* board = scene.FindSingle<HexGrid>();
  EXPECT_NE(board, nullptr);
  return *board;
}

MainActivity& ScreenBoard::activity() const {
  MainActivity* controller = scene.FindSingle<MainActivity>();
  EXPECT_NE(controller, nullptr);
  return *controller;
}

// Searches the tiles by their stored qC and rC. A recorded failure does not end the function,
// which still has to return a reference, so the board's own object is given.
Object& ScreenBoard::Cell(int32_t q, int32_t r) const {
  for (const Ref<HexTile>& entry : grid().hexTiles) {
    HexTile* tile = entry.get();
    if (tile && tile->qC == q && tile->rC == r) return tile->object();
  }
  ADD_FAILURE() << "no board cell at (" << q << ", " << r << ")";
  return grid().object();
}

Island& ScreenBoard::Place(const std::string& type, int32_t q, int32_t r) {
  activity().PlaceIsland(rules::IslandTypeFromName(type), Cell(q, r), false);
  // Relies on PlaceIsland having appended the new island to the board's list.
  Island& island = *grid().islands.back();
  // The level start has hidden the template; a placed island is shown like the level's own.
  island.object().Show();
  return island;
}

void ScreenBoard::Evaluate() {
  for (const Ref<Island>& entry : grid().islands) {
    if (Island* island = entry.get()) {
      // One call covers the board, so the loop returns after the first live island.
      island->CheckAllNeighbours();
      return;
    }
  }
  ADD_FAILURE() << "no island to run the pass from";
}

// Cuts the link on both sides and sets the held flag before the pass, which would otherwise still
// see the island on its cell. The island stays in the board's list.
void ScreenBoard::Lift(Island& island) {
  if (HexTile* tile = island.hexTile.get()) tile->island = {};
  island.hexTile = {};
  island.isDragging = true;
  Evaluate();
}

void ScreenBoard::Drop(Island& island, int32_t q, int32_t r) {
  // The old link goes first: when an island is dropped on its own cell, clearing afterwards would
  // erase the link just made.
  if (HexTile* tile = island.hexTile.get()) tile->island = {};
  HexTile& tile = *Cell(q, r).Get<HexTile>();
  tile.island = &island;
  island.hexTile = &tile;
  island.currentHexTile = &tile;
  island.qC = tile.qC;
  island.rC = tile.rC;
  island.isDragging = false;
  island.object().SetWorldPosition(tile.object().WorldPosition());
  Evaluate();
}

void ScreenBoard::Frame() {
  scene.Frame(kFrame);
}

// Counts starts by the source's address; without a sound manager or its source the answer is 0.
size_t ScreenBoard::PowerUps() const {
  const SoundManager* sound = scene.FindSingle<SoundManager>();
  if (!sound || !sound->powerUpSource) return 0;
  return static_cast<size_t>(
      std::count(started_->begin(), started_->end(), sound->powerUpSource.get()));
}

size_t CopiesBelow(const Object& parent, const Object& original) {
  size_t count = 0;
  // The original is skipped by address, as its name matches too.
  for (const auto& child : parent.children())
    if (child.get() != &original && child->name() == original.name()) ++count;
  return count;
}

std::vector<std::string> ShownChildren(const Object& object) {
  std::vector<std::string> names;
  for (const auto& child : object.children())
    if (child->shownSelf()) names.push_back(child->name());
  return names;
}

std::string ShownSides(const std::vector<Ref<Prop>>& pieces) {
  std::string flags;
  // An empty handle counts as '0' instead of being skipped, so character i still belongs to piece
  // i.
  for (const Ref<Prop>& piece : pieces) flags += piece && piece->object().shownSelf() ? '1' : '0';
  return flags;
}

std::string ShownChildSides(const Object& holder) {
  std::string flags;
  for (const auto& child : holder.children()) flags += child->shownSelf() ? '1' : '0';
  return flags;
}

}  // namespace tl::test
