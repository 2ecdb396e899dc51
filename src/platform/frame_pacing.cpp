#include "platform/frame_pacing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/camera.h"
#include "engine/effects.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/level_editor_screen.h"

namespace tl {
namespace {

// A step may come this much early and still count as a calm frame's turn, so a 60 Hz display
// gives exactly every second frame.
constexpr double kCalmPeriod = 1.0 / FramePacer::kCalmRate;
constexpr double kEarlyTurn = 0.005;
// The camera counts as moving when its place or size changes by more than this.
constexpr float kCameraStill = 1e-4f;

// FNV-1a over the bytes it is given, for the interface's digest.
class Digest {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  void AddText(const std::string& text) {
    AddValue(text.size());
    Add(text.data(), text.size());
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

SceneActivity ReadActivity(const Scene& scene, const SceneActivity& previous) {
  SceneActivity activity;
  activity.screenSize = scene.screenSize();
  activity.pointer = scene.pointerPosition();
  activity.pointerDown = scene.pointerDown();
  if (const Camera* camera = scene.mainCamera())
    activity.camera = glm::vec4(camera->object().WorldPosition(), camera->size);
  const glm::vec4 moved = glm::abs(activity.camera - previous.camera);
  activity.lively = std::max({moved.x, moved.y, moved.z, moved.w}) > kCameraStill;

  if (const GameMenus* menus = scene.FindSingle<GameMenus>()) activity.working = menus->Making();
  if (const LevelEditorScreen* editor = scene.FindSingle<LevelEditorScreen>())
    activity.working = activity.working || editor->Checking();

  const Object& root = scene.root();
  // A looping effect is a calm, lasting motion; a burst that ends is lively while it plays.
  for (const ParticleEffect* effect : root.GetInChildren<ParticleEffect>())
    if (effect->IsPlaying() && !effect->loop) activity.lively = true;

  Digest digest;
  for (const UiRect* rect : root.GetInChildren<UiRect>()) {
    const Object& object = rect->object();
    const PixelRect area = rect->ScreenRect(activity.screenSize);
    digest.AddValue(&object);
    digest.AddValue(area);
    if (const UiPanel* panel = object.Get<UiPanel>()) {
      digest.AddValue(panel->colour);
      if (panel->blocksPointer && rect->fillParent) activity.covered = true;
    }
    if (const UiImage* image = object.Get<UiImage>()) {
      digest.AddText(image->sprite.name);
      digest.AddValue(image->colour);
    }
    if (const UiText* text = object.Get<UiText>()) {
      digest.AddText(text->text);
      digest.AddValue(text->colour);
      digest.AddValue(text->fontSize);
    }
  }
  activity.interfaceLook = digest.value();
  return activity;
}

bool FramePacer::ShouldDraw(double now, const SceneActivity& activity) {
  const bool input = activity.pointerDown || activity.pointerDown != last_.pointerDown ||
                     activity.pointer != last_.pointer;
  if (input) lastInput_ = now;
  const bool changed = !drawnOnce_ || activity.screenSize != last_.screenSize ||
                       activity.covered != last_.covered ||
                       activity.interfaceLook != last_.interfaceLook;
  last_ = activity;
  if (changed || input || activity.lively ||
      (!activity.covered && now - lastInput_ < kAfterInput)) {
    drawnOnce_ = true;
    calmTurn_ = now + kCalmPeriod;
    return true;
  }
  if (activity.covered || now < calmTurn_ - kEarlyTurn) return false;
  // A late calm frame puts the next turn a period after it, less the early allowance, so a
  // missed turn is not made up by two frames close together.
  calmTurn_ = std::max(calmTurn_ + kCalmPeriod, now + kCalmPeriod - kEarlyTurn);
  return true;
}

double FramePacer::Rest(double now) const {
  if (!drawnOnce_ || last_.lively || last_.pointerDown || last_.working) return 0.0;
  if (last_.covered) return kCoveredStep;
  if (now - lastInput_ < kAfterInput) return 0.0;
  return std::max(0.0, calmTurn_ - kEarlyTurn - now);
}

}  // namespace tl
