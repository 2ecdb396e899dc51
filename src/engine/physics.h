#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/collider.h"
#include "engine/mesh.h"

namespace tl {

// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  // Distance from the ray's origin, in world units.
  float distance = 0.0f;
  glm::vec3 point{0.0f};
};

// The scene's colliders: rays against them and the trigger contacts of each frame. Colliders join
// when their component is attached; removed ones drop out by themselves.
class Physics {
 public:
  // Takes part from now on; the scene calls this for every collider attached to an object.
  void Add(const std::shared_ptr<Collider>& collider);

  // The nearest active collider the ray meets; triggers are skipped unless `includeTriggers`.
  std::optional<RaycastHit> Raycast(const Ray& ray, bool includeTriggers = false) const;
  // Every active collider whose world bounds share a point with `bounds`, in the order they
  // joined; triggers are skipped unless `includeTriggers`.
  std::vector<Collider*> Overlapping(const Bounds& bounds, bool includeTriggers = false) const;

  // Finds the pairs (at least one a trigger) whose world bounds started overlapping since the last
  // call and calls the trigger-enter handler of every component of both objects.
  void UpdateContacts();

  // Colliders currently known (removed ones may linger until the next contact update).
  size_t ColliderCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Collider> collider;
    uint32_t id;
  };
  std::vector<Entry> entries_;
  uint32_t nextId_ = 0;
  // Pairs of collider ids that overlapped at the last update, smaller id in the high half.
  std::unordered_set<uint64_t> touching_;
};

}  // namespace tl
