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
constexpr glm::vec2 kCard{960.0f, 1140.0f};
constexpr float kRowsTop = 170.0f;
constexpr float kRowStep = 150.0f;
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
constexpr int kVolumeStep = 10;
const UiPlacement kBack{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {400.0f, kRowHeight}};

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
  AddMenuText(label, Tr(name), kNameFont).alignment = TextAlign::Left;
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
                         const std::string& name, void (GameMenus::*toggle)(),
                         float width = kToggleWidth) {
  AddName(scene, card, row, name, kCard.x - 3.0f * kEdge - width);
  Object& button = AddMenuButton(scene, card, name + " Toggle", "", FromRight(row, kEdge, width),
                                 MenuCall(menus, toggle));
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
  SettingsTexts& texts = menus.settingsTexts;
  texts.music = AddVolumeRow(scene, card, menus, 0, MarkTr("Music"), &GameMenus::StepMusic,
                             texts.musicDown, texts.musicUp);
  texts.effects = AddVolumeRow(scene, card, menus, 1, MarkTr("Effects"), &GameMenus::StepEffects,
                               texts.effectsDown, texts.effectsUp);
  menus.settingsTexts.mute =
      AddToggleRow(scene, card, menus, 2, MarkTr("Mute"), &GameMenus::ToggleMute);
  menus.settingsTexts.grid =
      AddToggleRow(scene, card, menus, 3, MarkTr("Show the board grid"), &GameMenus::ToggleGrid);
  menus.settingsTexts.language = AddToggleRow(scene, card, menus, 4, MarkTr("Language"),
                                              &GameMenus::OpenLanguages, kLanguageWidth);
  AddMenuButton(scene, card, "Back", Tr("Back"), kBack, MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Settings)] = &settings.screen;
  BuildLanguages(scene, canvas, menus);
}

}  // namespace tl
