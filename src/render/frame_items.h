#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Object;
class MeshDisplay;
class SpriteDisplay;
class LineDisplay;
class ParticleEffect;
class Text3D;
class UiRect;
class UiPanel;
class UiImage;
class UiText;
class UiButton;

// A component to draw with its object's world matrix.
template <class T>
struct Placed {
  const T* component;
  glm::mat4 world;
};

// A mesh to draw, with the sway time of the animation it belongs to (negative when none plays).
struct PlacedMesh {
  const MeshDisplay* display;
  glm::mat4 world;
  float swayTime;
};

// The interface pieces of one object, drawn in this order.
struct InterfaceItem {
  const UiRect* rect = nullptr;
  const UiPanel* panel = nullptr;
  const UiImage* image = nullptr;
  const UiButton* button = nullptr;
  const UiText* text = nullptr;
};

// Everything a frame draws, gathered from the shown objects in hierarchy order.
struct FrameItems {
  std::vector<PlacedMesh> meshes;
  std::vector<Placed<SpriteDisplay>> sprites;
  std::vector<Placed<LineDisplay>> lines;
  std::vector<Placed<ParticleEffect>> effects;
  std::vector<Placed<Text3D>> texts;
  std::vector<InterfaceItem> interface;
  // The text scale of the first interface canvas met, for the texts in the world as well.
  float textScale = 1.0f;
  bool canvasFound = false;

  // Empties every list, keeping their storage.
  void Clear();
};

// Walks the shown objects under `root` once, computing world matrices top-down, and fills
// `items` (cleared first).
void CollectFrameItems(const Object& root, FrameItems& items);

}  // namespace tl
