#include "content/feedback_content.h"

#include <string>
#include <utility>

#include "board/hex_grid.h"
#include "content/clip_synthesis.h"
#include "content/interface_content.h"
#include "content/interface_layout.h"
#include "content/look_parts.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "islands/drop_hint.h"
#include "session/goal_pills.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// A flat picture of `sprite`, `size` across, at `at` under `parent`; pictures of a higher
// `order` are drawn over those of a lower one.
Object& Picture(Scene& scene, Object& parent, const std::string& name, const std::string& sprite,
                glm::vec3 at, float size, int order) {
  Object& picture = scene.Create(name, &parent);
  picture.localPosition = at;
  auto& display = picture.Add<SpriteDisplay>();
  display.sprite = Sprite{sprite};
  display.size = glm::vec2(size);
  display.order = order;
  return picture;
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
  // The padlock sits low on the island's front right corner, clear of the counter in the middle
  // and of the look itself, still large enough to read at phone size; the crossed road floats
  // above the look's back left, clear of the padlock.
  Picture(scene, island, "LockedBadge", "icon_locked",
          glm::vec3(0.55f, looks::kIslandTop + 0.35f, 0.55f), 0.6f, 3)
      .Hide();
  Picture(scene, island, "NoRoad", "icon_no_road",
          glm::vec3(-0.25f, looks::kIslandTop + 1.4f, -0.25f), 0.9f, 3)
      .Hide();
}

void BuildFeedback(Scene& scene, HexGrid& grid, MainActivity& level, Object& requirementsPanel) {
  Object& holder = scene.Create("DropHint");
  auto& hint = holder.Add<DropHint>();
  hint.hexGrid = &grid;

  // The gain stands in dark letters on a light badge over the cell, like the islands' counters.
  Object& gain = scene.Create("Gain", &holder);
  // High enough to float over the held island and the tallest looks.
  Object& badge =
      Picture(scene, gain, "Badge", "counter_badge", glm::vec3(0.0f, 1.6f, 0.0f), 1.2f, 4);
  auto& text = badge.Add<Text3D>();
  text.size = 0.45f;
  text.colour = glm::vec4(0.15f, 0.2f, 0.25f, 1.0f);
  gain.Hide();
  hint.gainMark = &gain;
  hint.gainText = &text;

  Object& no = scene.Create("No", &holder);
  Picture(scene, no, "Sprite", "icon_no", glm::vec3(0.0f, 1.2f, 0.0f), 1.5f, 4);
  no.Hide();
  hint.noMark = &no;

  // The tick sits on the lower right of the row's icon, like a badge on an app.
  for (const auto& row : requirementsPanel.children()) {
    Object& tick = scene.Create("Tick", row.get());
    // It ends left of where the two-digit count begins.
    Place(tick, UiPlacement{{0.0f, 0.5f}, {0.0f, 0.5f}, {46.0f, 26.0f}, {28.0f, 28.0f}});
    GrowInChipColumn(tick);
    tick.Add<UiImage>().sprite = Sprite{"icon_tick"};
    tick.Hide();
  }
  auto& pills = requirementsPanel.Add<GoalPills>();
  // An open goal keeps the chip's own tint.
  if (requirementsPanel.ChildCount() > 0)
    if (const UiImage* chip = requirementsPanel.ChildAt(0).Get<UiImage>())
      pills.openColour = chip->colour;
  pills.level = &level;
  pills.dropHint = &hint;
}

std::shared_ptr<const AudioClip> MakeRefusal() {
  auto buffer = synth::Silence(0.32f);
  synth::Add(buffer, Grunt(0.0f, -14));   // G3
  synth::Add(buffer, Grunt(0.15f, -18));  // D#3
  synth::Finish(buffer, 0.6f);
  return synth::MakeClip("refusal", std::move(buffer));
}

}  // namespace tl
