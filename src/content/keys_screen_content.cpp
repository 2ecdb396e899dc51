#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// The keys, one a row: the key on the left, what it does on the right.
struct KeyRow {
  const char* keys;
  const char* does;
};
constexpr KeyRow kKeyRows[] = {
    {"Arrows", "Move the cursor on the board, or between buttons"},
    {"1 2 3 4", "Take a forest, path, river or village island"},
    {"Space, Enter", "Pick up or drop an island; press a button"},
    {"Delete", "Send an island back to its palette"},
    {"Escape", "Put a held island back; pause; go back"},
    {"Tab", "The next button (Shift+Tab: the one before)"},
    {"H", "Show a hint"},
    {"Z, Y", "Undo and redo (with Ctrl too)"},
};

constexpr glm::vec2 kCard{960.0f, 1120.0f};
constexpr float kRowsTop = 170.0f;
constexpr float kRowStep = 92.0f;
constexpr float kEdge = 50.0f;
constexpr float kKeyWidth = 290.0f;
constexpr float kFont = 38.0f;
const UiPlacement kBack{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {400.0f, 140.0f}};

void AddCell(Scene& scene, Object& card, const char* text, float left, float width, float top,
             bool bold) {
  Object& cell = scene.Create(text, &card);
  PlaceInCard(cell, {{0.0f, 0.0f}, {0.0f, 0.0f}, {left, top}, {width, kRowStep}, kFont});
  UiText& line = AddMenuText(cell, text, kFont);
  line.alignment = TextAlign::Left;
  line.bold = bold;
  line.wrap = true;
}

}  // namespace

void BuildKeysScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard keys = BuildMenuCard(scene, canvas, "Keys", "Keys", kCard);
  float top = kRowsTop;
  for (const KeyRow& row : kKeyRows) {
    AddCell(scene, keys.card, row.keys, kEdge, kKeyWidth, top, true);
    AddCell(scene, keys.card, row.does, kEdge + kKeyWidth, kCard.x - 2.0f * kEdge - kKeyWidth, top,
            false);
    top += kRowStep;
  }
  AddMenuButton(scene, keys.card, "Back", "Back", kBack, MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Keys)] = &keys.screen;
}

}  // namespace tl
