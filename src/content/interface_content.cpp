#include "content/interface_content.h"

#include <iterator>
#include <string>

#include "content/tutorial_content.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// Layout in reference pixels of a 1080 x 1920 portrait screen.
constexpr float kMargin = 32.0f;
constexpr float kRowHeight = 88.0f;
constexpr float kRowWidth = 300.0f;

// The requirement rows in the order of the five totals, with the icon each row shows.
struct RequirementRow {
  const char* name;
  const char* icon;
};
constexpr RequirementRow kRequirementRows[] = {{"Village", "icon_village"},
                                               {"Crops", "icon_crops"},
                                               {"Lodge", "icon_lodge"},
                                               {"Fisher", "icon_fisher"},
                                               {"Mine", "icon_mine"}};

UiRect& Place(Object& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
  auto& rect = object.Add<UiRect>();
  rect.anchor = anchor;
  rect.pivot = pivot;
  rect.offset = offset;
  rect.size = size;
  return rect;
}

UiText& AddText(Object& object, std::string text, float fontSize, TextAlign alignment) {
  auto& label = object.Add<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.wrap = false;
  return label;
}

UiText& BuildLevelText(Scene& scene, Object& canvas) {
  Object& object = scene.Create("LevelText", &canvas);
  Place(object, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kMargin}, {640.0f, 96.0f});
  return AddText(object, "Level", 72.0f, TextAlign::Centre);
}

// One row: the type's icon, then "collected / required".
void BuildRequirementRow(Scene& scene, Object& panel, const RequirementRow& kind, size_t index) {
  Object& row = scene.Create(kind.name, &panel);
  Place(row, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kRowHeight * static_cast<float>(index)},
        {kRowWidth, kRowHeight - 8.0f});

  Object& icon = scene.Create("Icon", &row);
  Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f});
  icon.Add<UiImage>().sprite = Sprite{kind.icon};

  Object& collected = scene.Create("Collected", &row);
  Place(collected, {0.0f, 0.5f}, {0.0f, 0.5f}, {88.0f, 0.0f}, {90.0f, 72.0f});
  AddText(collected, "0", 52.0f, TextAlign::Right);

  Object& slash = scene.Create("Slash", &row);
  Place(slash, {0.0f, 0.5f}, {0.0f, 0.5f}, {182.0f, 0.0f}, {28.0f, 72.0f});
  AddText(slash, "/", 52.0f, TextAlign::Centre);

  Object& required = scene.Create("Required", &row);
  Place(required, {0.0f, 0.5f}, {0.0f, 0.5f}, {212.0f, 0.0f}, {90.0f, 72.0f});
  AddText(required, "0", 52.0f, TextAlign::Left);
}

Object& BuildRequirementsPanel(Scene& scene, Object& canvas) {
  Object& panel = scene.Create("Requirements", &canvas);
  const float rows = static_cast<float>(std::size(kRequirementRows));
  Place(panel, {0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kMargin + 112.0f},
        {kRowWidth, kRowHeight * rows});
  for (size_t k = 0; k < std::size(kRequirementRows); ++k)
    BuildRequirementRow(scene, panel, kRequirementRows[k], k);
  return panel;
}

// A full-screen panel that holds the pointer, with the level time and the next-level control.
Object& BuildLevelCompletePanel(Scene& scene, Object& canvas, GameInterface& wiring) {
  Object& panel = scene.Create("LevelComplete", &canvas);
  panel.Add<UiRect>().fillParent = true;
  auto& shade = panel.Add<UiPanel>();
  shade.colour = glm::vec4(0.02f, 0.08f, 0.16f, 0.7f);
  shade.blocksPointer = true;

  Object& title = scene.Create("Title", &panel);
  Place(title, {0.5f, 0.35f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 120.0f});
  AddText(title, "Level Complete", 96.0f, TextAlign::Centre);

  Object& time = scene.Create("Time", &panel);
  Place(time, {0.5f, 0.45f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 100.0f});
  wiring.timerText = &AddText(time, "00:00", 80.0f, TextAlign::Centre);

  Object& next = scene.Create("Next", &panel);
  Place(next, {0.5f, 0.6f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 150.0f});
  next.Add<UiPanel>().colour = glm::vec4(0.95f, 0.72f, 0.25f, 1.0f);
  wiring.nextButton = &next.Add<UiButton>();
  Object& label = scene.Create("Label", &next);
  label.Add<UiRect>().fillParent = true;
  AddText(label, "Next Level", 72.0f, TextAlign::Centre);

  panel.Hide();
  return panel;
}

}  // namespace

GameInterface BuildInterface(Scene& scene, TutorialManager& tutorials) {
  GameInterface wiring;
  Object& canvas = scene.Create("Canvas");
  canvas.Add<UiCanvas>();
  wiring.canvas = &canvas;
  wiring.levelText = &BuildLevelText(scene, canvas);
  wiring.requirementsPanel = &BuildRequirementsPanel(scene, canvas);
  BuildTutorialPanel(scene, tutorials, canvas);
  wiring.levelCompletePanel = &BuildLevelCompletePanel(scene, canvas, wiring);
  return wiring;
}

}  // namespace tl
