#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/mesh.h"

namespace tl {

class Object;
class Scene;

// Small building blocks for the configured looks: painted parts, rings of side pieces and the
// colours the looks share.
namespace looks {

// Height of an island's top surface above its own origin; overlays and pieces stand on it.
inline constexpr float kIslandTop = 0.26f;
// Corner distance of an island piece: a little under the cell radius, so neighbours keep a gap.
inline constexpr float kIslandRadius = 0.92f;

namespace colours {
inline constexpr glm::vec4 kSand{0.93f, 0.84f, 0.60f, 1.0f};
inline constexpr glm::vec4 kGrass{0.46f, 0.74f, 0.36f, 1.0f};
inline constexpr glm::vec4 kMeadow{0.62f, 0.80f, 0.40f, 1.0f};
inline constexpr glm::vec4 kDarkGrass{0.30f, 0.58f, 0.30f, 1.0f};
inline constexpr glm::vec4 kCliff{0.56f, 0.50f, 0.44f, 1.0f};
inline constexpr glm::vec4 kRock{0.60f, 0.60f, 0.62f, 1.0f};
inline constexpr glm::vec4 kDarkRock{0.38f, 0.37f, 0.40f, 1.0f};
inline constexpr glm::vec4 kSnow{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kLeaves{0.18f, 0.50f, 0.26f, 1.0f};
inline constexpr glm::vec4 kTrunk{0.45f, 0.30f, 0.18f, 1.0f};
inline constexpr glm::vec4 kWood{0.62f, 0.44f, 0.26f, 1.0f};
inline constexpr glm::vec4 kWater{0.26f, 0.60f, 0.86f, 1.0f};
inline constexpr glm::vec4 kFoam{0.85f, 0.94f, 0.98f, 1.0f};
inline constexpr glm::vec4 kDirt{0.72f, 0.56f, 0.36f, 1.0f};
inline constexpr glm::vec4 kWheat{0.92f, 0.78f, 0.30f, 1.0f};
inline constexpr glm::vec4 kRoof{0.80f, 0.30f, 0.25f, 1.0f};
inline constexpr glm::vec4 kPlaster{0.94f, 0.91f, 0.84f, 1.0f};
inline constexpr glm::vec4 kStone{0.80f, 0.78f, 0.72f, 1.0f};
inline constexpr glm::vec4 kOre{0.30f, 0.26f, 0.30f, 1.0f};
inline constexpr glm::vec4 kGold{0.95f, 0.75f, 0.20f, 1.0f};
inline constexpr glm::vec4 kBorder{0.30f, 0.24f, 0.20f, 1.0f};
inline constexpr glm::vec4 kBroadleaf{0.34f, 0.62f, 0.22f, 1.0f};
inline constexpr glm::vec4 kPoplar{0.24f, 0.46f, 0.20f, 1.0f};
inline constexpr glm::vec4 kSlate{0.32f, 0.42f, 0.62f, 1.0f};
inline constexpr glm::vec4 kSmoke{0.90f, 0.90f, 0.92f, 0.75f};
inline constexpr glm::vec4 kSail{0.99f, 0.93f, 0.78f, 1.0f};
}  // namespace colours

// A new child `name` of `parent` drawing `mesh` (shared, named after the object) with the plain
// vertex-colour material.
Object& Part(Scene& scene, Object& parent, const std::string& name, Mesh mesh);
// A new empty child `name` of `parent`.
Object& Holder(Scene& scene, Object& parent, const std::string& name);
// A holder `name` with a `PropGenerator`: its single child, the side piece, faces side 0 (+z).
Object& RingHolder(Scene& scene, Object& parent, const std::string& name);
// Where a side piece with a size range stands: the middle of the top surface. Meshes of its
// children sit in island coordinates below a holder placed at minus this.
inline constexpr glm::vec3 kPieceFoot{0.0f, kIslandTop, 0.0f};

// A side piece `name` under `holder` with a `Prop` of the given size range (0 keeps the size),
// drawing `mesh` (given in island coordinates) unless it is empty; a piece with a size range
// stands at `kPieceFoot`.
Object& SidePiece(Scene& scene, Object& holder, const std::string& name, Mesh mesh,
                  float minScale = 0.0f, float maxScale = 0.0f);
// A hexagonal slab standing on y = 0 up to `height`, corners at `radius`.
Mesh Slab(float radius, float y, float height, const glm::vec4& colour);
// `mesh` moved by `offset` and turned by `yawDegrees` about the vertical axis.
Mesh Moved(const Mesh& mesh, const glm::vec3& offset, float yawDegrees = 0.0f);
// A small house: a box with a four-sided roof, standing at `base`.
Mesh House(const glm::vec3& base, const glm::vec3& size, const glm::vec4& walls,
           const glm::vec4& roof);
// A cottage: walls under a gabled roof whose ridge runs along x, standing at `base`.
Mesh Cottage(const glm::vec3& base, const glm::vec3& size, const glm::vec4& walls,
             const glm::vec4& roof);
// A conifer: a trunk under two cones, standing at `base`.
Mesh Conifer(const glm::vec3& base, float height);
// A broadleaf tree: a short trunk under a round faceted crown, standing at `base`.
Mesh Broadleaf(const glm::vec3& base, float height);
// A poplar: a slim column of leaves on a thin trunk, standing at `base`.
Mesh Poplar(const glm::vec3& base, float height);
// A grey boulder: a faceted lump `radius` wide, its foot at `base`.
Mesh Boulder(const glm::vec3& base, float radius, const glm::vec4& colour);

}  // namespace looks
}  // namespace tl
