#include "session/tutorial_manager.h"

#include <array>
#include <string_view>

#include "engine/scene.h"
#include "engine/translation.h"
#include "session/level_table.h"
#include "session/main_activity.h"

namespace tl {
namespace {

// One level that introduces a new idea: its picture number and sentence.
struct Tutorial {
  // A level index counted from 0 and compared exactly, so gaps are fine: indices 3 and 4 have no
  // tutorial.
  int level;
  size_t picture;
  std::string_view text;
};

constexpr std::array<Tutorial, 10> kTutorials{{
    {0, 0,
     MarkTr("Gather the required resources to your city. Place a path to connect the mill to your "
            "city.")},
    {1, 1, MarkTr("Crops grow next to rivers. Place rivers next to the mill to grow more crops.")},
    {2, 2,
     MarkTr(
         "Rivers need to be connected to mountains. Connect them to your mills and place paths to "
         "your city.")},
    {5, 3, MarkTr("Lumber camps require wood. Trees grow next to rivers or other trees.")},
    {6, 4, MarkTr("Some islands are locked and cannot be moved. You can move any other island.")},
    {8, 5, MarkTr("You cannot move islands on sea rocks. Find a way to build around them.")},
    {11, 6,
     MarkTr(
         "Mines need to be next to mountains to collect rock. Mountains can be placed anywhere.")},
    {13, 7,
     MarkTr("Workshops also count as paths: line up the mine and the mill to connect them to your "
            "city.")},
    {16, 8,
     MarkTr("Fishing lodges gather fish from lakes, formed from three adjacent river islands.")},
    {19, 9, MarkTr("Villages are created next to any path, including workshops.")},
}};

// The result points into the constant table and stays valid for the whole run; null means the
// level has no tutorial.
const Tutorial* FindTutorial(int level) {
  for (const Tutorial& tutorial : kTutorials)
    if (tutorial.level == level) return &tutorial;
  return nullptr;
}

}  // namespace

void TutorialManager::LoadAllLevels() {
  std::vector<std::vector<std::string>> hexes;
  std::vector<std::vector<int32_t>> requirements;
  for (const LevelData& level : LevelTable()) {
    hexes.emplace_back(level.cells.begin(), level.cells.end());
    requirements.emplace_back(level.requirements.begin(), level.requirements.end());
  }
  levelHexes = std::move(hexes);
  levelRequirements = std::move(requirements);
}

void TutorialManager::CheckTutorial(int lvlNumber) {
  CloseTutorial();
  const Tutorial* tutorial = FindTutorial(lvlNumber);
  if (!tutorial) return;
  // A picture list shorter than configured leaves the old picture rather than reading past it.
  if (tutorialImage && tutorial->picture < tutorialSprites.size())
    tutorialImage->sprite = tutorialSprites[tutorial->picture];
  if (tutorialText) tutorialText->text = Tr(tutorial->text);
  if (panel) panel->Show();
}

void TutorialManager::CloseTutorial() {
  if (panel) panel->Hide();
}

void TutorialManager::DismissTutorial() {
  // Read before `CloseTutorial` hides the panel and the answer is lost. With nothing open, the
  // call ends without `TutorialDismissed`.
  const bool wasOpen = panel && panel->Shown();
  CloseTutorial();
  if (!wasOpen) return;
  if (MainActivity* level = scene().FindSingle<MainActivity>()) level->TutorialDismissed();
}

void TutorialManager::OnStart() {
  CloseTutorial();
}

}  // namespace tl
