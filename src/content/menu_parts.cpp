#include "content/menu_parts.h"

#include <utility>

#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// The shade dims the game behind a menu.
constexpr glm::vec4 kShadeColour{0.0f, 0.03f, 0.06f, 0.55f};
constexpr float kCardRadius = 48.0f;
constexpr float kButtonRadius = 40.0f;
constexpr float kTitleFont = 76.0f;
constexpr float kButtonFont = 56.0f;

}  // namespace

UiPlacement Scaled(UiPlacement placement, float scale) {
  // Only the pixel values shrink; the leading fractions are relative and hold at either scale.
  placement.offset *= scale;
  placement.size *= scale;
  placement.fontSize *= scale;
  return placement;
}

UiRect& PlaceInCard(Object& object, const UiPlacement& portrait) {
  return PlaceShaped(object, portrait, Scaled(portrait, kLandscapeMenuScale));
}

void MakeRoomInCard(Object& object, float down, float taller) {
  const ShapedRect* shaped = object.Get<ShapedRect>();
  if (!shaped) return;
  UiPlacement portrait = shaped->portrait;
  portrait.offset.y += down;
  portrait.size.y += taller;
  MakeRoomForText(object, portrait, Scaled(portrait, kLandscapeMenuScale));
}

MenuCard BuildMenuCard(Scene& scene, Object& canvas, const std::string& name,
                       const std::string& title, glm::vec2 size, float titleHeight) {
  Object& screen = scene.Create(name, &canvas);
  screen.Add<UiRect>().fillParent = true;
  auto& shade = screen.Add<UiPanel>();
  shade.colour = kShadeColour;
  shade.blocksPointer = true;

  Object& card = scene.Create("Card", &screen);
  PlaceInCard(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size});
  AddRoundedLook(card, kUiPanelColour, kCardRadius);

  Object& heading = scene.Create("Title", &card);
  // The title fills the strip from 30 down to `titleHeight`: 150 gives it 120 pixels, 300 gives it
  // 270.
  PlaceInCard(heading, {{0.5f, 0.0f},
                        {0.5f, 0.0f},
                        {0.0f, 30.0f},
                        {size.x - 80.0f, titleHeight - 30.0f},
                        kTitleFont});
  // `AddMenuText` turns wrapping off, so it is turned on again here for long titles.
  AddMenuText(heading, title, kTitleFont).wrap = true;
  screen.Hide();
  return {screen, card};
}

UiText& AddMenuText(Object& object, std::string text, float fontSize) {
  auto& line = object.Add<UiText>();
  line.text = std::move(text);
  line.fontSize = fontSize;
  line.alignment = TextAlign::Centre;
  line.wrap = false;
  line.bold = true;
  return line;
}

Object& AddMenuButton(Scene& scene, Object& parent, const std::string& name,
                      const std::string& label, const UiPlacement& portrait,
                      std::function<void()> onClick) {
  Object& button = scene.Create(name, &parent);
  PlaceInCard(button, portrait);
  AddRoundedLook(button, kUiButtonColour, kButtonRadius);
  button.Add<UiButton>().onClick = std::move(onClick);
  Object& text = scene.Create("Label", &button);
  // A letter height in the button's placement goes to its label; 0 means 56, which becomes 42 on
  // landscape screens.
  const float font = portrait.fontSize > 0.0f ? portrait.fontSize : kButtonFont;
  PlaceShaped(
      text, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, font, true},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, font * kLandscapeMenuScale, true});
  AddMenuText(text, label, font).colour = kUiButtonTextColour;
  return button;
}

std::function<void()> MenuCall(GameMenus& menus, void (GameMenus::*action)()) {
  // Captures a `Ref` and not the plain reference, which would dangle if the button outlived the
  // menus.
  return [target = Ref<GameMenus>(&menus), action] {
    if (GameMenus* live = target.get()) (live->*action)();
  };
}

UiPlacement GridCell(int index, int columns, glm::vec2 cell, glm::vec2 gap, float top) {
  const int column = index % columns;
  const int row = index / columns;
  // Counting columns from the middle centres the grid. With 5 columns `middle` is 2, so index 5 is
  // column 0 of row 1 and, for cells 176 wide and 20 apart, stands at -2 * 196 = -392. `columns`
  // must not be 0, as the index is divided by it.
  const float middle = 0.5f * static_cast<float>(columns - 1);
  const glm::vec2 offset{(static_cast<float>(column) - middle) * (cell.x + gap.x),
                         top + static_cast<float>(row) * (cell.y + gap.y)};
  return {{0.5f, 0.0f}, {0.5f, 0.0f}, offset, cell};
}

}  // namespace tl
