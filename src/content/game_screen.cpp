#include "content/game_screen.h"

#include <string>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "content/background_content.h"
#include "content/board_content.h"
#include "content/camera_content.h"
#include "content/feedback_content.h"
#include "content/fireworks_content.h"
#include "content/hint_content.h"
#include "content/interface_content.h"
#include "content/interface_layout.h"
#include "content/island_template.h"
#include "content/key_content.h"
#include "content/menu_content.h"
#include "content/menu_parts.h"
#include "content/palette_place.h"
#include "content/palette_signs.h"
#include "content/sound_content.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/haptics.h"
#include "presentation/motion_choice.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/palette.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// Palette cells stand off the board's coordinates as well: no side or second-ring offset joins
// one to a board cell or to another palette cell.
constexpr int32_t kPaletteFirstQ = 10;
constexpr int32_t kPaletteStepQ = 3;

// One slot of the palette area: a cell of its own (a copy of the board's cell template, without
// a collider, so no drop ever lands on it) holding the palette and its counter.
void BuildPaletteSlot(Scene& scene, Object& area, const Object& tileTemplate, size_t k) {
  Object& cell = scene.Copy(tileTemplate, &area);
  cell.SetName(std::string(rules::IslandTypeName(rules::kPaletteTypes[k])));
  HexTile& tile = *cell.Get<HexTile>();
  tile.qC = kPaletteFirstQ + kPaletteStepQ * static_cast<int32_t>(k);
  tile.rC = 0;
  tile.index = CubeIndex(tile.qC, tile.rC, -tile.qC - tile.rC);

  Object& stand = scene.Create("Palette", &cell);
  Palette& palette = stand.Add<Palette>();
  palette.type = rules::kPaletteTypes[k];
  palette.sign = &BuildPaletteSign(scene, cell, stand, rules::kPaletteTypes[k]);
}

// The palette area: a trigger over the whole row or column (an island dragged onto it goes back
// to its palette) with the four slots in the order forest, path, river, village, placed for the
// screen's shape.
Object& BuildPaletteArea(Scene& scene, const Object& tileTemplate) {
  Object& area = scene.Create("PaletteGrid");
  auto& trigger = area.Add<Collider>();
  trigger.isTrigger = true;
  trigger.boxCenter = glm::vec3(0.0f, 0.5f, 0.0f);
  for (size_t k = 0; k < rules::kPaletteCount; ++k) BuildPaletteSlot(scene, area, tileTemplate, k);
  area.Add<PalettePlacement>().Apply(IsLandscape(scene.screenSize()));
  return area;
}

}  // namespace

void BuildGameScreen(Scene& scene) {
  // First, so every effect finds them at once, with the saved settings before anything starts.
  const Settings settings = ReadSettings(scene.preferences());
  Object& choices = scene.Create("Choices");
  choices.Add<MotionChoice>().setting = settings.motion;
  choices.Add<Haptics>().enabled = settings.vibration;
  BuildSoundManager(scene);
  Object& camera = BuildCamera(scene);
  BuildBackgroundGrid(scene);
  Object& board = BuildStoredBoard(scene);
  HexGrid& grid = *board.Get<HexGrid>();

  Object& library = scene.Create("Library");
  library.Hide();
  const IslandTemplates templates = BuildIslandTemplates(scene, library);

  Object& paletteArea = BuildPaletteArea(scene, *grid.tileObject);

  Object& holder = scene.Create("TutorialManager");
  TutorialManager& tutorials = holder.Add<TutorialManager>();
  const GameInterface ui = BuildInterface(scene, tutorials);

  BuildFireworks(scene);

  // Before the level controller, which reads the grid setting from the first frame on.
  scene.Create("SettingsStore").Add<SettingsStore>();

  // Last, so its start handler runs after the palettes have found their cells and counters.
  Object& controllerObject = scene.Create("MainActivity");
  MainActivity& controller = controllerObject.Add<MainActivity>();
  controller.islandObject = templates.island;
  controller.paletteGrid = &paletteArea;
  controller.levelCompletePanel = ui.levelCompletePanel;
  controller.requirementsPanel = ui.requirementsPanel;
  controller.timerText = ui.timerText;
  controller.levelText = ui.levelText;

  if (Object* panel = ui.requirementsPanel.get()) BuildFeedback(scene, grid, controller, *panel);

  if (Island* island = templates.island ? templates.island->Get<Island>() : nullptr) {
    island->hexGrid = &grid;
    island->mainActivity = &controller;
  }
  Object* canvas = ui.canvas.get();
  if (!canvas) return;
  camera.Get<CameraFraming>()->canvas = canvas->Get<UiCanvas>();
  HintGuide& hints = BuildHintControl(scene, *canvas, controller, grid);
  // Last on the canvas, so the menus are drawn over everything and take the pointer first.
  GameMenus& menus = BuildMenus(scene, *canvas, controller, hints);
  if (UiButton* next = ui.nextButton.get()) next->onClick = MenuCall(menus, &GameMenus::Next);
  BuildKeyControls(scene, *canvas, controller, grid, menus, tutorials);
}

}  // namespace tl
