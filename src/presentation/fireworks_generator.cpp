#include "presentation/fireworks_generator.h"

#include "engine/audio.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/motion_choice.h"

namespace tl {
namespace {

// How long each launched firework stays in the scene, in seconds.
constexpr float kFireworkLife = 5.0f;
// With reduced motion a city's fireworks are one still glow that fades over this many seconds.
constexpr float kFadeLife = 1.2f;

}  // namespace

Object* FireWorksGenerator::CopyTemplate() {
  const size_t templates = object().ChildCount();
  if (templates == 0) return nullptr;
  int pick = scene().random().Range(0, static_cast<int>(templates));
  return &scene().Copy(object().ChildAt(static_cast<size_t>(pick)));
}

void FireWorksGenerator::Ignite(Object& copy) {
  copy.Show();
  float pitch = scene().random().Range(0.5f, 1.0f);
  if (AudioSource* sound = copy.GetInChild<AudioSource>(true)) {
    sound->pitch = pitch;
    sound->Play();
  }
  scene().RemoveAfter(copy, kFireworkLife);
}

void FireWorksGenerator::FireWork() {
  Object* copy = CopyTemplate();
  if (!copy) return;
  Random& random = scene().random();
  float x = random.Range(-5.0f, 5.0f);
  float z = random.Range(-5.0f, 5.0f);
  float y = random.Range(1.0f, 5.0f);
  copy->SetWorldPosition(glm::vec3(x, y, z));
  Ignite(*copy);
}

void FireWorksGenerator::CityFirework(const glm::vec3& position) {
  if (ReducedMotion(scene())) {
    Object* copy = CopyTemplate();
    if (!copy) return;
    if (ParticleEffect* effect = copy->Get<ParticleEffect>()) {
      effect->kind = kFadeKind;
      effect->lifetime = kFadeLife;
    }
    copy->SetWorldPosition(position);
    Ignite(*copy);
    return;
  }
  const size_t count = object().ChildCount();
  for (size_t n = 0; n < count; ++n) {
    Object* copy = CopyTemplate();
    copy->SetWorldPosition(position);
    Ignite(*copy);
  }
}

void FireWorksGenerator::OnFrame(float dt) {
  if (!enabled) return;
  launching_ += dt;
  if (launching_ > celebration || ReducedMotion(scene())) {
    enabled = false;
    return;
  }
  timer1 -= dt;
  timer2 -= dt;
  if (timer1 < 0.0f) {
    FireWork();
    timer1 = scene().random().Range(0.5f, 2.0f);
  }
  if (timer2 < 0.0f) {
    FireWork();
    timer2 = scene().random().Range(0.5f, 2.0f);
  }
}

}  // namespace tl
