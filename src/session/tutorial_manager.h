#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/display.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace tl {

// Holds the level table of the game screen and the tutorial panel that introduces new ideas.
class TutorialManager : public ComponentOf<TutorialManager> {
 public:
  // The tutorial panel; hidden except while a tutorial is open.
  Ref<Object> panel;
  // The panel's sentence.
  Ref<UiText> tutorialText;
  // The panel's picture.
  Ref<UiImage> tutorialImage;
  // The tutorial pictures, by picture number.
  std::vector<Sprite> tutorialSprites;

  // Entry n: the 73 cell codes of level index n, element i for board position i.
  std::vector<std::vector<std::string>> levelHexes;
  // Entry n: the five requirement amounts of level index n (village, crops, lodge, fisher, mine).
  std::vector<std::vector<int32_t>> levelRequirements;

  // Replaces both table lists with new ones holding every level in index order.
  void LoadAllLevels();
  // Hides the panel, then opens the tutorial of level index `lvlNumber` if that level has one.
  void CheckTutorial(int lvlNumber);
  // Hides the panel.
  void CloseTutorial();
  // The player closed the open tutorial (its button, Escape): hides it and tells the level
  // controller, so the level keeps it closed when resumed.
  void DismissTutorial();
  // Starts the screen with the panel closed.
  void OnStart() override;
};

}  // namespace tl
