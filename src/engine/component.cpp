/*
 * Forwards a component's routines and repeating calls to its object's scene, passing the component
 * along with them; without an object the calls are dropped and the component counts as removed.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

// Valid only while attached; the methods below test the object pointer first.
Scene& Component::scene() const {
  return object_->scene();
}

void Component::StartRoutine(Routine routine) {
  if (object_) {
    scene().StartRoutine(*this, std::move(routine));
  } else if (routine.Done()) {
    routine.Resume();  // a detached component keeps no routine, but its errors still surface
  }
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float period) {
  if (object_) scene().InvokeRepeating(*this, std::move(call), delay, period);
}

void Component::CancelInvokes() {
  if (object_) scene().CancelInvokes(*this);
}

bool Component::IsRemoved() const {
  return !object_ || object_->IsRemoved();
}

}  // namespace tl
