#include "session/game_keys.h"

#include "engine/key_focus.h"
#include "engine/scene.h"
#include "engine/text_field.h"
#include "session/board_cursor.h"
#include "session/game_menus.h"

namespace tl {
namespace {

// The focus of the screen with the key counted as used, or null on a screen without one.
KeyFocus* UsedFocus(Scene& scene) {
  KeyFocus* focus = scene.FindSingle<KeyFocus>();
  if (focus) focus->KeyUsed();
  return focus;
}

// The board cursor while the board takes the keys, or null.
BoardCursor* CursorInPlay(Scene& scene) {
  BoardCursor* cursor = scene.FindSingle<BoardCursor>();
  return cursor && cursor->InPlay() ? cursor : nullptr;
}

}  // namespace

bool ArrowPressed(Scene& scene, ScreenDirection direction) {
  KeyFocus* focus = UsedFocus(scene);
  if (BoardCursor* cursor = CursorInPlay(scene)) {
    if (focus) focus->FocusWorld();
    cursor->Step(direction);
    return true;
  }
  return focus && focus->Step(direction);
}

bool TabPressed(Scene& scene, bool back) {
  // A field that has the keyboard gives it up: Tab leaves it.
  if (UiTextField* field = FocusedTextField(scene)) field->Blur();
  KeyFocus* focus = UsedFocus(scene);
  if (!focus) return false;
  focus->Tab(back);
  return true;
}

bool ChoosePressed(Scene& scene) {
  KeyFocus* focus = UsedFocus(scene);
  if (focus && focus->PressFocused()) return true;
  BoardCursor* cursor = CursorInPlay(scene);
  return cursor && cursor->Choose();
}

bool PaletteKeyPressed(Scene& scene, size_t slot) {
  KeyFocus* focus = UsedFocus(scene);
  BoardCursor* cursor = CursorInPlay(scene);
  if (!cursor) return false;
  if (focus) focus->FocusWorld();
  cursor->TakeFromPalette(slot);
  return true;
}

bool SendBackPressed(Scene& scene) {
  KeyFocus* focus = UsedFocus(scene);
  BoardCursor* cursor = CursorInPlay(scene);
  if (!cursor) return false;
  if (focus) focus->FocusWorld();
  cursor->SendBack();
  return true;
}

bool HintPressed(Scene& scene) {
  UsedFocus(scene);
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus || (menus->Open() != MenuScreen::None && menus->Open() != MenuScreen::Pause))
    return false;
  if (BoardCursor* cursor = scene.FindSingle<BoardCursor>(); cursor && cursor->Held()) return false;
  menus->Hint();
  return true;
}

}  // namespace tl
