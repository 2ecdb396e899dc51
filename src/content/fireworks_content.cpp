/*
 * Fills a scene with ready-made firework objects from a small table of looks. Each row becomes a
 * hidden child of the generator's object, so colour and spark count come from the table while
 * lifetime, volume and spatial sound are the same for all.
 */
#include "content/fireworks_content.h"

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "content/sound_content.h"
#include "engine/audio.h"
#include "engine/effects.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/fireworks_generator.h"

namespace tl {
namespace {

struct FireworkLook {
  std::string_view name;
  glm::vec4 colour;
  int sparks;
};

// The loop below runs over the table's size, so a further row here, with the array's count raised,
// makes a further template.
constexpr std::array<FireworkLook, 3> kLooks{{
    {"Firework Gold", {1.0f, 0.82f, 0.35f, 1.0f}, 110},
    {"Firework Rose", {1.0f, 0.45f, 0.6f, 1.0f}, 90},
    {"Firework Teal", {0.4f, 0.95f, 0.85f, 1.0f}, 120},
}};

}  // namespace

Object& BuildFireworks(Scene& scene) {
  Object& object = scene.Create("Fireworks");
  object.Add<FireWorksGenerator>();
  const auto& bursts = GameSoundClips().bursts;
  for (size_t n = 0; n < kLooks.size(); ++n) {
    Object& firework = scene.Create(std::string(kLooks[n].name), &object);
    firework.Hide();
    auto& effect = firework.Add<ParticleEffect>();
    effect.kind = "firework";
    effect.colour = kLooks[n].colour;
    effect.count = kLooks[n].sparks;
    effect.lifetime = 2.0f;
    auto& bang = firework.Add<AudioSource>();
    // The modulo starts over when looks outnumber clips: with two clips, looks 0, 1 and 2 take
    // clips 0, 1 and 0. The list must hold at least one clip.
    bang.clip = bursts[n % bursts.size()];
    // A city's fireworks bang together with the fanfare; at this volume the mix stays below
    // full scale.
    bang.volume = 0.45f;
    bang.spatial = true;
  }
  return object;
}

}  // namespace tl
