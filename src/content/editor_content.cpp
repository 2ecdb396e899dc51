// The level editor's screens: the start screen with the drafts and the start sources, and the
// editor with the board being drawn, its paints, stock, requirements, verdict and actions.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "rules/board_geometry.h"
#include "session/game_menus.h"
#include "session/level_editor_screen.h"

namespace tl {
namespace {

// Both cards are laid out for portrait screens and drawn this much smaller on landscape ones,
// whose reference is 900 pixels high.
constexpr float kLandscapeScale = 0.47f;
constexpr glm::vec2 kEditorCard{1040.0f, 1880.0f};
constexpr glm::vec2 kStartCard{1000.0f, 1560.0f};
constexpr float kTitleHeight = 120.0f;

// The board's area on the editor card, and the share of a cell's room its hexagon fills.
const UiPlacement kBoardArea{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 200.0f}, {1000.0f, 760.0f}};
constexpr float kCellFill = 0.96f;

constexpr glm::vec2 kPaintSize{156.0f, kPortraitTouchSize};
constexpr glm::vec2 kPaintGap{10.0f, 10.0f};
constexpr float kPaintsTop = 975.0f;
constexpr float kNumbersTop = 1266.0f;
constexpr glm::vec2 kNumberSize{330.0f, 100.0f};
constexpr glm::vec2 kStepSize{84.0f, 100.0f};
constexpr float kActionsTop = 1600.0f;
constexpr glm::vec2 kActionSize{320.0f, 120.0f};

const glm::vec4 kSeaColour{0.16f, 0.42f, 0.6f, 1.0f};
const glm::vec4 kPaintColour{0.16f, 0.34f, 0.48f, 1.0f};
const glm::vec4 kQuietColour{0.8f, 0.88f, 0.93f, 1.0f};
const glm::vec4 kProblemColour{1.0f, 0.55f, 0.5f, 1.0f};

// A call of `action` on the editor screen that does nothing once it has gone with its screen.
template <class Action>
std::function<void()> EditorCall(LevelEditorScreen& editor, Action action) {
  return [target = Ref<LevelEditorScreen>(&editor), action] {
    if (LevelEditorScreen* live = target.get()) action(*live);
  };
}

// Gives every element of `card`, the card too, its portrait place drawn smaller on landscape.
void FitLandscape(Object& card) {
  for (ShapedRect* shaped : card.GetInChildren<ShapedRect>(true))
    shaped->landscape = Scaled(shaped->portrait, kLandscapeScale);
}

UiText& AddLine(Scene& scene, Object& card, const char* name, const UiPlacement& placement) {
  Object& line = scene.Create(name, &card);
  PlaceInCard(line, placement);
  UiText& text = AddMenuText(line, "", placement.fontSize);
  text.wrap = true;
  text.bold = false;
  return text;
}

// The board: a hexagon for each cell where the game's board has it, the island's picture over it.
void BuildBoard(Scene& scene, Object& card, LevelEditorScreen& editor) {
  Object& area = scene.Create("Board", &card);
  PlaceInCard(area, kBoardArea);
  EditorBoard& input = area.Add<EditorBoard>();
  input.editor = &editor;
  const std::vector<rules::SnapshotTile>& tiles = rules::BoardTiles();
  float left = tiles.front().position.x, right = left;
  float top = tiles.front().position.z, bottom = top;
  for (const rules::SnapshotTile& tile : tiles) {
    left = std::min(left, tile.position.x);
    right = std::max(right, tile.position.x);
    top = std::min(top, tile.position.z);
    bottom = std::max(bottom, tile.position.z);
  }
  // A cell's spacing is the least distance between two cell centres across.
  float spacing = right - left;
  for (size_t i = 1; i < tiles.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const float apart = std::hypot(tiles[i].position.x - tiles[j].position.x,
                                     tiles[i].position.z - tiles[j].position.z);
      if (apart > 0.0f) spacing = std::min(spacing, apart);
    }
  const float scale = std::min(kBoardArea.size.x / (right - left + spacing),
                               kBoardArea.size.y / (bottom - top + spacing));
  // The cells' hexagons have flat tops: as wide as their corners are apart, 2 / sqrt(3) times the
  // spacing of two cells side by side.
  const float cell = spacing * scale * kCellFill * 2.0f / std::sqrt(3.0f);
  for (size_t i = 0; i < tiles.size(); ++i) {
    Object& hexagon = scene.Create("Cell " + std::to_string(i), &area);
    const glm::vec2 at{(tiles[i].position.x - 0.5f * (left + right)) * scale,
                       (tiles[i].position.z - 0.5f * (top + bottom)) * scale};
    input.cells.push_back(&PlaceInCard(hexagon, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {cell, cell}}));
    auto& sea = hexagon.Add<UiImage>();
    sea.sprite = Sprite{"cell_filled"};
    sea.colour = kSeaColour;
    Object& island = scene.Create("Island", &hexagon);
    PlaceInCard(island, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {cell * 0.8f, cell * 0.8f}});
    editor.controls.cellIslands.push_back(&island.Add<UiImage>());
    island.Hide();
  }
}

// The palette of paints: sea and every island type a level's board can hold.
void BuildPaints(Scene& scene, Object& card, LevelEditorScreen& editor) {
  for (size_t k = 0; k < kEditorPaints.size(); ++k) {
    const EditorPaintInfo& info = kEditorPaints[k];
    const std::string name = info.type == rules::IslandType::None
                                 ? "Sea"
                                 : std::string(rules::InfoOf(info.type).shownName);
    Object& button = scene.Create("Paint " + name, &card);
    PlaceInCard(button, GridCell(static_cast<int>(k), 6, kPaintSize, kPaintGap, kPaintsTop));
    AddRoundedLook(button, kPaintColour, 20.0f);
    editor.controls.paints[k] = button.Get<UiImage>();
    button.Add<UiButton>().onClick =
        EditorCall(editor, [paint = info.paint](LevelEditorScreen& e) { e.ChoosePaint(paint); });
    Object& picture = scene.Create("Picture", &button);
    PlaceInCard(picture, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {80.0f, 80.0f}});
    auto& image = picture.Add<UiImage>();
    image.sprite =
        Sprite{info.type == rules::IslandType::None ? std::string("cell_filled")
                                                    : std::string(rules::InfoOf(info.type).icon)};
    if (info.type == rules::IslandType::None) image.colour = kSeaColour;
    AddLine(scene, button, "Name",
            {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {150.0f, 44.0f}, 30.0f})
        .text = name;
  }
}

// One number of the drawing with its "-" and "+": `index` places it on the grid of numbers.
UiText& AddNumber(Scene& scene, Object& card, LevelEditorScreen& editor, const std::string& name,
                  int index, std::function<void(LevelEditorScreen&, int)> step) {
  const UiPlacement place = GridCell(index, 3, kNumberSize, {10.0f, 8.0f}, kNumbersTop);
  Object& group = scene.Create(name, &card);
  PlaceInCard(group, place);
  UiText& text = AddLine(scene, group, "Value",
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 96.0f}, 28.0f});
  text.bold = true;
  for (const int sign : {-1, 1}) {
    const UiPlacement at{{sign < 0 ? 0.0f : 1.0f, 0.5f},
                         {sign < 0 ? 0.0f : 1.0f, 0.5f},
                         {0.0f, 0.0f},
                         kStepSize,
                         48.0f};
    AddMenuButton(scene, group, sign < 0 ? "Less" : "More", sign < 0 ? "-" : "+", at,
                  EditorCall(editor, [step, sign](LevelEditorScreen& e) { step(e, sign); }));
  }
  return text;
}

void BuildNumbers(Scene& scene, Object& card, LevelEditorScreen& editor) {
  int index = 0;
  for (size_t p = 0; p < rules::kPaletteCount; ++p, ++index)
    editor.controls.stock[p] =
        &AddNumber(scene, card, editor, "Stock " + std::to_string(p), index,
                   [p](LevelEditorScreen& e, int sign) { e.StepStock(p, sign); });
  for (size_t k = 0; k < rules::kTotalCount; ++k, ++index)
    editor.controls.requirements[k] =
        &AddNumber(scene, card, editor, "Requirement " + std::to_string(k), index,
                   [k](LevelEditorScreen& e, int sign) { e.StepRequirement(k, sign); });
}

void BuildActions(Scene& scene, Object& card, LevelEditorScreen& editor, GameMenus& menus) {
  struct Action {
    const char* name;
    const char* label;
    void (LevelEditorScreen::*call)();
  };
  static constexpr Action kActions[] = {
      {"Undo", "Undo", &LevelEditorScreen::Undo},
      {"Redo", "Redo", &LevelEditorScreen::Redo},
      {"Best", "Best totals", &LevelEditorScreen::SetBestTotals},
      {"TestPlay", "Test play", &LevelEditorScreen::TestPlay},
      {"Share", "Share", &LevelEditorScreen::Share},
  };
  std::array<Object*, std::size(kActions)> made{};
  for (size_t k = 0; k < std::size(kActions); ++k) {
    UiPlacement at = GridCell(static_cast<int>(k), 3, kActionSize, {20.0f, 16.0f}, kActionsTop);
    at.fontSize = 44.0f;
    made[k] = &AddMenuButton(
        scene, card, kActions[k].name, kActions[k].label, at,
        EditorCall(editor, [call = kActions[k].call](LevelEditorScreen& e) { (e.*call)(); }));
  }
  editor.controls.undoButton = made[0];
  editor.controls.redoButton = made[1];
  editor.controls.bestButton = made[2];
  UiPlacement back = GridCell(5, 3, kActionSize, {20.0f, 16.0f}, kActionsTop);
  back.fontSize = 44.0f;
  AddMenuButton(scene, card, "Back", "Back", back, MenuCall(menus, &GameMenus::Back));
}

// The question before a level not proven winnable is shared.
void BuildShareWarning(Scene& scene, Object& card, LevelEditorScreen& editor) {
  Object& warning = scene.Create("ShareWarning", &card);
  PlaceInCard(warning, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 400.0f}, {900.0f, 520.0f}});
  AddRoundedLook(warning, kUiPanelColour, 30.0f);
  warning.Add<UiPanel>().blocksPointer = true;
  AddLine(scene, warning, "Question",
          {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {820.0f, 260.0f}, 48.0f})
      .text = "This level is not proven winnable yet. Share it anyway?";
  AddMenuButton(scene, warning, "ShareAnyway", "Share anyway",
                {{0.5f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -40.0f}, {380.0f, 150.0f}, 48.0f},
                EditorCall(editor, [](LevelEditorScreen& e) { e.ShareAnyway(); }));
  AddMenuButton(scene, warning, "KeepDrawing", "Not yet",
                {{0.5f, 1.0f}, {0.0f, 1.0f}, {20.0f, -40.0f}, {380.0f, 150.0f}, 48.0f},
                EditorCall(editor, [](LevelEditorScreen& e) { e.KeepDrawing(); }));
  warning.Hide();
  editor.controls.shareWarning = &warning;
}

void BuildEditorScreen(Scene& scene, Object& canvas, LevelEditorScreen& editor, GameMenus& menus) {
  const MenuCard card =
      BuildMenuCard(scene, canvas, "Editor", "Make a level", kEditorCard, kTitleHeight);
  UiText& badge = AddLine(scene, card.card, "Verdict",
                          {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 120.0f}, {980.0f, 76.0f}, 40.0f});
  badge.bold = true;
  editor.controls.badge = &badge;
  BuildBoard(scene, card.card, editor);
  BuildPaints(scene, card.card, editor);
  BuildNumbers(scene, card.card, editor);
  BuildActions(scene, card.card, editor, menus);
  BuildShareWarning(scene, card.card, editor);
  FitLandscape(card.card);
  menus.screens[static_cast<size_t>(MenuScreen::Editor)] = &card.screen;
}

// The start screen: a new level from each start source, and the drafts kept.
void BuildStartScreen(Scene& scene, Object& canvas, LevelEditorScreen& editor, GameMenus& menus) {
  const MenuCard card =
      BuildMenuCard(scene, canvas, "MakeLevel", "Make a level", kStartCard, kTitleHeight);
  AddLine(scene, card.card, "NewLevel",
          {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 130.0f}, {900.0f, 70.0f}, 44.0f})
      .text = "New level from:";
  struct Source {
    const char* name;
    const char* label;
    void (LevelEditorScreen::*call)();
  };
  static constexpr Source kSources[] = {
      {"EmptySea", "Empty sea", &LevelEditorScreen::NewEmpty},
      {"ThisLevel", "This level", &LevelEditorScreen::NewFromCurrent},
      {"PasteCode", "Pasted code", &LevelEditorScreen::NewFromClipboard},
  };
  for (size_t k = 0; k < std::size(kSources); ++k) {
    UiPlacement at =
        GridCell(static_cast<int>(k), 3, {300.0f, kPortraitTouchSize}, {20.0f, 0.0f}, 210.0f);
    at.fontSize = 44.0f;
    AddMenuButton(
        scene, card.card, kSources[k].name, kSources[k].label, at,
        EditorCall(editor, [call = kSources[k].call](LevelEditorScreen& e) { (e.*call)(); }));
  }
  UiText& problem = AddLine(scene, card.card, "Problem",
                            {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 360.0f}, {900.0f, 100.0f}, 36.0f});
  problem.colour = kProblemColour;
  editor.controls.startProblem = &problem;
  for (size_t row = 0; row < kListedDrafts; ++row) {
    const float top = 480.0f + static_cast<float>(row) * 150.0f;
    Object& line = scene.Create("Draft " + std::to_string(row), &card.card);
    PlaceInCard(line, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, top}, {900.0f, kPortraitTouchSize}});
    Object& open = scene.Create("Open", &line);
    PlaceInCard(open, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {680.0f, kPortraitTouchSize}});
    AddRoundedLook(open, kPaintColour, 24.0f);
    open.Add<UiButton>().onClick =
        EditorCall(editor, [row](LevelEditorScreen& e) { e.OpenDraft(row); });
    UiText& text = AddLine(scene, open, "Line",
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {650.0f, 120.0f}, 34.0f});
    text.colour = kQuietColour;
    AddMenuButton(scene, line, "Delete", "Delete",
                  {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, kPortraitTouchSize}, 40.0f},
                  EditorCall(editor, [row](LevelEditorScreen& e) { e.DeleteDraft(row); }));
    line.Hide();
    editor.controls.drafts[row] = {&line, &text};
  }
  AddMenuButton(scene, card.card, "Back", "Back",
                {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {300.0f, 150.0f}},
                MenuCall(menus, &GameMenus::Back));
  FitLandscape(card.card);
  menus.screens[static_cast<size_t>(MenuScreen::MakeLevel)] = &card.screen;
}

// On the game screen while a drawing is test-played, below the goals (beside them on landscape).
void BuildBackToEditor(Scene& scene, Object& canvas, LevelEditorScreen& editor) {
  Object& button = scene.Create("BackToEditor", &canvas);
  PlaceShaped(button, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 230.0f}, {480.0f, kPortraitTouchSize}},
              {{1.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, 24.0f}, {400.0f, kLandscapeTouchSize}});
  AddRoundedLook(button, kUiButtonColour, 40.0f);
  button.Add<UiButton>().onClick =
      EditorCall(editor, [](LevelEditorScreen& e) { e.BackToEditor(); });
  Object& label = scene.Create("Label", &button);
  PlaceShaped(label, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 44.0f, true},
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 38.0f, true});
  AddMenuText(label, "Back to the editor", 44.0f).colour = kUiButtonTextColour;
  button.Hide();
  editor.controls.backToEditor = &button;
}

}  // namespace

LevelEditorScreen& BuildLevelEditor(Scene& scene, Object& canvas, GameMenus& menus) {
  Object& holder = scene.Create("LevelEditor");
  LevelEditorScreen& editor = holder.Add<LevelEditorScreen>();
  editor.menus = &menus;
  editor.mainActivity = menus.mainActivity;
  editor.chosenColour = kUiButtonColour;
  editor.paintColour = kPaintColour;
  BuildStartScreen(scene, canvas, editor, menus);
  BuildEditorScreen(scene, canvas, editor, menus);
  BuildBackToEditor(scene, canvas, editor);
  return editor;
}

}  // namespace tl
