#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// The pause menu's controls, two across on the card, in reading order.
struct PauseAction {
  const char* name;
  const char* label;
  void (GameMenus::*action)();
};
constexpr PauseAction kPauseActions[] = {
    {"Resume", MarkTr("Resume"), &GameMenus::Resume},
    {"Restart", MarkTr("Restart"), &GameMenus::ChooseRestart},
    {"Undo", MarkTr("Undo"), &GameMenus::Undo},
    {"Redo", MarkTr("Redo"), &GameMenus::Redo},
    {"Hint", MarkTr("Hint"), &GameMenus::Hint},
    {"Levels", MarkTr("Levels"), &GameMenus::OpenLevelSelect},
    {"Settings", MarkTr("Settings"), &GameMenus::OpenSettings},
    {"Share", MarkTr("Share"), &GameMenus::OpenShare},
    {"EnterCode", MarkTr("Enter a code"), &GameMenus::OpenEnterCode},
// A browser tab is closed by the browser, not by the game.
#ifndef __EMSCRIPTEN__
    {"Quit", MarkTr("Quit"), &GameMenus::Quit},
#endif
};

constexpr glm::vec2 kPauseCard{960.0f, 1120.0f};
constexpr glm::vec2 kActionSize{420.0f, 150.0f};
constexpr glm::vec2 kActionGap{30.0f, 30.0f};
// Ten actions take five rows: 190 + 5 * 150 + 4 * 30 = 1060, which leaves 60 of the card's 1120
// below them. An eleventh would start a sixth row and need a taller card.
constexpr float kActionsTop = 190.0f;

constexpr glm::vec2 kQuestionCard{900.0f, 480.0f};
constexpr glm::vec2 kAnswerSize{380.0f, 150.0f};

// A round button with two bars, the usual pause sign: top left on portrait screens, on landscape
// ones at the foot of the interface column, left of the Hint button.
void BuildPauseButton(Scene& scene, Object& canvas, GameMenus& menus) {
  Object& button = scene.Create("PauseButton", &canvas);
  Object& face =
      PlaceTouchArea(scene, button, {{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 18.0f}, {100.0f, 100.0f}},
                     {{0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -24.0f}, {96.0f, 96.0f}});
  AddRoundedLook(face, kUiButtonColour, 48.0f);
  button.Add<UiButton>().onClick = MenuCall(menus, &GameMenus::OpenPause);
  // Each bar is centred 14 to one side and is 16 wide, so it covers 6 to 22 from the middle and
  // leaves a gap of 12 between the two.
  for (float side : {-1.0f, 1.0f}) {
    Object& bar = scene.Create("Bar", &face);
    Place(bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {side * 14.0f, 0.0f}, {16.0f, 48.0f}});
    bar.Add<UiPanel>().colour = kUiButtonTextColour;
  }
  menus.pauseButton = &button;
}

void BuildPauseScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard menu = BuildMenuCard(scene, canvas, "PauseMenu", Tr("Paused"), kPauseCard);
  int index = 0;
  for (const PauseAction& entry : kPauseActions) {
    Object& button = AddMenuButton(scene, menu.card, entry.name, Tr(entry.label),
                                   GridCell(index++, 2, kActionSize, kActionGap, kActionsTop),
                                   MenuCall(menus, entry.action));
    const std::string name = entry.name;
    if (name == "Resume") button.Get<UiButton>()->mainAction = true;
    if (name == "Undo") menus.undoButton = &button;
    if (name == "Redo") menus.redoButton = &button;
    if (name == "Restart") menus.restartButton = &button;
    if (name == "Hint") menus.hintButton = &button;
  }
  menus.screens[static_cast<size_t>(MenuScreen::Pause)] = &menu.screen;
}

// Asked before a restart throws moves away.
void BuildRestartQuestion(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard question = BuildMenuCard(scene, canvas, "RestartQuestion",
                                          Tr("Restart this level?"), kQuestionCard, 200.0f);
  AddMenuButton(scene, question.card, "Restart", Tr("Restart"),
                GridCell(0, 2, kAnswerSize, kActionGap, 260.0f),
                MenuCall(menus, &GameMenus::ConfirmRestart));
  AddMenuButton(scene, question.card, "Cancel", Tr("Cancel"),
                GridCell(1, 2, kAnswerSize, kActionGap, 260.0f), MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::ConfirmRestart)] = &question.screen;
}

}  // namespace

void BuildPauseMenu(Scene& scene, Object& canvas, GameMenus& menus) {
  BuildPauseButton(scene, canvas, menus);
  BuildPauseScreen(scene, canvas, menus);
  BuildRestartQuestion(scene, canvas, menus);
}

}  // namespace tl
