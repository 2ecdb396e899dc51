#pragma once

#include "engine/interface.h"
#include "engine/ref.h"

namespace tl {

class Object;
class Scene;
class TutorialManager;

// The interface of the game screen, as the level controller is wired to it.
struct GameInterface {
  Ref<Object> canvas;
  // "Level 13 of 50", at the top.
  Ref<UiText> levelText;
  // Five rows (village, crops, lodge, fisher, mine), each with an "Icon" image and the
  // "Collected" and "Required" texts.
  Ref<Object> requirementsPanel;
  // Hidden until the level end shows it.
  Ref<Object> levelCompletePanel;
  // The level time on the level-complete panel.
  Ref<UiText> timerText;
  // The control on the level-complete panel that moves on to the next level.
  Ref<UiButton> nextButton;
};

// Makes the canvas "Canvas" at the root with the level text, the requirements panel, the
// tutorial panel of `tutorials` and the hidden level-complete panel, drawn in that order. Its
// `ScreenLayout` lays them out for portrait phones (label and requirements across the top) and
// for landscape screens (label and requirements left of the board, panels right of it).
GameInterface BuildInterface(Scene& scene, TutorialManager& tutorials);

// Lets a goal chip, or a part placed in one, grow with the text size: all the way on portrait
// screens; on landscape ones, where the chips stand in a column, across but less in height.
void GrowInChipColumn(Object& object);

}  // namespace tl
