#pragma once

#include <functional>
#include <memory>

#include "engine/ref.h"
#include "engine/routine.h"

namespace tl {

class Object;
class Scene;
class Collider;

// Behaviour attached to an object. The scene calls its handlers between frames: creation when the
// object is made or copied, start before its first frame while shown, then per-frame, press,
// release and trigger-enter.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies configured values; the copy belongs to no object until the scene attaches it.
  Component(const Component&) : std::enable_shared_from_this<Component>() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // A copy of this component for a copied object tree (each component copies itself).
  virtual std::shared_ptr<Component> Clone() const = 0;

  // Runs once when the component's object is made or copied, before anything else of it.
  virtual void OnCreate() {}
  // Runs once, before the first frame in which the object is shown.
  virtual void OnStart() {}
  // Runs every frame while the object is shown; `dt` is the frame time in seconds.
  virtual void OnFrame(float dt) { (void)dt; }
  // Runs when the pointer goes down over this object's collider.
  virtual void OnPress() {}
  // Runs when the pointer comes up after a press that this object took.
  virtual void OnRelease() {}
  // Runs in the frame this object's collider starts overlapping `other`.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }

  // The object this component is attached to.
  Object& object() const { return *object_; }
  // The scene the object lives in.
  Scene& scene() const;

  // Hands a routine to the scene; it lives as long as this component. Its first steps have
  // already run inside the call that made it.
  void StartRoutine(Routine routine);
  // Calls `call` after `delay` seconds and then every `period` seconds, while this component lives.
  void InvokeRepeating(std::function<void()> call, float delay, float period);
  // Stops every repeating call this component set up.
  void CancelInvokes();

  // True once the component's object has been removed from the scene.
  bool IsRemoved() const;
  // Whether the start handler has run.
  bool Started() const { return started_; }

  std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  bool started_ = false;
};

// Base for concrete components: copies itself through its copy constructor. `Base` is Component or
// an interface derived from it that a lower layer reaches the component through.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tl
