#include "engine/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/freed_memory.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/pointer_target.h"
#include "engine/preferences.h"
#include "engine/sharing.h"

namespace tl {

namespace {

// Slack when comparing game times, so float frame steps summing to a wait do not miss it by a
// rounding error and slip a whole frame.
constexpr double kTimeSlack = 1e-5;

// The sibling numbers from the root down to `object`.
std::vector<size_t> HierarchyPath(const Object& object) {
  // The root has no number of its own and gives an empty path. Compared as vectors, {0, 2} comes
  // before {1}, and a parent {0} before its child {0, 2}.
  std::vector<size_t> path;
  for (const Object* o = &object; o->parent(); o = o->parent()) path.push_back(o->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

size_t CountBelow(const Object& object) {
  size_t count = object.ChildCount();
  for (const auto& child : object.children()) count += CountBelow(*child);
  return count;
}

}  // namespace

// A repeating call. `next` is a time on the scene's clock, not a remaining delay, and `cancelled`
// only marks the entry until RunTimers erases it.
struct Scene::Timer {
  std::weak_ptr<Component> owner;
  std::function<void()> call;
  double next;
  double period;
  bool cancelled = false;
};

struct Scene::RunningRoutine {
  std::weak_ptr<Component> owner;
  Routine routine;
  // Resumes in a frame after `frame` once the clock reaches `due`.
  double due;
  // The frame of the last suspension, so that a wait of zero seconds still ends in a later frame.
  uint64_t frame;
};

struct Scene::PendingRemoval {
  std::weak_ptr<Object> object;
  double due;
};

Scene::Scene()
    : root_(std::make_shared<Object>(*this, "Root")),
      physics_(std::make_unique<Physics>()),
      preferences_(std::make_unique<Preferences>()),
      analytics_(std::make_unique<MemoryAnalytics>()),
      audio_(std::make_unique<NullAudioBackend>()),
      sharing_(std::make_unique<Sharing>()),
      device_(std::make_unique<DeviceTraits>()),
      log_(std::make_unique<DiagnosticLog>()) {}

Scene::~Scene() {
  // Routines and calls go first: their frames and captures may point into live components.
  routines_.clear();
  timers_.clear();
  graveyard_.clear();
  // The services are members and outlive this body, so they still exist while the components are
  // destroyed.
  root_.reset();
}

// --- objects ---

Object& Scene::Create(std::string name, Object* parent) {
  Object& target = parent ? *parent : *root_;
  auto object = std::make_shared<Object>(*this, std::move(name));
  object->parent_ = &target;
  // The parent's list is what keeps the object alive after this returns.
  target.children_.push_back(object);
  if (target.removed_) RemoveSubtree(*object);  // made under a removed parent: gone at once
  return *object;
}

Object& Scene::Copy(const Object& original, Object* parent) {
  std::vector<std::shared_ptr<Component>> created;
  // Copies depth first and holds back OnCreate until the whole tree is attached, so each handler
  // finds its parents, siblings and children in place.
  auto copyTree = [&](auto& self, const Object& source) -> std::shared_ptr<Object> {
    auto copy = std::make_shared<Object>(*this, source.name_);
    copy->localPosition = source.localPosition;
    copy->localRotation = source.localRotation;
    copy->localScale = source.localScale;
    copy->shown_ = source.shown_;
    for (const auto& component : source.components_) {
      auto clone = component->Clone();
      clone->object_ = copy.get();
      copy->components_.push_back(clone);
      Register(clone);
      created.push_back(clone);
    }
    for (const auto& child : source.children_) {
      auto childCopy = self(self, *child);
      childCopy->parent_ = copy.get();
      copy->children_.push_back(childCopy);
    }
    return copy;
  };
  std::shared_ptr<Object> copy = copyTree(copyTree, original);

  Object& target = parent ? *parent : *root_;
  // Attaching only after the copying is done lets an object be copied under itself without the
  // copy being copied too.
  copy->parent_ = &target;
  target.children_.push_back(copy);
  if (target.removed_) RemoveSubtree(*copy);

  // An earlier OnCreate may have removed part of the tree, so each component is checked again.
  // Under a removed parent none is called.
  for (const auto& component : created)
    if (!component->IsRemoved()) component->OnCreate();
  return *copy;
}

void Scene::Remove(Object& object) {
  // Due at once but only queued: a removal asked for by a handler happens in RunRemovals at the
  // end of the same frame, and the object is not marked before that.
  removals_.push_back({object.weak_from_this(), clock_});
}

void Scene::RemoveAfter(Object& object, float seconds) {
  // Negative delays count as zero. At clock 10 a delay of 2 gives a due time of 12.
  removals_.push_back({object.weak_from_this(), clock_ + std::max(0.0f, seconds)});
}

void Scene::RemoveNow(Object& object) {
  if (object.removed_) return;
  if (&object == root_.get()) {
    log_->Warning("the scene root cannot be removed");
    return;
  }
  // Erasing the object from its parent's list may drop the last owner, so this pointer holds it
  // until the graveyard takes over.
  std::shared_ptr<Object> keep = object.shared_from_this();
  RemoveSubtree(object);
  if (Object* parent = object.parent_) {
    auto& siblings = parent->children_;
    // Relies on an object with a parent being listed among that parent's children; erasing at the
    // end iterator would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    object.parent_ = nullptr;
  }
  graveyard_.push_back(std::move(keep));
  removedSinceSweep_ = true;
}

void Scene::RemoveSubtree(Object& object) {
  // Only sets the flags. Children stay attached to their removed parent and are let go together
  // with it.
  object.removed_ = true;
  for (const auto& child : object.children_) RemoveSubtree(*child);
}

size_t Scene::ObjectCount() const {
  return CountBelow(*root_);
}

// --- frames ---

void Scene::Frame(float dt) {
  // A bad step or held time still runs a full frame, with zero time passed. Waits and periods of
  // zero seconds therefore go on running.
  if (!std::isfinite(dt) || dt < 0.0f || timeHeld_) dt = 0.0f;
  ++frameCount_;
  deltaTime_ = dt;
  // Summed in double: at 100000 seconds neighbouring floats are about 0.008 apart, which would
  // distort steps of 0.016.
  clock_ += dt;
  time_ = static_cast<float>(clock_);

  HandlePointer();
  // Starting before the frame handlers gives a component its OnStart and first OnFrame in the same
  // frame.
  RunStarts();
  RunFrameHandlers();
  RunRoutines();
  RunTimers();
  physics_->UpdateContacts();
  RunRemovals();
  if (reloadPending_) RunReload();
}

void Scene::Register(const std::shared_ptr<Component>& component) {
  components_.push_back(component);
  unstarted_.push_back(component);
  startsMayBeDue_ = true;
  if (auto collider = std::dynamic_pointer_cast<Collider>(component)) physics_->Add(collider);
  if (auto camera = std::dynamic_pointer_cast<Camera>(component)) cameras_.push_back(camera);
}

void Scene::RunStarts() {
  if (!startsMayBeDue_) return;
  // Cleared before the handlers run, so that a component registered by one of them sets it again
  // for the next frame. Hidden components stay in the list until the flag is next set.
  startsMayBeDue_ = false;
  // Components made by these handlers wait for the next frame.
  const size_t count = unstarted_.size();
  for (size_t i = 0; i < count; ++i) {
    auto component = unstarted_[i].lock();
    if (!component || component->started_ || component->IsRemoved()) continue;
    if (!component->object().Shown()) continue;
    // Set before the call, so an OnStart that throws is not run a second time.
    component->started_ = true;
    component->OnStart();
  }
  std::erase_if(unstarted_, [](const std::weak_ptr<Component>& weak) {
    auto component = weak.lock();
    return !component || component->started_ || component->IsRemoved();
  });
}

void Scene::RunFrameHandlers() {
  // Components made by these handlers get their first frame later.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    // The locked pointer keeps the component alive through its own handler, even if that handler
    // removes it.
    auto component = components_[i].lock();
    if (!component || !component->started_ || component->IsRemoved()) continue;
    if (!component->object().Shown()) continue;
    component->OnFrame(deltaTime_);
  }
}

void Scene::StartRoutine(Component& owner, Routine routine) {
  // The first steps have already run in the call that made the routine, so it may be finished
  // here, perhaps with an exception. That is thrown even when the owner is removed.
  if (routine.Done()) {
    routine.Resume();  // rethrows what its first steps threw
    return;
  }
  if (owner.IsRemoved()) return;
  double due = clock_ + routine.PendingWait();
  routines_.push_back({owner.weak_from_this(), std::move(routine), due, frameCount_});
}

void Scene::RunRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& entry = routines_[i];
    if (entry.routine.Done()) continue;
    // With `due` at 1.0, a clock of 0.999995 is close enough to resume.
    if (entry.frame >= frameCount_ || clock_ + kTimeSlack < entry.due) continue;
    auto owner = entry.owner.lock();
    if (!owner || owner->IsRemoved()) {
      // Destroys the coroutine's frame and leaves an empty entry, which counts as done and is
      // erased below.
      entry.routine = Routine();
      continue;
    }
    // Held outside the list while it runs: it may start routines that grow the list. If its body
    // throws, the entry is left empty and dropped later.
    Routine running = std::move(entry.routine);
    running.Resume();
    if (running.Done() || owner->IsRemoved()) continue;
    // Looked up again because a routine started meanwhile may have reallocated the list.
    RunningRoutine& after = routines_[i];
    // Counted from now, not from the old due time: a wait of 0.1 resumed at 1.016 ends at 1.116.
    after.due = clock_ + running.PendingWait();
    after.frame = frameCount_;
    after.routine = std::move(running);
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.routine.Done(); });
}

void Scene::InvokeRepeating(Component& owner, std::function<void()> call, float delay,
                            float period) {
  if (owner.IsRemoved() || !call) return;
  // A delay of zero set up in a frame handler is called in the same frame, since RunTimers comes
  // later. A period of zero repeats every frame.
  timers_.push_back({owner.weak_from_this(), std::move(call), clock_ + std::max(0.0f, delay),
                     std::max(0.0f, period)});
}

void Scene::CancelInvokes(Component& owner) {
  // Marks without erasing, because the caller may itself be a timed call that RunTimers is in the
  // middle of.
  for (auto& timer : timers_)
    if (timer.owner.lock().get() == &owner) timer.cancelled = true;
}

void Scene::RunTimers() {
  // Calls set up by these calls are looked at from the next frame on.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer& timer = timers_[i];
    if (timer.cancelled) continue;
    auto owner = timer.owner.lock();
    if (!owner || owner->IsRemoved()) {
      timer.cancelled = true;
      continue;
    }
    // With `next` at 1.0 and a period of 0.1, a frame at clock 1.35 makes one call and leaves
    // `next` at 1.1, so the next frame calls again.
    if (clock_ + kTimeSlack < timer.next) continue;
    // At most one call per frame; a long frame catches up over the following ones.
    timer.next += timer.period;
    auto call = timer.call;  // the call may add timers and move this one
    call();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Scene::RunRemovals() {
  std::vector<std::shared_ptr<Object>> due;
  std::erase_if(removals_, [&](const PendingRemoval& removal) {
    auto object = removal.object.lock();
    if (!object || object->removed_) return true;
    if (clock_ + kTimeSlack < removal.due) return false;
    due.push_back(std::move(object));
    return true;
  });
  // When a parent and its child are both due, the child may already be marked by then, and
  // RemoveNow returns at once.
  for (const auto& object : due) RemoveNow(*object);
  // Swept before the graveyard is emptied, so routine frames and captures go while the components
  // they may point into still exist.
  DropStopped();
  ReleaseGraveyard();
}

void Scene::DropStopped() {
  if (!removedSinceSweep_) return;
  removedSinceSweep_ = false;
  auto gone = [](const std::weak_ptr<Component>& weak) {
    auto component = weak.lock();
    return !component || component->IsRemoved();
  };
  std::erase_if(routines_, [&](const RunningRoutine& r) { return gone(r.owner); });
  std::erase_if(timers_, [&](const Timer& t) { return gone(t.owner); });
  std::erase_if(components_, gone);
  std::erase_if(unstarted_, gone);
  std::erase_if(cameras_, [&](const std::weak_ptr<Camera>& camera) { return gone(camera); });
}

void Scene::ReleaseGraveyard() {
  // Waiting until here keeps references to a removed object valid in the handlers that were
  // running when it was removed.
  graveyard_.clear();
}

// --- input ---

void Scene::PointerDown(glm::vec2 position, int pointerId) {
  pointerEvents_.push_back({PointerEvent::Down, position, pointerId});
}

void Scene::PointerMove(glm::vec2 position, int pointerId) {
  pointerEvents_.push_back({PointerEvent::Move, position, pointerId});
}

void Scene::PointerUp(glm::vec2 position, int pointerId) {
  pointerEvents_.push_back({PointerEvent::Up, position, pointerId});
}

void Scene::HandlePointer() {
  // Taken out of the member first, so events queued by a handler wait for the next frame instead
  // of changing the list being walked.
  std::vector<PointerEvent> events = std::move(pointerEvents_);
  pointerEvents_.clear();
  for (const auto& event : events) {
    // Negative ids are dropped because -1 in `activePointer_` means that no pointer is down.
    if (event.pointerId < 0) continue;
    switch (event.kind) {
      case PointerEvent::Down:
        // One pointer at a time: a second finger is ignored until the first is lifted.
        if (activePointer_ >= 0) break;
        activePointer_ = event.pointerId;
        pointerPosition_ = event.position;
        Press(event.position);
        break;
      case PointerEvent::Move:
        // With nothing pressed, a move of any pointer counts; during a press only the pressing one
        // does.
        if (activePointer_ < 0 || activePointer_ == event.pointerId)
          pointerPosition_ = event.position;
        break;
      case PointerEvent::Up:
        if (activePointer_ != event.pointerId) break;
        activePointer_ = -1;
        pointerPosition_ = event.position;
        Release(event.position);
        break;
    }
  }
}

void Scene::Press(glm::vec2 position) {
  pressed_ = nullptr;
  pressedTarget_ = nullptr;
  // Interface targets first, the last drawn (on top) first.
  auto targets = root_->GetInChildren<PointerTarget>(false);
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    auto* component = dynamic_cast<Component*>(*it);
    if (!component || component->IsRemoved()) continue;
    if (!(*it)->CatchesPointer(position, screenSize_)) continue;
    pressedTarget_ = component;
    (*it)->OnPointerPress();
    // The first target that catches the press keeps it from the objects behind.
    return;
  }

  Camera* camera = mainCamera();
  if (!camera) return;
  auto hit = physics_->Raycast(camera->ScreenPointToRay(position, screenSize_));
  if (!hit) return;
  Object& object = hit->collider->object();
  // Remembered so that Release reaches the same object wherever the pointer is let go.
  pressed_ = &object;
  auto components = object.components();  // a handler may add components
  for (const auto& component : components) {
    if (object.IsRemoved()) break;
    component->OnPress();
  }
}

void Scene::Release(glm::vec2 position) {
  if (Component* component = pressedTarget_.get()) {
    pressedTarget_ = nullptr;
    // Press stores only components it found as pointer targets, so this cast succeeds.
    auto* target = dynamic_cast<PointerTarget*>(component);
    // Tells the target whether the pointer was still over it, so a press dragged away can be told
    // apart.
    target->OnPointerRelease(target->CatchesPointer(position, screenSize_));
    return;
  }
  Object* object = pressed_.get();
  pressed_ = nullptr;
  if (!object) return;
  auto components = object->components();
  for (const auto& component : components) {
    if (object->IsRemoved()) break;
    component->OnRelease();
  }
}

Camera* Scene::mainCamera() const {
  Camera* best = nullptr;
  for (const auto& weak : cameras_) {
    auto camera = weak.lock();
    if (!camera || camera->IsRemoved() || !camera->object().Shown()) continue;
    // Two cameras on one object have equal paths, and the one registered first stays.
    if (!best || HierarchyPath(camera->object()) < HierarchyPath(best->object()))
      best = camera.get();
  }
  return best;
}

// --- services ---

void Scene::SetPreferences(std::unique_ptr<Preferences> preferences) {
  // Null brings back the default, so there is a service to use after every call. The other setters
  // do the same.
  preferences_ = preferences ? std::move(preferences) : std::make_unique<Preferences>();
}

void Scene::SetAnalytics(std::unique_ptr<AnalyticsSink> analytics) {
  analytics_ = analytics ? std::move(analytics) : std::make_unique<MemoryAnalytics>();
}

void Scene::SetAudio(std::unique_ptr<AudioBackend> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
}

void Scene::SetSharing(std::unique_ptr<Sharing> sharing) {
  sharing_ = sharing ? std::move(sharing) : std::make_unique<Sharing>();
}

void Scene::SetDevice(std::unique_ptr<DeviceTraits> device) {
  device_ = device ? std::move(device) : std::make_unique<DeviceTraits>();
}

// --- reload ---

void Scene::Build() {
  if (builder_) builder_(*this);
}

void Scene::Reload() {
  // Only a request: the caller may be a handler of an object the reload removes. Several requests
  // before the frame's end make one reload.
  reloadPending_ = true;
}

void Scene::RunReload() {
  // Cleared first, so a reload requested while building is kept for the next frame.
  reloadPending_ = false;
  timeHeld_ = false;
  // Objects marked to survive stay; one nested in a removed object moves up to the root.
  auto rescue = [&](auto& self, Object& object) -> void {
    // A copy, since moving a child to the root changes the list. A kept child takes its own
    // subtree along, so that is not searched.
    auto children = object.children_;
    for (const auto& child : children) {
      if (child->keepOnReload_)
        child->SetParent(*root_, true);
      else
        self(self, *child);
    }
  };
  auto topLevel = root_->children_;
  for (const auto& object : topLevel) {
    if (object->keepOnReload_) continue;
    rescue(rescue, *object);
    RemoveNow(*object);
  }
  DropStopped();
  ReleaseGraveyard();
  // The clock runs on, so timers of surviving components keep their times. New components start in
  // the next frame.
  Build();
  // The old screen's thousands of blocks are free now; without this the allocator would keep
  // their pages, and every level opened would leave the game a little larger.
  ReturnFreedMemory();
}

}  // namespace tl
