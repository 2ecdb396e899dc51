#include "session/hint_guide.h"
#include "engine/languages.h"
#include "engine/translation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/display.h"
#include "engine/freed_memory.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/motion_choice.h"
#include "session/hint_walks.h"
#include "session/main_activity.h"
#include "session/move_text.h"
#include "session/palette.h"
#include "session/solver_level.h"

namespace tl {
namespace {

// The showing: the ghost glides from the island to its target, rests there a moment and glides
// again, for five seconds in all, then everything fades out quickly.
constexpr float kShowTime = 5.0f;
constexpr float kGlideTime = 1.2f;
constexpr float kRestTime = 0.5f;
constexpr float kFadeTime = 0.4f;
// The ghost glides at the height of a held island.
constexpr float kGhostHeight = 0.5f;
// How long the give-up line stays.
constexpr float kGiveUpTime = 3.0f;
// An amber glow, darker than the white target mark and the sand under it, so neither is
// mistaken for the other without colour.
constexpr glm::vec4 kGlowColour{0.95f, 0.47f, 0.05f, 1.0f};
constexpr glm::vec4 kMarkColour{1.0f, 1.0f, 1.0f, 1.0f};

// `local` placed as the object's own transform.
void SetLocal(Object& object, const glm::mat4& local) {
  object.localPosition = glm::vec3(local[3]);
  const glm::vec3 scale(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2])));
  // The lengths of the matrix columns are the scale. They must be divided out before `quat_cast`,
  // which expects a pure rotation, so no axis may have a scale of zero.
  object.localScale = scale;
  const glm::mat3 rotation = glm::mat3(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y,
                                       glm::vec3(local[2]) / scale.z);
  object.localRotation = glm::quat_cast(rotation);
}

// The transform of `object` relative to its ancestor `root`.
glm::mat4 RelativeTo(const Object& object, const Object& root) {
  glm::mat4 matrix(1.0f);
  // Climbs from the object to the root, putting each parent's matrix on the left so that the
  // child's applies first. The root's own matrix is left out, as the ghost stands in for the root.
  for (const Object* at = &object; at && at != &root; at = at->parent())
    matrix = at->LocalMatrix() * matrix;
  return matrix;
}

// A copy of the shown meshes of `island`, at the island's place.
Object& MakeGhost(Scene& scene, const Object& island) {
  Object& ghost = scene.Create("HintGhost");
  // Only the rotation is set here; the position comes from `Animate`, which `Show` calls right
  // after making the ghost.
  ghost.localRotation = island.WorldRotation();
  for (MeshDisplay* display : island.GetInChildren<MeshDisplay>()) {
    if (!display->mesh) continue;
    Object& part = scene.Create("Part", &ghost);
    SetLocal(part, RelativeTo(display->object(), island));
    auto& copy = part.Add<MeshDisplay>();
    copy.mesh = display->mesh;
    copy.material = display->material;
  }
  return ghost;
}

// A hexagon outline of `colour` around `centre`, just outside an island's own.
Object& MakeOutline(Scene& scene, const std::string& name, const glm::vec3& centre,
                    const HexGrid& grid, const glm::vec4& colour) {
  Object& glow = scene.Create(name);
  auto& line = glow.Add<LineDisplay>();
  // Seven points for six corners: the last one wraps round to corner 0 and closes the line.
  for (int32_t corner = 0; corner <= 6; ++corner)
    line.points.push_back(HexTile::Corner(centre + glm::vec3(0.0f, 0.08f, 0.0f),
                                          grid.hexRadius * 1.05f, corner % 6, grid.hexOrientation));
  line.startColour = line.endColour = colour;
  line.receiveShadows = false;
  return glow;
}

// Eases the glide in and out: the slope is zero at 0 and at 1, and a quarter of the way in time
// (0.25) is only about 0.16 of the way in distance.
float Smooth(float u) {
  return u * u * (3.0f - 2.0f * u);
}

// True when the two moves are the same in every field.
bool SameMove(const rules::Move& a, const rules::Move& b) {
  return a.from == b.from && a.palette == b.palette && a.to == b.to && a.action == b.action;
}

// True when the two boards are the same level start to the rules and the hints.
bool SameStart(const rules::SolverLevel& a, const rules::SolverLevel& b) {
  const auto sameTile = [](const rules::SnapshotTile& s, const rules::SnapshotTile& t) {
    return s.qC == t.qC && s.rC == t.rC && s.position.x == t.position.x &&
           s.position.z == t.position.z;
  };
  const auto sameCell = [](const rules::SolverCell& c, const rules::SolverCell& d) {
    return c.type == d.type && c.locked == d.locked;
  };
  return std::equal(a.tiles.begin(), a.tiles.end(), b.tiles.begin(), b.tiles.end(), sameTile) &&
         std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(), sameCell) &&
         a.stock == b.stock && a.hasPalette == b.hasPalette && a.requirements == b.requirements &&
         a.designedStock == b.designedStock && a.startCells == b.startCells &&
         a.startStock == b.startStock;
}

}  // namespace

std::string MovesToWinText(size_t moves) {
  const auto count = static_cast<int64_t>(moves);
  return Format(TrN("%1$d move to a win", "%1$d moves to a win", count), {FormatNumber(count)});
}

void HintGuide::ShowHint() {
  MainActivity* activity = mainActivity.get();
  const HexGrid* grid = hexGrid.get();
  if (!activity || !grid || run_ || !activity->canClick) return;
  for (const Ref<Island>& island : grid->islands)
    if (island && island->isDragging) return;
  if (shown_) {
    showTime_ = 0.0f;
    return;
  }
  if (!startPlan_) {
    const rules::SolverLevel start = StartLevel();
    std::vector<rules::Move> known = KnownPlan(activity->CurrentLevel(), start);
    if (known.empty()) {
      run_ = std::make_shared<rules::SolverRun>(start, limits);
      statusTime_ = 0.0f;
      SetStatus(Tr("Thinking"));
      return;
    }
    startPlan_ = std::move(known);
  }
  Present();
}

void HintGuide::OnFrame(float dt) {
  if (!run_) KeepUp();
  if (run_) {
    MainActivity* activity = mainActivity.get();
    if (!activity || !activity->canClick) {
      run_.reset();
      SetStatus("");
    } else if (!run_->Advance(evaluationsPerFrame)) {
      // The dots count the frames the search has taken so far.
      const auto dots = static_cast<size_t>(scene().time() * 3.0f) % 4;
      SetStatus(Tr("Thinking") + std::string(dots, '.'));
    } else {
      const rules::SolverResult result = run_->Result();
      run_.reset();
      // The search's boards were made over many frames, among the game's own blocks.
      ReturnFreedMemory();
      SetStatus("");
      startPlan_ = result.solved ? result.moves : std::vector<rules::Move>{};
      Present();
    }
  }
  if (shown_) {
    showTime_ += dt;
    bool dragging = false;
    if (const HexGrid* grid = hexGrid.get()) {
      for (const Ref<Island>& island : grid->islands)
        dragging = dragging || (island && island->isDragging);
    }
    // The player's next drag, or any change of the board, ends the showing at once.
    if (dragging || BoardSignature() != shownBoard_) {
      Finish();
    } else {
      Animate();
    }
  }
  if (statusTime_ > 0.0f) {
    statusTime_ -= dt;
    if (statusTime_ <= 0.0f) SetStatus("");
  }
}

// Follows both references without a check, so callers must have found the activity and the grid
// alive.
rules::SolverLevel HintGuide::StartLevel() const {
  return SolverLevelOf(mainActivity->session().level().Data(), BoardTiles(*hexGrid));
}

void HintGuide::Present() {
  MainActivity* activity = mainActivity.get();
  if (!activity || !hexGrid || !startPlan_) return;
  // The search from the level start gave up: searching again would only give up again.
  if (startPlan_->empty()) {
    Announce(false);
    return;
  }
  const rules::SolverLevel start = StartLevel();
  if (!walk_ || !SameStart(*walkStart_, start) ||
      rules::MovesText(walkPlan_) != rules::MovesText(*startPlan_))
    Begin(start, *startPlan_);
  FollowHistory(std::numeric_limits<size_t>::max());
  if (walk_->Won()) return;
  const bool found = !walk_->Plan().empty();
  Announce(found);
  if (!found) return;
  movesToWin_ = walk_->Plan().size();
  Show(walk_->Plan().front());
  if (!shown_) return;
  SetStatus(MovesToWinText(movesToWin_));
  activity->HintShown();
}

void HintGuide::Begin(const rules::SolverLevel& start, const std::vector<rules::Move>& plan) {
  walk_.emplace(start, plan, limits);
  walkStart_ = start;
  walkPlan_ = plan;
  seen_.clear();
  history_.clear();
  behind_ = true;
}

void HintGuide::KeepUp() {
  MainActivity* activity = mainActivity.get();
  if (!activity || !hexGrid || !activity->canClick) return;
  // The walk begins with the first move to follow, so the level's start does no work for it.
  if (!walk_ && !looked_ && !activity->session().history().done().empty()) {
    looked_ = true;
    const rules::SolverLevel start = StartLevel();
    const std::vector<rules::Move> known = KnownPlan(activity->CurrentLevel(), start);
    if (!known.empty()) Begin(start, known);
  }
  FollowHistory(movesPerFrame);
}

void HintGuide::FollowHistory(size_t most) {
  const MainActivity* activity = mainActivity.get();
  if (!activity || !walk_) return;
  const std::vector<rules::Move>& done = activity->session().history().done();
  if (!std::equal(done.begin(), done.end(), seen_.begin(), seen_.end(), SameMove)) {
    seen_ = done;
    std::string why;
    history_ = ReadMoves(activity->session().MovesText(), why).value_or(std::vector<rules::Move>{});
    behind_ = true;
  }
  if (behind_) behind_ = !FollowMoves(*walk_, history_, most);
}

void HintGuide::Announce(bool found) {
  scene().analytics().Send(
      {"hint_shown", {{"level", std::to_string(mainActivity->levelNb)}, {"found", found}}});
  if (found) return;
  SetStatus(kHintGivesUpText);
  statusTime_ = kGiveUpTime;
}

// Cells come first, then palettes, each in the order of its list. Empty ones add an empty string
// to keep the places aligned, so two signatures can be compared entry by entry. Islands count by
// type alone.
std::vector<std::string> HintGuide::BoardSignature() const {
  std::vector<std::string> signature;
  if (const HexGrid* grid = hexGrid.get()) {
    for (const Ref<HexTile>& tile : grid->hexTiles) {
      const Island* island = tile ? tile->island.get() : nullptr;
      signature.push_back(island ? std::string(rules::IslandTypeName(island->type)) : "");
    }
  }
  if (const MainActivity* activity = mainActivity.get()) {
    for (const Ref<Palette>& palette : activity->palettes)
      signature.push_back(palette ? std::to_string(palette->remaining) : "");
  }
  return signature;
}

void HintGuide::Show(const rules::Move& move) {
  const MainActivity* activity = mainActivity.get();
  const HexGrid* grid = hexGrid.get();
  if (!activity || !grid) return;
  const auto cellObject = [&](int32_t cell) -> const Object* {
    const HexTile* tile = grid->hexTiles[static_cast<size_t>(cell)].get();
    return tile ? &tile->object() : nullptr;
  };
  // A palette is found by the type its slot stands for, not by its place in the activity's list;
  // the first match gives the cell.
  const auto paletteCell = [&](std::optional<size_t> slot) -> const HexTile* {
    if (!slot) return nullptr;
    for (const Ref<Palette>& palette : activity->palettes)
      if (palette && palette->type == rules::kPaletteTypes[*slot]) return palette->hexTile.get();
    return nullptr;
  };
  // A move with `from` takes an island off the board, otherwise the palette's cell supplies it.
  // Likewise a move without `to` ends at the palette's cell, which is how an island is sent back.
  const Island* island = nullptr;
  if (move.from) {
    const HexTile* tile = grid->hexTiles[static_cast<size_t>(*move.from)].get();
    island = tile ? tile->island.get() : nullptr;
  } else if (const HexTile* tile = paletteCell(move.palette)) {
    island = tile->island.get();
  }
  const Object* target = nullptr;
  if (move.to) {
    target = cellObject(*move.to);
  } else if (const HexTile* tile = paletteCell(move.palette)) {
    target = &tile->object();
  }
  // Nothing has been changed up to here, so a move whose island or target cannot be found leaves
  // no half-made showing behind.
  if (!island || !target) return;

  shown_ = move;
  shownBoard_ = BoardSignature();
  showTime_ = 0.0f;
  from_ = island->object().WorldPosition();
  to_ = target->WorldPosition();
  // Both ends are put at height zero; `Animate` lifts the ghost and `MakeOutline` raises the lines
  // a little.
  from_.y = to_.y = 0.0f;
  glow_ = &MakeOutline(scene(), "HintGlow", from_, *grid, kGlowColour);
  mark_ = &MakeOutline(scene(), "HintTarget", to_, *grid, kMarkColour);
  ghost_ = &MakeGhost(scene(), island->object());
  // Places the ghost at once, as it has no position of its own until the first `Animate`.
  Animate();
}

void HintGuide::Animate() {
  // With reduced motion the ghost stands on its target and the outlines keep one width.
  const bool still = ReducedMotion(scene());
  const float u =
      still ? 1.0f : std::min(1.0f, std::fmod(showTime_, kGlideTime + kRestTime) / kGlideTime);
  const glm::vec3 at = glm::mix(from_, to_, Smooth(u));
  const float alpha = std::clamp((kShowTime - showTime_) / kFadeTime, 0.0f, 1.0f);
  if (Object* ghost = ghost_.get()) {
    ghost->SetWorldPosition(at + glm::vec3(0.0f, kGhostHeight, 0.0f));
    for (MeshDisplay* part : ghost->GetInChildren<MeshDisplay>()) part->material.colour.a = alpha;
  }
  const float width = still ? 0.1f : 0.1f + 0.06f * std::sin(showTime_ * 7.0f);
  for (Object* outline : {glow_.get(), mark_.get()}) {
    LineDisplay* line = outline ? outline->Get<LineDisplay>() : nullptr;
    if (!line) continue;
    line->startWidth = line->endWidth = width;
    line->startColour.a = line->endColour.a = alpha;
  }
  if (showTime_ >= kShowTime) Finish();
}

void HintGuide::Finish() {
  for (const Ref<Object>& part : {ghost_, glow_, mark_})
    if (Object* live = part.get()) scene().Remove(*live);
  ghost_ = {};
  glow_ = {};
  mark_ = {};
  shown_.reset();
  SetStatus("");
}

void HintGuide::SetStatus(const std::string& text) {
  UiText* status = statusText.get();
  if (!status) return;
  status->text = text;
  if (Object* holder = &status->object(); text.empty()) {
    holder->Hide();
  } else {
    holder->Show();
  }
}

}  // namespace tl
