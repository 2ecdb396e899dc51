#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/device_traits.h"
#include "engine/object.h"
#include "engine/random.h"

namespace tl {

class Camera;
class Collider;
class Physics;
class Preferences;
class AnalyticsSink;
class AudioBackend;
class DiagnosticLog;
class Sharing;

// The game screen: the tree of objects, the frame loop and the services the components reach
// through it (time, input, physics, random numbers, preferences, analytics, audio, log).
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- objects ---
  // The invisible root; every object of the screen stands below it.
  Object& root() const { return *root_; }
  // Makes a new empty object as the last child of `parent` (the root when null).
  Object& Create(std::string name, Object* parent = nullptr);
  // Copies `original` with its subtree and components as the last child of `parent` (the root
  // when null), keeping the local transforms. The copy's creation handlers run once the whole tree
  // is copied, in hierarchy order.
  Object& Copy(const Object& original, Object* parent = nullptr);
  // Removes `object` and its subtree at the end of the current frame.
  void Remove(Object& object);
  // Removes `object` at the end of the first frame at least `seconds` of game time from now.
  void RemoveAfter(Object& object, float seconds);
  // Removes `object` and its subtree at once; weak handles to them read empty from now on.
  void RemoveNow(Object& object);
  // The object at a '/'-separated path of names below the root, or null.
  Object* Find(std::string_view path) const { return root_->Find(path); }
  // The first component of type T in hierarchy order, hidden objects included; null if none.
  template <class T>
  T* FindSingle() const {
    return root_->GetInChild<T>(true);
  }
  // Every live object of the screen, the root excluded.
  size_t ObjectCount() const;

  // --- frames ---
  // Runs one frame of `dt` seconds: queued pointer input, start handlers, per-frame handlers,
  // routines and repeating calls that are due, trigger contacts, then removals and a reload.
  void Frame(float dt);
  // Game time in seconds since the screen was made, as of the current frame.
  float time() const { return time_; }
  // Length of the current frame in seconds.
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  // Holds game time while `held`: frames still handle input and run handlers, with no time
  // passing (a pause menu). A reload lets go.
  void HoldTime(bool held) { timeHeld_ = held; }
  bool timeHeld() const { return timeHeld_; }

  // --- input (screen pixels, origin top-left, y down) ---
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
  glm::vec2 screenSize() const { return screenSize_; }
  // Queue pointer events; they are handled at the start of the next frame. Only the pointer that
  // went down first is followed until it comes up; others are ignored.
  void PointerDown(glm::vec2 position, int pointerId = 0);
  void PointerMove(glm::vec2 position, int pointerId = 0);
  void PointerUp(glm::vec2 position, int pointerId = 0);
  // Where the followed pointer was last seen.
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerDown() const { return activePointer_ >= 0; }
  // The camera that renders the world and casts pointer rays: the first shown `Camera`.
  Camera* mainCamera() const;

  // --- services ---
  Physics& physics() const { return *physics_; }
  Random& random() { return random_; }
  Preferences& preferences() const { return *preferences_; }
  void SetPreferences(std::unique_ptr<Preferences> preferences);
  AnalyticsSink& analytics() const { return *analytics_; }
  void SetAnalytics(std::unique_ptr<AnalyticsSink> analytics);
  AudioBackend& audio() const { return *audio_; }
  void SetAudio(std::unique_ptr<AudioBackend> audio);
  // The share sheet and clipboard; one in memory until the platform sets its own.
  Sharing& sharing() const { return *sharing_; }
  void SetSharing(std::unique_ptr<Sharing> sharing);
  // The device's traits (the system's wish for less motion, a vibration motor); one without a
  // motor until the platform sets its own.
  DeviceTraits& device() const { return *device_; }
  void SetDevice(std::unique_ptr<DeviceTraits> device);
  DiagnosticLog& log() const { return *log_; }

  // --- reload ---
  // The content builder that fills the screen; `Build` and `Reload` call it.
  void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  // Runs the content builder now on the current screen.
  void Build();
  // At the end of the current frame: removes every object not marked to survive, then builds the
  // screen anew. The old and new screens never run in the same frame.
  void Reload();

 private:
  friend class Object;
  friend class Component;
  struct Timer;
  struct RunningRoutine;
  struct PendingRemoval;

  void Register(const std::shared_ptr<Component>& component);
  void StartRoutine(Component& owner, Routine routine);
  void InvokeRepeating(Component& owner, std::function<void()> call, float delay, float period);
  void CancelInvokes(Component& owner);
  void RemoveSubtree(Object& object);
  void HandlePointer();
  void RunStarts();
  void RunFrameHandlers();
  void RunRoutines();
  void RunTimers();
  void RunRemovals();
  void RunReload();
  void DropStopped();
  void ReleaseGraveyard();
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);

  std::shared_ptr<Object> root_;
  std::vector<std::weak_ptr<Component>> components_;
  std::vector<RunningRoutine> routines_;
  std::vector<Timer> timers_;
  std::vector<PendingRemoval> removals_;
  // Components whose start handler has not run yet, in creation order.
  std::vector<std::weak_ptr<Component>> unstarted_;
  // Removed objects kept alive until the end of the frame, so running handlers never dangle.
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<std::weak_ptr<Camera>> cameras_;
  bool removedSinceSweep_ = false;
  // Set when a component was made or an object shown or moved: only then can a waiting start
  // handler have become due, so frames without such a change skip the scan.
  bool startsMayBeDue_ = false;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<Sharing> sharing_;
  std::unique_ptr<DeviceTraits> device_;
  std::unique_ptr<DiagnosticLog> log_;
  Random random_;
  std::function<void(Scene&)> builder_;
  bool reloadPending_ = false;
  bool timeHeld_ = false;
  float time_ = 0.0f;
  // The game time kept in double precision, so long sessions keep exact frame counts for waits.
  double clock_ = 0.0;
  float deltaTime_ = 0.0f;
  uint64_t frameCount_ = 0;

  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    glm::vec2 position;
    int pointerId;
  };
  std::vector<PointerEvent> pointerEvents_;
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  glm::vec2 pointerPosition_{0.0f};
  int activePointer_ = -1;
  Ref<Object> pressed_;
  // The interface target that caught the current press, if one did.
  Ref<Component> pressedTarget_;
};

}  // namespace tl
