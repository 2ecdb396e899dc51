#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/interface_layout.h"

namespace tl {

class GameMenus;
class Object;
class Scene;
class UiText;

// Menu cards are laid out in portrait reference pixels and drawn this much smaller on landscape
// screens, whose reference is shorter (900 against 1920 pixels).
inline constexpr float kLandscapeMenuScale = 0.75f;

// `placement` with its offset, size and letter height multiplied by `scale`.
UiPlacement Scaled(UiPlacement placement, float scale);

// Places `object` by `portrait` in its card, and by the same placement scaled for landscape.
UiRect& PlaceInCard(Object& object, const UiPlacement& portrait);

// For an element placed by `PlaceInCard`: at the largest text size it stands `down` reference
// pixels lower and `taller` pixels taller (both scaled on landscape screens), making room for a
// grown text above it or in it.
void MakeRoomInCard(Object& object, float down, float taller);

// A menu screen: a shade over the whole screen that holds the pointer, with a rounded card in
// the middle, its title at the top. Both start hidden.
struct MenuCard {
  Object& screen;
  Object& card;
};
// Builds a menu screen named `name` on `canvas` with a card of `size` portrait reference pixels
// and the title `title` in its top `titleHeight` pixels.
MenuCard BuildMenuCard(Scene& scene, Object& canvas, const std::string& name,
                       const std::string& title, glm::vec2 size, float titleHeight = 150.0f);

// A bold line centred in its object's rectangle, `fontSize` reference pixels high, unwrapped.
UiText& AddMenuText(Object& object, std::string text, float fontSize);

// A rounded menu button named `name` on `parent` with the centred label `label`: a press and a
// release inside call `onClick`. Placed by `portrait` (scaled on landscape screens).
Object& AddMenuButton(Scene& scene, Object& parent, const std::string& name,
                      const std::string& label, const UiPlacement& portrait,
                      std::function<void()> onClick);

// A call of `action` on `menus` that does nothing once the menus have gone with their screen.
std::function<void()> MenuCall(GameMenus& menus, void (GameMenus::*action)());

// Where cell `index` of a grid of `columns` stands in a card: cells of `cell` size, `gap` apart,
// rows from `top` down, the grid centred across.
UiPlacement GridCell(int index, int columns, glm::vec2 cell, glm::vec2 gap, float top);

}  // namespace tl
