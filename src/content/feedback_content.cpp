#include "content/feedback_content.h"

#include <string>
#include <utility>

#include "content/clip_synthesis.h"
#include "content/look_parts.h"
#include "engine/display.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// A hidden sign: a flat picture of `sprite`, `size` across, floating at `at` over the island and
// drawn over the board's other pictures.
void Sign(Scene& scene, Object& island, const std::string& name, const std::string& sprite,
          glm::vec3 at, float size) {
  Object& sign = scene.Create(name, &island);
  sign.localPosition = at;
  auto& display = sign.Add<SpriteDisplay>();
  display.sprite = Sprite{sprite};
  display.size = glm::vec2(size);
  display.order = 3;
  sign.Hide();
}

// A short reedy note that sags a little in pitch as it ends: a muted buzzer, soft on the ear.
synth::Tone Grunt(float start, int note) {
  return synth::Tone{.start = start,
                     .length = 0.11f,
                     .from = synth::Note(note),
                     .to = synth::Note(note - 1),
                     .gain = 0.45f,
                     .attack = 0.006f,
                     .decay = 6.0f,
                     .fade = 0.03f,
                     .harmonics = {0.0f, 0.35f, 0.0f, 0.15f},
                     .harmonicDecay = 4.0f};
}

}  // namespace

void BuildIslandSigns(Scene& scene, Object& island) {
  // The padlock sits over the front right of the island, clear of the counter in the middle, and
  // large enough to read at phone size.
  Sign(scene, island, "LockedBadge", "icon_locked", glm::vec3(0.4f, looks::kIslandTop + 0.7f, 0.4f),
       0.8f);
  Sign(scene, island, "NoRoad", "icon_no_road", glm::vec3(0.0f, looks::kIslandTop + 1.15f, 0.0f),
       0.75f);
}

std::shared_ptr<const AudioClip> MakeRefusal() {
  auto buffer = synth::Silence(0.32f);
  synth::Add(buffer, Grunt(0.0f, -14));   // G3
  synth::Add(buffer, Grunt(0.15f, -18));  // D#3
  synth::Finish(buffer, 0.6f);
  return synth::MakeClip("refusal", std::move(buffer));
}

}  // namespace tl
