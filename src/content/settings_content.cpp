#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// One setting a row: its name on the left, its controls on the right. Rows are as tall as a
// finger needs on landscape screens too, where menus are drawn smaller.
constexpr glm::vec2 kCard{960.0f, 1120.0f};
constexpr float kRowsTop = 190.0f;
constexpr float kRowStep = 175.0f;
constexpr float kRowHeight = kLandscapeTouchSize / kLandscapeMenuScale;
constexpr float kEdge = 50.0f;
constexpr float kNameFont = 48.0f;
constexpr float kStepWidth = kRowHeight;
constexpr float kValueWidth = 180.0f;
constexpr float kToggleWidth = 250.0f;
constexpr int kVolumeStep = 10;
// Keys (the list of the keys) and Back side by side at the foot of the card.
const UiPlacement kKeys{{0.5f, 1.0f}, {0.5f, 1.0f}, {-220.0f, -50.0f}, {400.0f, kRowHeight}};
const UiPlacement kBack{{0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, -50.0f}, {400.0f, kRowHeight}};

float RowTop(int row) {
  return kRowsTop + kRowStep * static_cast<float>(row);
}

// A place `right` pixels in from the card's right edge on row `row`, `width` wide.
UiPlacement FromRight(int row, float right, float width) {
  return {{1.0f, 0.0f}, {1.0f, 0.0f}, {-right, RowTop(row)}, {width, kRowHeight}};
}

void AddName(Scene& scene, Object& card, int row, const std::string& name, float width) {
  Object& label = scene.Create(name, &card);
  PlaceInCard(label,
              {{0.0f, 0.0f}, {0.0f, 0.0f}, {kEdge, RowTop(row)}, {width, kRowHeight}, kNameFont});
  AddMenuText(label, name, kNameFont).alignment = TextAlign::Left;
}

// A volume row: "-", the value in percent, "+"; its buttons go to `down` and `up`.
Ref<UiText> AddVolumeRow(Scene& scene, Object& card, GameMenus& menus, int row,
                         const std::string& name, void (GameMenus::*step)(int), Ref<Object>& down,
                         Ref<Object>& up) {
  AddName(scene, card, row, name, kCard.x - 2.0f * kEdge - 2.0f * kStepWidth - kValueWidth);
  auto stepBy = [&menus, step](int amount) {
    return [target = Ref<GameMenus>(&menus), step, amount] {
      if (GameMenus* live = target.get()) (live->*step)(amount);
    };
  };
  down = &AddMenuButton(scene, card, name + " Down", "-",
                        FromRight(row, kEdge + kStepWidth + kValueWidth, kStepWidth),
                        stepBy(-kVolumeStep));
  Object& value = scene.Create(name + " Value", &card);
  UiPlacement valuePlace = FromRight(row, kEdge + kStepWidth, kValueWidth);
  valuePlace.fontSize = kNameFont;
  PlaceInCard(value, valuePlace);
  UiText& text = AddMenuText(value, "", kNameFont);
  up = &AddMenuButton(scene, card, name + " Up", "+", FromRight(row, kEdge, kStepWidth),
                      stepBy(kVolumeStep));
  return &text;
}

// An on/off row: one button that shows the setting and switches it.
Ref<UiText> AddToggleRow(Scene& scene, Object& card, GameMenus& menus, int row,
                         const std::string& name, void (GameMenus::*toggle)()) {
  AddName(scene, card, row, name, kCard.x - 3.0f * kEdge - kToggleWidth);
  Object& button = AddMenuButton(scene, card, name + " Toggle", "",
                                 FromRight(row, kEdge, kToggleWidth), MenuCall(menus, toggle));
  return button.Child("Label")->Get<UiText>();
}

}  // namespace

void BuildSettings(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard settings = BuildMenuCard(scene, canvas, "Settings", "Settings", kCard);
  Object& card = settings.card;
  SettingsTexts& texts = menus.settingsTexts;
  texts.music = AddVolumeRow(scene, card, menus, 0, "Music", &GameMenus::StepMusic, texts.musicDown,
                             texts.musicUp);
  texts.effects = AddVolumeRow(scene, card, menus, 1, "Effects", &GameMenus::StepEffects,
                               texts.effectsDown, texts.effectsUp);
  menus.settingsTexts.mute = AddToggleRow(scene, card, menus, 2, "Mute", &GameMenus::ToggleMute);
  menus.settingsTexts.grid =
      AddToggleRow(scene, card, menus, 3, "Show the board grid", &GameMenus::ToggleGrid);
  AddMenuButton(scene, card, "Keys", "Keys", kKeys, MenuCall(menus, &GameMenus::OpenKeys));
  AddMenuButton(scene, card, "Back", "Back", kBack, MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Settings)] = &settings.screen;
  BuildKeysScreen(scene, canvas, menus);
}

}  // namespace tl
