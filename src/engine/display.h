#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/mesh.h"

namespace tl {

// A picture by name; the renderer draws the named procedural image.
struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
};

// What a mesh is drawn with: a base colour multiplied with the vertex colours.
struct Material {
  std::string name;
  glm::vec4 colour{1.0f};
  bool operator==(const Material&) const = default;
};

// Draws a shared mesh at its object's transform.
class MeshDisplay : public ComponentOf<MeshDisplay> {
 public:
  std::shared_ptr<const Mesh> mesh;
  Material material;
};

// Draws a flat picture lying in its object's local x-z plane.
class SpriteDisplay : public ComponentOf<SpriteDisplay> {
 public:
  Sprite sprite;
  glm::vec2 size{1.0f};
  glm::vec4 colour{1.0f};
  int order = 0;
};

// Draws a polyline with widths and colours blended from start to end.
class LineDisplay : public ComponentOf<LineDisplay> {
 public:
  std::vector<glm::vec3> points;
  // Points are in world space when true, in the object's local space otherwise.
  bool worldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColour{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 endColour{0.0f, 0.0f, 0.0f, 1.0f};
  Material material;
  bool receiveShadows = true;
  bool useLightProbes = true;
};

}  // namespace tl
