#include "session/hint_guide.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/solver_level.h"

namespace tl {
namespace {

// One glide of the ghost from the island to its target, and the fade after the second.
constexpr float kGlideTime = 1.2f;
constexpr float kFadeTime = 0.6f;
// The ghost glides at the height of a held island.
constexpr float kGhostHeight = 0.5f;
constexpr float kGhostAlpha = 0.55f;
// How long the give-up line stays.
constexpr float kGiveUpTime = 3.0f;
constexpr glm::vec4 kGlowColour{1.0f, 0.86f, 0.3f, 1.0f};

// `local` placed as the object's own transform.
void SetLocal(Object& object, const glm::mat4& local) {
  object.localPosition = glm::vec3(local[3]);
  const glm::vec3 scale(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2])));
  object.localScale = scale;
  const glm::mat3 rotation(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y,
                           glm::vec3(local[2]) / scale.z);
  object.localRotation = glm::quat_cast(rotation);
}

// The transform of `object` relative to its ancestor `root`.
glm::mat4 RelativeTo(const Object& object, const Object& root) {
  glm::mat4 matrix(1.0f);
  for (const Object* at = &object; at && at != &root; at = at->parent())
    matrix = at->LocalMatrix() * matrix;
  return matrix;
}

// A see-through copy of the shown meshes of `island`, at the island's place.
Object& MakeGhost(Scene& scene, const Object& island) {
  Object& ghost = scene.Create("HintGhost");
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

// A hexagon outline around `centre`, just outside the island's own.
Object& MakeGlow(Scene& scene, const glm::vec3& centre, const HexGrid& grid) {
  Object& glow = scene.Create("HintGlow");
  auto& line = glow.Add<LineDisplay>();
  for (int32_t corner = 0; corner <= 6; ++corner)
    line.points.push_back(HexTile::Corner(centre + glm::vec3(0.0f, 0.08f, 0.0f),
                                          grid.hexRadius * 1.05f, corner % 6, grid.hexOrientation));
  line.startColour = line.endColour = kGlowColour;
  line.receiveShadows = false;
  return glow;
}

float Smooth(float u) {
  return u * u * (3.0f - 2.0f * u);
}

}  // namespace

void HintGuide::ShowHint() {
  MainActivity* activity = mainActivity.get();
  const HexGrid* grid = hexGrid.get();
  if (!activity || !grid || run_ || shown_ || !activity->canClick) return;
  for (const Ref<Island>& island : grid->islands)
    if (island && island->isDragging) return;
  searchedBoard_ = BoardSignature();
  run_ = std::make_shared<rules::SolverRun>(CurrentSolverLevel(*activity, *grid), limits);
  statusTime_ = 0.0f;
  SetStatus("Thinking");
}

void HintGuide::OnFrame(float dt) {
  if (run_) {
    MainActivity* activity = mainActivity.get();
    if (!activity || !activity->canClick || BoardSignature() != searchedBoard_) {
      run_.reset();
      SetStatus("");
    } else if (!run_->Advance(evaluationsPerFrame)) {
      // The dots count the frames the search has taken so far.
      const auto dots = static_cast<size_t>(scene().time() * 3.0f) % 4;
      SetStatus("Thinking" + std::string(dots, '.'));
    } else {
      const rules::SolverResult result = run_->Result();
      run_.reset();
      const bool found = result.solved && !result.moves.empty();
      scene().analytics().Send(
          {"hint_shown", {{"level", std::to_string(activity->levelNb)}, {"found", found}}});
      if (found) {
        SetStatus("");
        Show(result.moves.front());
      } else {
        SetStatus(kHintGivesUpText);
        statusTime_ = kGiveUpTime;
      }
    }
  }
  if (shown_) {
    showTime_ += dt;
    // Once the player moves an island the move on show is taken or stale: it goes at once.
    if (BoardSignature() != searchedBoard_) {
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

std::vector<std::string> HintGuide::BoardSignature() const {
  std::vector<std::string> signature;
  if (const HexGrid* grid = hexGrid.get()) {
    for (const Ref<HexTile>& tile : grid->hexTiles) {
      const Island* island = tile ? tile->island.get() : nullptr;
      signature.push_back(island ? island->type : "");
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
  const auto paletteCell = [&](std::optional<size_t> slot) -> const HexTile* {
    if (!slot) return nullptr;
    const std::string_view type = rules::IslandTypeName(rules::kPaletteTypes[*slot]);
    for (const Ref<Palette>& palette : activity->palettes)
      if (palette && palette->type == type) return palette->hexTile.get();
    return nullptr;
  };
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
  if (!island || !target) return;

  shown_ = move;
  showTime_ = 0.0f;
  from_ = island->object().WorldPosition();
  to_ = target->WorldPosition();
  from_.y = to_.y = 0.0f;
  glow_ = &MakeGlow(scene(), from_, *grid);
  ghost_ = &MakeGhost(scene(), island->object());
  Animate();
}

void HintGuide::Animate() {
  const float glides = 2.0f * kGlideTime;
  float alpha = kGhostAlpha;
  glm::vec3 at = to_;
  if (showTime_ < glides) {
    const float u = std::fmod(showTime_, kGlideTime) / kGlideTime;
    at = glm::mix(from_, to_, Smooth(u));
  } else {
    alpha *= std::max(0.0f, 1.0f - (showTime_ - glides) / kFadeTime);
  }
  if (Object* ghost = ghost_.get()) {
    ghost->SetWorldPosition(at + glm::vec3(0.0f, kGhostHeight, 0.0f));
    for (MeshDisplay* part : ghost->GetInChildren<MeshDisplay>()) part->material.colour.a = alpha;
  }
  if (Object* glow = glow_.get()) {
    if (auto* line = glow->Get<LineDisplay>()) {
      const float width = 0.1f + 0.06f * std::sin(showTime_ * 7.0f);
      line->startWidth = line->endWidth = width;
      line->startColour.a = line->endColour.a = alpha / kGhostAlpha;
    }
  }
  if (showTime_ >= glides + kFadeTime) Finish();
}

void HintGuide::Finish() {
  if (Object* ghost = ghost_.get()) scene().Remove(*ghost);
  if (Object* glow = glow_.get()) scene().Remove(*glow);
  ghost_ = {};
  glow_ = {};
  shown_.reset();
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
