#include "islands/island.h"

#include <string>

#include "engine/object.h"

namespace tl {

namespace {

constexpr size_t kSides = 6;

// Where `target` stands below `root`, as a '/'-separated path of child names ("" for the root).
std::string PathBelow(const Object& root, const Object& target) {
  std::string path;
  for (const Object* o = &target; o != &root; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

using ObjectField = Ref<Object> Island::*;

// Every object field of the record: looks, template fields and templates.
constexpr ObjectField kObjectFields[] = {
    &Island::columnObject,     &Island::plainObject,     &Island::riverObject,
    &Island::pathObject,       &Island::forestObject,    &Island::mountainObject,
    &Island::rocksObject,      &Island::cropsObject,     &Island::villageObject,
    &Island::cityObject,       &Island::lodgeObject,     &Island::fisherObject,
    &Island::mineObject,       &Island::junctionsObject, &Island::wallsObject,
    &Island::bridgesObject,    &Island::decoObject,      &Island::counterObject,
    &Island::hexMask,          &Island::lockedObject,    &Island::splashObject,
    &Island::treeParticle,     &Island::riverParticle,   &Island::poofParticle,
    &Island::cartObject,       &Island::winCartObject,   &Island::populObject,
    &Island::lockedPopupObject};

// The island whose tree holds `target` and whose own `field` points at it: the original this
// record was copied from. Null when the target lies outside every such island.
const Object* Original(const Object& target, ObjectField field) {
  for (const Object* o = &target; o; o = o->parent())
    if (const Island* island = o->Get<Island>())
      return (island->*field).get() == &target ? o : nullptr;
  return nullptr;
}

}  // namespace

Island::Island()
    : propObjects(kSides), junctionObjects(kSides), bridgeObjects(kSides), wallObjects(kSides) {}

void Island::OnCreate() {
  Object& self = object();
  for (ObjectField field : kObjectFields) {
    Ref<Object>& value = this->*field;
    Object* target = value.get();
    if (!target || target->IsDescendantOf(self)) continue;
    const Object* original = Original(*target, field);
    if (!original) continue;
    const std::string path = PathBelow(*original, *target);
    value = Ref<Object>(path.empty() ? &self : self.Find(path));
  }
}

}  // namespace tl
