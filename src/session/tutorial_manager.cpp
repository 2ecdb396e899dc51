#include "session/tutorial_manager.h"

#include "session/level_table.h"

namespace tl {

void TutorialManager::LoadAllLevels() {
  std::vector<std::vector<std::string>> hexes;
  std::vector<std::vector<std::string>> requirements;
  for (const LevelData& level : LevelTable()) {
    hexes.emplace_back(level.cells.begin(), level.cells.end());
    requirements.emplace_back(level.requirements.begin(), level.requirements.end());
  }
  levelHexes = std::move(hexes);
  levelRequirements = std::move(requirements);
}

}  // namespace tl
