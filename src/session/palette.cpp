#include "session/palette.h"

#include <string>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/board_moves.h"
#include "islands/island.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// A spent palette's icon: greyed and half seen through, so it no longer reads as one to drag.
constexpr glm::vec4 kSpentIconColour{0.6f, 0.6f, 0.6f, 0.45f};

}  // namespace

void Palette::OnStart() {
  hexTile = object().GetInParent<HexTile>();
  textMeshPro = object().GetInChild<Text3D>(true);
  SetCount(remaining);
  if (Object* parent = object().parent()) parent->SetName(std::string(rules::IslandTypeName(type)));
}

void Palette::OnPress() {
  Instantiate();
}

void Palette::Instantiate() {
  if (remaining == -1) return;
  // One controller per game screen: the first lookup holds for the palette's whole life.
  if (!mainActivity) mainActivity = scene().FindSingle<MainActivity>();
  MainActivity& controller = *mainActivity;

  Island& island = PutOutIsland(controller.View(), type, *hexTile, false);
  island.palette = this;

  SetCount(remaining);
  remaining -= 1;
}

void Palette::SetCount(int32_t count) {
  if (textMeshPro) textMeshPro->text = std::to_string(count);
  if (SpriteDisplay* icon = sign.get())
    icon->colour = count > 0 ? glm::vec4(1.0f) : kSpentIconColour;
}

}  // namespace tl
