#include "content/interface_content.h"

#include <string>

#include "content/interface_layout.h"
#include "content/landscape_frame.h"
#include "content/tutorial_content.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "rules/island_types.h"

namespace tl {
namespace {

// Layout in reference pixels: portrait screens are laid out on 1080 x 1920, landscape ones on
// 1600 x 900 (see `ScreenLayout`). On portrait screens the level label and the requirements run
// across the top, above the board; on landscape screens they stand in a column left of it.
constexpr float kMargin = 40.0f;
constexpr float kLabelTop = 24.0f;
// "Level 50 of 50" fits the label with room to spare; landscape's narrower column takes a
// smaller label.
constexpr glm::vec2 kLabelSize{480.0f, 88.0f};
constexpr float kLabelFont = 52.0f;
constexpr glm::vec2 kSideLabelSize{380.0f, 80.0f};
constexpr float kSideLabelFont = 42.0f;
constexpr float kRequirementsTop = 124.0f;
// Landscape: the middle line of the label and the goals, which keep to the screen's edge, and
// that of the interface column, where the cards stand.
constexpr float kLabelMiddle = kMargin + 0.5f * kSideLabelSize.x;
constexpr float kColumnMiddle = 0.5f * kLandscapeColumnWidth;
// Five chips and their gaps fit across a portrait screen.
constexpr glm::vec2 kChipSize{202.0f, 92.0f};
constexpr float kChipSpacing = 8.0f;
constexpr float kNumberFont = 42.0f;
// The widest line of goals across a portrait screen: five chips of the smallest text fit.
constexpr float kGoalsWidest = 1048.0f;

UiText& AddText(Object& object, std::string text, float fontSize, TextAlign alignment) {
  auto& label = object.Add<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.wrap = false;
  label.bold = true;
  return label;
}

// The goal chips grow with the text across; on landscape screens, where five stand in a column
// above Hint and Pause, they grow less in height, which still holds the grown letters.
constexpr float kChipColumnGrowth = 1.2f;

// A place `left` reference pixels in from a chip's left edge, centred on its height.
UiPlacement InChip(float left, glm::vec2 size) {
  return UiPlacement{{0.0f, 0.5f}, {0.0f, 0.5f}, {left, 0.0f}, size};
}

UiText& BuildLevelText(Scene& scene, Object& canvas) {
  Object& object = scene.Create("LevelText", &canvas);
  PlaceShaped(
      object, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kLabelTop}, kLabelSize, kLabelFont},
      {{0.0f, 0.0f}, {0.5f, 0.0f}, {kLabelMiddle, kLabelTop}, kSideLabelSize, kSideLabelFont});
  // At larger text sizes the pill grows: about its middle on portrait screens, as far as Pause
  // and Hint either side leave room, and from the screen's edge on landscape ones.
  constexpr glm::vec2 kLargestLabel{590.0f, kLabelSize.y * kLargestTextScale};
  constexpr glm::vec2 kLargestSideLabel = kSideLabelSize * kLargestTextScale;
  MakeRoomForText(object, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kLabelTop}, kLargestLabel},
                  {{0.0f, 0.0f},
                   {0.5f, 0.0f},
                   {kMargin + 0.5f * kLargestSideLabel.x, kLabelTop},
                   kLargestSideLabel});
  AddRoundedLook(object, kUiChipColour, kSideLabelSize.y * 0.5f);
  return AddText(object, "Level", kLabelFont, TextAlign::Centre);
}

// One row, a chip named after the type whose total it shows: the type's icon, then
// "collected / required".
void BuildRequirementRow(Scene& scene, Object& panel, const rules::IslandTypeInfo& kind) {
  Object& row = scene.Create(std::string(kind.shownName), &panel);
  Place(row, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kChipSize});
  GrowInChipColumn(row);
  AddRoundedLook(row, kUiChipColour, 26.0f);

  Object& icon = scene.Create("Icon", &row);
  Place(icon, InChip(8.0f, {64.0f, 64.0f}));
  GrowInChipColumn(icon);
  icon.Add<UiImage>().sprite = Sprite{std::string(kind.icon)};

  Object& collected = scene.Create("Collected", &row);
  // Two bold digits fit each number's box.
  Place(collected, InChip(76.0f, {52.0f, 72.0f}));
  GrowInChipColumn(collected);
  AddText(collected, "0", kNumberFont, TextAlign::Right);

  Object& slash = scene.Create("Slash", &row);
  Place(slash, InChip(128.0f, {14.0f, 72.0f}));
  GrowInChipColumn(slash);
  AddText(slash, "/", kNumberFont, TextAlign::Centre).colour = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);

  Object& required = scene.Create("Required", &row);
  Place(required, InChip(142.0f, {52.0f, 72.0f}));
  GrowInChipColumn(required);
  AddText(required, "0", kNumberFont, TextAlign::Left);
}

// The rows line up across the top on portrait screens and down the left column on landscape
// ones; the rows the level does not use are hidden and take no room.
Object& BuildRequirementsPanel(Scene& scene, Object& canvas) {
  Object& panel = scene.Create("Requirements", &canvas);
  PlaceShaped(panel, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kRequirementsTop}, kChipSize},
              {{0.0f, 0.0f}, {0.5f, 0.0f}, {kLabelMiddle, kRequirementsTop}, kChipSize});
  // Below the label as it grows; on portrait screens the goals go on in a second line once five
  // grown chips no longer fit across.
  constexpr float kLargestLabelBottom = kLabelTop + kLabelSize.y * kLargestTextScale;
  constexpr float kLargestSideLabelBottom = kLabelTop + kSideLabelSize.y * kLargestTextScale;
  MakeRoomForText(panel,
                  {{0.5f, 0.0f},
                   {0.5f, 0.0f},
                   {0.0f, kLargestLabelBottom + kRequirementsTop - kLabelTop - kLabelSize.y},
                   kChipSize},
                  {{0.0f, 0.0f},
                   {0.5f, 0.0f},
                   {kMargin + 0.5f * kChipSize.x * kLargestTextScale,
                    kLargestSideLabelBottom + kRequirementsTop - kLabelTop - kSideLabelSize.y},
                   kChipSize});
  auto& stack = panel.Add<UiStack>();
  stack.spacing = kChipSpacing;
  stack.wrapAcrossAt = kGoalsWidest;
  for (rules::IslandType type : rules::kTotalTypes)
    BuildRequirementRow(scene, panel, rules::InfoOf(type));
  stack.Apply(false);
  return panel;
}

// The level-complete panel holds the pointer over the whole screen and shows a card with the
// title, the level time and the control that moves on: at the foot of portrait screens, over the
// palettes, and over the interface column left of the board on landscape ones, so the
// celebration on the board stays in view.
Object& BuildLevelCompletePanel(Scene& scene, Object& canvas, GameInterface& wiring) {
  Object& panel = scene.Create("LevelComplete", &canvas);
  panel.Add<UiRect>().fillParent = true;
  auto& catcher = panel.Add<UiPanel>();
  catcher.colour = glm::vec4(0.0f);
  catcher.blocksPointer = true;

  // Offsets are taken from the card's top edge: portrait cards stand on the screen's foot,
  // landscape ones in the column left of the board, from just under the level label down over
  // the whole of the goals.
  constexpr glm::vec2 kCard{900.0f, 540.0f};
  constexpr glm::vec2 kSideCard{560.0f, 600.0f};
  constexpr float kSideCardTop = kLabelTop + kSideLabelSize.y + 8.0f;
  const glm::vec2 middle(0.5f);
  auto place = [&](Object& object, float top, glm::vec2 size, float font, float sideTop,
                   glm::vec2 sideSize, float sideFont) {
    PlaceShaped(
        object, {{0.5f, 1.0f}, middle, {0.0f, top - kMargin - kCard.y}, size, font},
        {{0.0f, 0.0f}, middle, {kColumnMiddle, kSideCardTop + sideTop}, sideSize, sideFont});
  };

  Object& card = scene.Create("Card", &panel);
  place(card, kCard.y * 0.5f, kCard, 0.0f, kSideCard.y * 0.5f, kSideCard, 0.0f);
  AddRoundedLook(card, kUiPanelColour, 48.0f);

  Object& title = scene.Create("Title", &panel);
  place(title, 86.0f, {820.0f, 110.0f}, 80.0f, 100.0f, {520.0f, 100.0f}, 62.0f);
  AddText(title, Tr("Level Complete"), 80.0f, TextAlign::Centre);

  Object& time = scene.Create("Time", &panel);
  place(time, 226.0f, {600.0f, 140.0f}, 116.0f, 250.0f, {480.0f, 130.0f}, 104.0f);
  wiring.timerText = &AddText(time, "00:00", 116.0f, TextAlign::Centre);
  wiring.timerText->colour = glm::vec4(1.0f, 0.86f, 0.45f, 1.0f);

  Object& next = scene.Create("Next", &panel);
  place(next, 416.0f, {500.0f, 150.0f}, 0.0f, 460.0f, {420.0f, 130.0f}, 0.0f);
  AddRoundedLook(next, kUiButtonColour, 40.0f);
  wiring.nextButton = &next.Add<UiButton>();
  wiring.nextButton->mainAction = true;
  Object& label = scene.Create("Label", &next);
  PlaceShaped(label, {middle, middle, {0.0f, 0.0f}, {0.0f, 0.0f}, 60.0f, true},
              {middle, middle, {0.0f, 0.0f}, {0.0f, 0.0f}, 56.0f, true});
  AddText(label, Tr("Next Level"), 60.0f, TextAlign::Centre).colour = kUiButtonTextColour;

  panel.Hide();
  return panel;
}

}  // namespace

void GrowInChipColumn(Object& object) {
  const ShapedRect* shaped = object.Get<ShapedRect>();
  if (!shaped) return;
  UiPlacement landscape = GrownForText(shaped->landscape);
  landscape.offset.y = shaped->landscape.offset.y * kChipColumnGrowth;
  landscape.size.y = shaped->landscape.size.y * kChipColumnGrowth;
  if (shaped->landscape.size.x == shaped->landscape.size.y) landscape.size.x = landscape.size.y;
  MakeRoomForText(object, GrownForText(shaped->portrait), landscape);
}

GameInterface BuildInterface(Scene& scene, TutorialManager& tutorials) {
  GameInterface wiring;
  Object& canvas = scene.Create("Canvas");
  canvas.Add<UiCanvas>();
  auto& layout = canvas.Add<ScreenLayout>();
  wiring.canvas = &canvas;
  wiring.levelText = &BuildLevelText(scene, canvas);
  wiring.requirementsPanel = &BuildRequirementsPanel(scene, canvas);
  BuildTutorialPanel(scene, tutorials, canvas);
  wiring.levelCompletePanel = &BuildLevelCompletePanel(scene, canvas, wiring);
  layout.Apply(scene.screenSize());
  return wiring;
}

}  // namespace tl
