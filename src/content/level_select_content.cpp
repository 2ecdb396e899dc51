#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/game_menus.h"
#include "session/level_editor_screen.h"
#include "session/level_table.h"

namespace tl {
namespace {

// Portrait: ten rows of five levels on a tall card. Landscape: five rows of ten on a wide one.
// Either way every level card is as large as a finger needs.
constexpr glm::vec2 kCard{1000.0f, 1840.0f};
constexpr glm::vec2 kLevelSize{176.0f, kPortraitTouchSize};
constexpr glm::vec2 kLevelGap{20.0f, 12.0f};
constexpr float kLevelsTop = 150.0f;
constexpr float kNumberFont = 56.0f;
const UiPlacement kBack{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {290.0f, 150.0f}};
constexpr float kFootGap = 30.0f;

constexpr glm::vec2 kSideCard{1500.0f, 860.0f};
constexpr glm::vec2 kSideLevelSize{124.0f, kLandscapeTouchSize};
constexpr glm::vec2 kSideLevelGap{12.0f, 10.0f};
// The landscape title ends at 16 + 80 = 96, so it just clears the first row.
constexpr float kSideLevelsTop = 100.0f;
constexpr float kSideNumberFont = 46.0f;
const UiPlacement kSideTitle{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {1400.0f, 80.0f}, 56.0f};
const UiPlacement kSideBack{
    {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {300.0f, kLandscapeTouchSize}};

// The way into the level editor: in the card's top right corner beside the title on portrait
// screens, in its bottom right corner right of Back on landscape ones.
const UiPlacement kMakeLevel{
    {1.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, 8.0f}, {300.0f, kPortraitTouchSize}, 44.0f};
const UiPlacement kSideMakeLevel{
    {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f}, {230.0f, kLandscapeTouchSize}, 40.0f};

const glm::vec4 kOpenLevelColour{0.16f, 0.34f, 0.48f, 1.0f};
const glm::vec4 kLockedLevelColour{0.09f, 0.19f, 0.27f, 1.0f};

constexpr glm::vec2 kFinishedCard{960.0f, 720.0f};
// Broken where a reader pauses, so no word is left alone on a line.
constexpr const char* kFinishedTitle = MarkTr("You finished\nall 50 levels");
constexpr glm::vec2 kFinishedButton{400.0f, 150.0f};

// `placement` moved across by `steps` of its own width and a gap.
UiPlacement ShiftedAcross(UiPlacement placement, float steps) {
  placement.offset.x += steps * (placement.size.x + kFootGap);
  return placement;
}

// Gives an element laid out for portrait cards its own landscape place.
void PlaceOnLandscape(Object& object, const UiPlacement& landscape) {
  if (ShapedRect* shaped = object.Get<ShapedRect>()) shaped->landscape = landscape;
}

// A mark in the top right corner of a level card.
Object& AddCornerMark(Scene& scene, Object& card, const char* name, const char* sprite) {
  Object& mark = scene.Create(name, &card);
  Place(mark, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-6.0f, 6.0f}, {40.0f, 40.0f}});
  mark.Add<UiImage>().sprite = Sprite{sprite};
  // Tick and padlock take the same corner, so both start hidden, and showing both at once would
  // draw one over the other.
  mark.Hide();
  return mark;
}

LevelButton BuildLevelCard(Scene& scene, Object& parent, GameMenus& menus, int level) {
  Object& card = scene.Create("Level " + std::to_string(level + 1), &parent);
  PlaceShaped(card, GridCell(level, 5, kLevelSize, kLevelGap, kLevelsTop),
              GridCell(level, 10, kSideLevelSize, kSideLevelGap, kSideLevelsTop));
  AddRoundedLook(card, kOpenLevelColour, 28.0f);
  // `level` is copied into the call, so each card picks its own, and a click after the menus are
  // gone does nothing.
  card.Add<UiButton>().onClick = [target = Ref<GameMenus>(&menus), level] {
    if (GameMenus* live = target.get()) live->PickLevel(level);
  };
  Object& number = scene.Create("Number", &card);
  PlaceShaped(number, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kNumberFont, true},
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kSideNumberFont, true});
  LevelButton button;
  button.card = &card;
  button.number = &AddMenuText(number, std::to_string(level + 1), kNumberFont);
  button.tick = &AddCornerMark(scene, card, "Tick", "icon_tick");
  button.padlock = &AddCornerMark(scene, card, "Padlock", "icon_locked");
  return button;
}

void BuildLevelScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard select = BuildMenuCard(scene, canvas, "LevelSelect", Tr("Levels"), kCard);
  PlaceOnLandscape(select.card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kSideCard});
  if (Object* title = select.card.Child("Title")) PlaceOnLandscape(*title, kSideTitle);
  for (int level = 0; level < kLevelCount; ++level)
    menus.levelButtons.push_back(BuildLevelCard(scene, select.card, menus, level));
  // The other kinds of level sit beside Back at the card's foot.
  Object& daily =
      AddMenuButton(scene, select.card, "Daily", Tr("Daily"), ShiftedAcross(kBack, -1.0f),
                    MenuCall(menus, &GameMenus::OpenDaily));
  PlaceOnLandscape(daily, ShiftedAcross(kSideBack, -1.0f));
  Object& endless = AddMenuButton(scene, select.card, "Endless", Tr("Endless"), kBack,
                                  MenuCall(menus, &GameMenus::OpenEndless));
  PlaceOnLandscape(endless, kSideBack);
  menus.kinds.endlessButton = &endless;
  Object& make =
      AddMenuButton(scene, select.card, "MakeLevel", Tr("Make a level"), kMakeLevel, [&scene] {
        if (LevelEditorScreen* editor = scene.FindSingle<LevelEditorScreen>()) editor->OpenStart();
      });
  PlaceOnLandscape(make, kSideMakeLevel);
  Object& back = AddMenuButton(scene, select.card, "Back", Tr("Back"), ShiftedAcross(kBack, 1.0f),
                               MenuCall(menus, &GameMenus::Back));
  PlaceOnLandscape(back, ShiftedAcross(kSideBack, 1.0f));
  menus.currentLevelColour = kUiButtonColour;
  menus.openLevelColour = kOpenLevelColour;
  menus.lockedLevelColour = kLockedLevelColour;
  menus.currentNumberColour = kUiButtonTextColour;
  menus.screens[static_cast<size_t>(MenuScreen::LevelSelect)] = &select.screen;
}

// After the last level is won: the game does not start over by itself.
void BuildFinishedPanel(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard finished =
      BuildMenuCard(scene, canvas, "Finished", Tr(kFinishedTitle), kFinishedCard, 300.0f);
  AddMenuButton(scene, finished.card, "Levels", Tr("Levels"),
                GridCell(0, 2, kFinishedButton, {40.0f, 30.0f}, 300.0f),
                MenuCall(menus, &GameMenus::OpenLevelSelect));
  AddMenuButton(scene, finished.card, "Endless", Tr("Endless"),
                GridCell(2, 2, kFinishedButton, {40.0f, 30.0f}, 300.0f),
                MenuCall(menus, &GameMenus::OpenEndless));
  AddMenuButton(scene, finished.card, "Daily", Tr("Daily"),
                GridCell(3, 2, kFinishedButton, {40.0f, 30.0f}, 300.0f),
                MenuCall(menus, &GameMenus::OpenDaily));
  AddMenuButton(scene, finished.card, "StartOver", Tr("Start over"),
                GridCell(1, 2, kFinishedButton, {40.0f, 30.0f}, 300.0f),
                [target = Ref<GameMenus>(&menus)] {
                  if (GameMenus* live = target.get()) live->PickLevel(0);
                });
  menus.screens[static_cast<size_t>(MenuScreen::Finished)] = &finished.screen;
}

}  // namespace

void BuildLevelSelect(Scene& scene, Object& canvas, GameMenus& menus) {
  BuildLevelScreen(scene, canvas, menus);
  BuildFinishedPanel(scene, canvas, menus);
}

}  // namespace tl
