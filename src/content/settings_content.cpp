#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/languages.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// One setting a row: its name on the left, its controls on the right. Rows are as tall as a
// finger needs on landscape screens too, where menus are drawn smaller.
constexpr int kRows = 8;
constexpr float kRowsTop = 190.0f;
constexpr float kRowStep = 175.0f;
// On landscape screens the rows stand in two columns of at most this many, side by side.
constexpr int kRowsPerColumn = 4;
constexpr glm::vec2 kCard{960.0f, 1120.0f + kRowStep* static_cast<float>(kRows - kRowsPerColumn)};
constexpr glm::vec2 kLandscapeCard{2.0f * 960.0f * kLandscapeMenuScale,
                                   1120.0f * kLandscapeMenuScale};
constexpr float kRowHeight = kLandscapeTouchSize / kLandscapeMenuScale;
constexpr float kEdge = 50.0f;
constexpr float kNameFont = 48.0f;
constexpr float kStepWidth = kRowHeight;
constexpr float kValueWidth = 180.0f;
constexpr float kToggleWidth = 250.0f;
// Wide enough for the longest language named in itself.
constexpr float kLanguageWidth = 470.0f;
// The language list: every language and "System" with Back, two a row.
constexpr glm::vec2 kLanguageButton{430.0f, kRowHeight};
constexpr glm::vec2 kLanguageGap{30.0f, 10.0f};
constexpr float kLanguagesTop = 150.0f;
constexpr float kLanguageFont = 44.0f;
constexpr glm::vec2 kLanguageCard{960.0f, kLanguagesTop + 6.0f * (kRowHeight + 10.0f) + 30.0f};
// A choice of more than on and off names its value in a word.
constexpr float kChoiceWidth = 330.0f;
constexpr int kVolumeStep = 10;
// Keys (the list of the keys) and Back side by side at the foot of the card.
const UiPlacement kKeys{{0.5f, 1.0f}, {0.5f, 1.0f}, {-220.0f, -50.0f}, {400.0f, kRowHeight}};
const UiPlacement kBack{{0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, -50.0f}, {400.0f, kRowHeight}};

float RowTop(int row) {
  return kRowsTop + kRowStep * static_cast<float>(row);
}

// A place `right` pixels in from the card's right edge on row `row`, `width` wide.
UiPlacement FromRight(int row, float right, float width) {
  // Measured from the card's top right corner, so x is negative to go left: row 2 with `right` 50
  // sits at (-50, 190 + 2 * 175 = 540).
  return {{1.0f, 0.0f}, {1.0f, 0.0f}, {-right, RowTop(row)}, {width, kRowHeight}};
}

// Moves an element of row `row` placed for portrait screens into its column on landscape ones.
void IntoColumn(Object& object, int row) {
  ShapedRect* shaped = object.Get<ShapedRect>();
  if (!shaped) return;
  UiPlacement place = shaped->portrait;
  const int column = row / kRowsPerColumn;
  place.offset.y -= kRowStep * static_cast<float>(row - row % kRowsPerColumn);
  place.anchor.x = (place.anchor.x + static_cast<float>(column)) * 0.5f;
  shaped->landscape = Scaled(place, kLandscapeMenuScale);
}

void AddName(Scene& scene, Object& card, int row, const std::string& name, float width) {
  Object& label = scene.Create(name, &card);
  PlaceInCard(label,
              {{0.0f, 0.0f}, {0.0f, 0.0f}, {kEdge, RowTop(row)}, {width, kRowHeight}, kNameFont});
  AddMenuText(label, Tr(name), kNameFont).alignment = TextAlign::Left;
  IntoColumn(label, row);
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
  for (Object* part : {down.get(), &value, up.get()}) IntoColumn(*part, row);
  return &text;
}

// An on/off row: one button that shows the setting and switches it.
Ref<UiText> AddToggleRow(Scene& scene, Object& card, GameMenus& menus, int row,
                         const std::string& name, void (GameMenus::*toggle)(),
                         float width = kToggleWidth) {
  AddName(scene, card, row, name, kCard.x - 3.0f * kEdge - width);
  Object& button = AddMenuButton(scene, card, name + " Toggle", "", FromRight(row, kEdge, width),
                                 MenuCall(menus, toggle));
  IntoColumn(button, row);
  return button.Child("Label")->Get<UiText>();
}

// The list of languages, each named in itself, with "System" first: a press keeps it and shows
// the game in it.
void BuildLanguages(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard list = BuildMenuCard(scene, canvas, "Languages", Tr("Language"), kLanguageCard);
  int index = 0;
  auto add = [&](const std::string& name, const std::string& label, std::string code) {
    UiPlacement place = GridCell(index++, 2, kLanguageButton, kLanguageGap, kLanguagesTop);
    place.fontSize = kLanguageFont;
    AddMenuButton(scene, list.card, name, label, place,
                  [target = Ref<GameMenus>(&menus), code = std::move(code)] {
                    if (GameMenus* live = target.get()) live->ChooseLanguage(code);
                  });
  };
  add("System", Tr("System"), "");
  for (const Language& language : Languages())
    add(std::string(language.code), std::string(language.ownName), std::string(language.code));
  AddMenuButton(scene, list.card, "Back", Tr("Back"),
                GridCell(index, 2, kLanguageButton, kLanguageGap, kLanguagesTop),
                MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Language)] = &list.screen;
}

}  // namespace

void BuildSettings(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard settings = BuildMenuCard(scene, canvas, "Settings", Tr("Settings"), kCard);
  Object& card = settings.card;
  if (ShapedRect* shaped = card.Get<ShapedRect>()) shaped->landscape.size = kLandscapeCard;
  SettingsTexts& texts = menus.settingsTexts;
  texts.music = AddVolumeRow(scene, card, menus, 0, MarkTr("Music"), &GameMenus::StepMusic,
                             texts.musicDown, texts.musicUp);
  texts.effects = AddVolumeRow(scene, card, menus, 1, MarkTr("Effects"), &GameMenus::StepEffects,
                               texts.effectsDown, texts.effectsUp);
  menus.settingsTexts.mute =
      AddToggleRow(scene, card, menus, 2, MarkTr("Mute"), &GameMenus::ToggleMute);
  menus.settingsTexts.grid =
      AddToggleRow(scene, card, menus, 3, MarkTr("Show the board grid"), &GameMenus::ToggleGrid);
  AddMenuButton(scene, card, "Keys", Tr("Keys"), kKeys, MenuCall(menus, &GameMenus::OpenKeys));
  menus.settingsTexts.motion =
      AddToggleRow(scene, card, menus, 4, MarkTr("Motion"), &GameMenus::CycleMotion, kChoiceWidth);
  menus.settingsTexts.textSize = AddToggleRow(scene, card, menus, 5, MarkTr("Text size"),
                                              &GameMenus::CycleTextSize, kChoiceWidth);
  menus.settingsTexts.vibration =
      AddToggleRow(scene, card, menus, 6, MarkTr("Vibration"), &GameMenus::ToggleVibration);
  menus.settingsTexts.vibrationButton = card.Child("Vibration Toggle");
  if (Object* name = card.Child("Vibration")) {
    UiText& text = *name->Get<UiText>();
    text.wrap = true;
    menus.settingsTexts.vibrationName = &text;
  }
  menus.settingsTexts.language = AddToggleRow(scene, card, menus, 7, MarkTr("Language"),
                                              &GameMenus::OpenLanguages, kLanguageWidth);
  AddMenuButton(scene, card, "Back", Tr("Back"), kBack, MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Settings)] = &settings.screen;
  BuildLanguages(scene, canvas, menus);
  BuildKeysScreen(scene, canvas, menus);
}

}  // namespace tl
