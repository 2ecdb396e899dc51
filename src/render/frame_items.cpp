#include "render/frame_items.h"

#include "engine/display.h"
#include "engine/effects.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/text3d.h"

namespace tl {
namespace {

void Collect(const Object& object, const glm::mat4& parentWorld, float swayTime,
             FrameItems& items) {
  if (!object.shownSelf()) return;
  const glm::mat4 world = parentWorld * object.LocalMatrix();
  // An animation switch sways the meshes of its object and everything below it.
  for (const auto& component : object.components())
    if (auto* animation = dynamic_cast<const AnimationSwitch*>(component.get()))
      swayTime = animation->playing ? animation->time : -1.0f;
  InterfaceItem ui;
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    if (auto* mesh = dynamic_cast<const MeshDisplay*>(c)) {
      items.meshes.push_back({mesh, world, swayTime});
    } else if (auto* sprite = dynamic_cast<const SpriteDisplay*>(c)) {
      items.sprites.push_back({sprite, world});
    } else if (auto* line = dynamic_cast<const LineDisplay*>(c)) {
      items.lines.push_back({line, world});
    } else if (auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
      if (effect->IsPlaying()) items.effects.push_back({effect, world});
    } else if (auto* text = dynamic_cast<const Text3D*>(c)) {
      items.texts.push_back({text, world});
    } else if (auto* rect = dynamic_cast<const UiRect*>(c)) {
      ui.rect = rect;
    } else if (auto* panel = dynamic_cast<const UiPanel*>(c)) {
      ui.panel = panel;
    } else if (auto* image = dynamic_cast<const UiImage*>(c)) {
      ui.image = image;
    } else if (auto* button = dynamic_cast<const UiButton*>(c)) {
      ui.button = button;
    } else if (auto* label = dynamic_cast<const UiText*>(c)) {
      ui.text = label;
    } else if (auto* canvas = dynamic_cast<const UiCanvas*>(c)) {
      if (!items.canvasFound) items.textScale = canvas->textScale;
      items.canvasFound = true;
    }
  }
  if (ui.rect && (ui.panel || ui.image || ui.button || ui.text)) items.interface.push_back(ui);
  for (const auto& child : object.children()) Collect(*child, world, swayTime, items);
}

}  // namespace

void FrameItems::Clear() {
  meshes.clear();
  sprites.clear();
  lines.clear();
  effects.clear();
  texts.clear();
  interface.clear();
  textScale = 1.0f;
  canvasFound = false;
}

void CollectFrameItems(const Object& root, FrameItems& items) {
  items.Clear();
  Collect(root, glm::mat4(1.0f), -1.0f, items);
}

}  // namespace tl
