#include "content/palette_signs.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/interface_layout.h"
#include "content/look_parts.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "engine/translation.h"

namespace tl {
namespace {

// The sign leans back toward the camera (which looks down at 55 degrees) so it faces the player
// square on instead of lying foreshortened on the island.
constexpr float kSignLeanDegrees = 35.0f;
constexpr float kSignSize = 1.5f;
// High enough that the leaning sign clears the island's top and its tallest pieces.
constexpr float kSignHeight = looks::kIslandTop + 0.85f;
const glm::vec4 kInk{0.15f, 0.2f, 0.25f, 1.0f};

}  // namespace

SpriteDisplay& BuildPaletteSign(Scene& scene, Object& cell, Object& stand, rules::IslandType type) {
  const glm::quat lean =
      glm::angleAxis(glm::radians(kSignLeanDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 signCentre(0.0f, kSignHeight, 0.0f);
  Object& sign = scene.Create("Sign", &cell);
  sign.localPosition = signCentre;
  sign.localRotation = lean;
  auto& icon = sign.Add<SpriteDisplay>();
  icon.sprite = Sprite{std::string(rules::InfoOf(type).icon)};
  icon.size = glm::vec2(kSignSize);
  icon.order = 3;

  // The count rides on the sign's upper right corner, like a badge on an app's icon.
  Object& badge = scene.Create("CountBadge", &stand);
  badge.localPosition = signCentre + lean * glm::vec3(0.62f, 0.02f, -0.5f);
  badge.localRotation = lean;
  auto& disc = badge.Add<SpriteDisplay>();
  disc.sprite = Sprite{"counter_badge"};
  disc.size = glm::vec2(0.8f);
  disc.order = 4;
  Object& counter = scene.Create("Counter", &badge);
  auto& count = counter.Add<Text3D>();
  count.text = "0";
  count.size = 0.45f;
  count.colour = kInk;

  Object& name = scene.Create("Name", &cell);
  name.localPosition = glm::vec3(0.0f, 0.05f, 1.35f);
  auto& label = name.Add<Text3D>();
  label.text = TrC("island type", rules::InfoOf(type).shownName);
  label.size = 0.55f;
  label.backing = kUiChipColour;
  return icon;
}

}  // namespace tl
