/*
 * Computes the meshes of the island looks and hangs them in the scene. The mesh functions only
 * return a new `Mesh`, sized from their arguments; `Part` and `SidePiece` turn a mesh into an
 * object. `SidePiece` goes through `Part` or `Holder`, depending on whether there is anything to
 * draw. Stacked shapes overlap or meet at set fractions of the height, so a change to one can open
 * a gap at the next.
 */
#include "content/look_parts.h"

#include <algorithm>

#include "content/shapes.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/decoration.h"

namespace tl::looks {

Object& Part(Scene& scene, Object& parent, const std::string& name, Mesh mesh) {
  Object& part = scene.Create(name, &parent);
  auto& display = part.Add<MeshDisplay>();
  display.mesh = shapes::Share(std::move(mesh), name);
  display.material = Material{"island", glm::vec4(1.0f)};
  return part;
}

Object& Holder(Scene& scene, Object& parent, const std::string& name) {
  return scene.Create(name, &parent);
}

Object& RingHolder(Scene& scene, Object& parent, const std::string& name) {
  Object& holder = scene.Create(name, &parent);
  holder.Add<PropGenerator>();
  return holder;
}

Object& SidePiece(Scene& scene, Object& holder, const std::string& name, Mesh mesh, float minScale,
                  float maxScale) {
  // A piece that takes a random size stands on the top surface, so it grows and shrinks from its
  // foot instead of sinking into the island or floating above it.
  const bool sized = minScale > 0.0f;
  // This shift and the `localPosition` below cancel out at scale 1, so they have to change
  // together. A point at y 0.46 becomes 0.20 here; at scale 1.5 it is drawn at 0.26 + 0.30 = 0.56,
  // while the foot stays at 0.26.
  if (sized) mesh = Moved(mesh, -kPieceFoot);
  // An empty mesh gives a piece without a display, which can still carry children that draw.
  Object& piece = mesh.vertices.empty() ? Holder(scene, holder, name)
                                        : Part(scene, holder, name, std::move(mesh));
  if (sized) piece.localPosition = kPieceFoot;
  auto& prop = piece.Add<Prop>();
  prop.minScale = minScale;
  prop.maxScale = maxScale;
  return piece;
}

Mesh Slab(float radius, float y, float height, const glm::vec4& colour) {
  return Moved(shapes::HexPrism(radius, height, colour), glm::vec3(0.0f, y, 0.0f));
}

Mesh Moved(const Mesh& mesh, const glm::vec3& offset, float yawDegrees) {
  Mesh moved;
  // Merging into an empty mesh gives a transformed copy and leaves the source as it was.
  shapes::Merge(moved, mesh, offset, yawDegrees);
  return moved;
}

Mesh House(const glm::vec3& base, const glm::vec3& size, const glm::vec4& walls,
           const glm::vec4& roof) {
  Mesh house = shapes::Box(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, walls);
  // A four-sided cone turned 45° gives a pyramid roof over the square walls.
  const float reach = 0.75f * std::max(size.x, size.z);
  // Wall corners lie 0.707 of a side from the centre, so 0.75 leaves a small overhang: a side of 1
  // gets a roof about 1.06 wide. On oblong walls the longer side counts, so the roof reaches
  // further over the shorter one.
  shapes::Merge(house, shapes::Cone(glm::vec3(0.0f), reach, size.y * 0.8f, 4, roof),
                base + glm::vec3(0.0f, size.y, 0.0f), 45.0f);
  return house;
}

Mesh Cottage(const glm::vec3& base, const glm::vec3& size, const glm::vec4& walls,
             const glm::vec4& roof) {
  Mesh house = shapes::Box(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size, walls);
  // The roof overhangs the walls a little on every side, so it reads from above.
  shapes::Merge(house,
                shapes::Gable(base + glm::vec3(0.0f, size.y, 0.0f),
                              glm::vec3(size.x * 1.12f, size.y * 0.75f, size.z * 1.25f), roof));
  return house;
}

Mesh Conifer(const glm::vec3& base, float height) {
  Mesh tree = shapes::Cylinder(base, height * 0.08f, height * 0.3f, 5, colours::kTrunk);
  // The cones cover 0.2 to 0.7 and 0.5 to 1.0 of the height, so the trunk, which ends at 0.3,
  // disappears into the lower one.
  shapes::Merge(tree,
                shapes::Cone(glm::vec3(0.0f), height * 0.35f, height * 0.5f, 6, colours::kLeaves),
                base + glm::vec3(0.0f, height * 0.2f, 0.0f));
  shapes::Merge(tree,
                shapes::Cone(glm::vec3(0.0f), height * 0.25f, height * 0.5f, 6, colours::kLeaves),
                base + glm::vec3(0.0f, height * 0.5f, 0.0f));
  return tree;
}

Mesh Broadleaf(const glm::vec3& base, float height) {
  Mesh tree = shapes::Cylinder(base, height * 0.07f, height * 0.4f, 4, colours::kTrunk);
  const float r = height * 0.32f;
  const glm::vec3 crown = base + glm::vec3(0.0f, height * 0.3f, 0.0f);
  // The two crown halves meet at 0.6 of the height with the same radius, six sides and 30° turn,
  // so their edges line up; changing one alone would leave a step.
  shapes::Merge(
      tree, shapes::Frustum(glm::vec3(0.0f), r * 0.55f, r, height * 0.3f, 6, colours::kBroadleaf),
      crown, 30.0f);
  shapes::Merge(tree,
                shapes::Frustum(glm::vec3(0.0f), r, 0.0f, height * 0.4f, 6, colours::kBroadleaf),
                crown + glm::vec3(0.0f, height * 0.3f, 0.0f), 30.0f);
  return tree;
}

Mesh Poplar(const glm::vec3& base, float height) {
  Mesh tree = shapes::Cylinder(base, height * 0.05f, height * 0.2f, 4, colours::kTrunk);
  const glm::vec3 column = base + glm::vec3(0.0f, height * 0.15f, 0.0f);
  // The column widens from 0.1 to 0.15 of the height, then tapers to a point at 0.15 + 0.4 + 0.45
  // = 1.0.
  shapes::Merge(tree,
                shapes::Frustum(glm::vec3(0.0f), height * 0.1f, height * 0.15f, height * 0.4f, 5,
                                colours::kPoplar),
                column);
  shapes::Merge(
      tree,
      shapes::Frustum(glm::vec3(0.0f), height * 0.15f, 0.0f, height * 0.45f, 5, colours::kPoplar),
      column + glm::vec3(0.0f, height * 0.4f, 0.0f));
  return tree;
}

Mesh Boulder(const glm::vec3& base, float radius, const glm::vec4& colour) {
  Mesh rock = shapes::Frustum(base, radius * 0.8f, radius, radius * 0.45f, 5, colour);
  // Five corners are 72° apart, so a turn of 36° puts the upper ones over the middle of the lower
  // faces. The rock ends up 0.45 + 0.7 = 1.15 radii high.
  shapes::Merge(rock,
                shapes::Frustum(glm::vec3(0.0f), radius, radius * 0.45f, radius * 0.7f, 5, colour),
                base + glm::vec3(0.0f, radius * 0.45f, 0.0f), 36.0f);
  return rock;
}

}  // namespace tl::looks
