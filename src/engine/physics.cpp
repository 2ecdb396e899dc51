/*
 * Holds weak references to colliders in the order they joined and answers ray and box queries by
 * testing them one after another. UpdateContacts compares world bounds, remembers the pairs that
 * touch under keys made of their ids, and tells both sides of each new pair. Handlers run last,
 * once the scan is over and the new state is stored.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/object.h"

namespace tl {

namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
  // Sorting makes the key the same in either order: ids 5 and 2 give 2 in the high half and 5 in
  // the low one both ways.
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Calls the trigger-enter handler of every component on `collider`'s object, while it lives.
void NotifyEnter(Collider& collider, Collider& other) {
  if (collider.IsRemoved() || other.IsRemoved()) return;
  auto components = collider.object().components();  // a handler may add components
  for (const auto& component : components) {
    // Checked again for each component, since the handler before it may have removed either
    // collider.
    if (collider.IsRemoved() || other.IsRemoved()) return;
    if (!component->IsRemoved()) component->OnTriggerEnter(other);
  }
}

}  // namespace

void Physics::Add(const std::shared_ptr<Collider>& collider) {
  entries_.push_back({collider, nextId_++});
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, bool includeTriggers) const {
  std::optional<RaycastHit> nearest;
  for (const auto& entry : entries_) {
    auto collider = entry.collider.lock();
    if (!collider || (collider->isTrigger && !includeTriggers) || !collider->Active()) continue;
    auto distance = collider->Raycast(ray);
    // The strict comparison lets the collider that joined first win a tie.
    if (distance && (!nearest || *distance < nearest->distance))
      nearest = RaycastHit{collider.get(), *distance, ray.origin + ray.direction * *distance};
  }
  return nearest;
}

std::vector<Collider*> Physics::Overlapping(const Bounds& bounds, bool includeTriggers) const {
  std::vector<Collider*> found;
  for (const auto& entry : entries_) {
    auto collider = entry.collider.lock();
    if (!collider || (collider->isTrigger && !includeTriggers) || !collider->Active()) continue;
    if (collider->WorldBounds().Intersects(bounds)) found.push_back(collider.get());
  }
  return found;
}

void Physics::UpdateContacts() {
  // Must come first: the loop below uses the locked pointers without a null check.
  std::erase_if(entries_, [](const Entry& e) { return e.collider.expired(); });

  struct Live {
    std::shared_ptr<Collider> collider;
    Bounds bounds;
    uint32_t id;
  };
  std::vector<Live> active;
  std::vector<size_t> triggers;
  for (const auto& entry : entries_) {
    auto collider = entry.collider.lock();
    if (!collider->Active()) continue;
    // The size before the push is the index this collider is about to get.
    if (collider->isTrigger) triggers.push_back(active.size());
    // The shared pointer keeps the collider alive through the handlers, and the bounds are
    // measured once for all its pairs.
    active.push_back({collider, collider->WorldBounds(), entry.id});
  }

  std::unordered_set<uint64_t> touching;
  std::vector<std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>> entered;
  for (size_t t : triggers) {
    const Live& trigger = active[t];
    for (size_t i = 0; i < active.size(); ++i) {
      const Live& other = active[i];
      // A pair of two triggers is looked at once, from the one that joined first.
      if (i == t || (other.collider->isTrigger && i < t)) continue;
      // Colliders on one object never touch each other.
      if (&other.collider->object() == &trigger.collider->object()) continue;
      if (!trigger.bounds.Intersects(other.bounds)) continue;
      uint64_t key = PairKey(trigger.id, other.id);
      touching.insert(key);
      if (!touching_.contains(key)) entered.emplace_back(trigger.collider, other.collider);
    }
  }
  // The set is rebuilt at each update, so a pair that parts, or has a collider turned inactive,
  // counts as new when it touches again.
  touching_ = std::move(touching);

  // With the walk over `entries_` finished, a handler may cause colliders to be added without
  // upsetting it.
  for (auto& [a, b] : entered) {
    NotifyEnter(*a, *b);
    NotifyEnter(*b, *a);
  }
}

}  // namespace tl
