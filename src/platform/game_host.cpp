/*
 * Turns a bare scene into the running game and passes key presses on to the menu code.
 * Preferences, analytics and the random seed are all in place before the screen is built, so the
 * builder runs against the final setup.
 */
#include "platform/game_host.h"

#include <memory>

#include "content/game_screen.h"
#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/saved_progress.h"

namespace tl {

void StartGame(Scene& scene, const GameHostSetup& setup) {
  scene.log().SetWarningSink(setup.warn);
  std::unique_ptr<Preferences> preferences;
  if (setup.dataFolder.empty()) {
    preferences = std::make_unique<Preferences>();
  } else {
    preferences = OpenSavedProgress(setup.dataFolder, setup.warn);
    if (setup.clearStaleTemporaries) preferences->RemoveStaleTemporaries();
    if (setup.onSaved) preferences->OnSaved(setup.onSaved);
  }
  preferences->HoldSaves(setup.holdSaves);
  // Comes after the hold, so with `holdSaves` the chosen level is not written ahead of the
  // caller's release.
  if (setup.level) preferences->SetInt(kLevelNbKey, *setup.level);
  scene.SetPreferences(std::move(preferences));
  // Without a data folder the file has nowhere to go, so events stay in memory.
  if (setup.analyticsFile && !setup.dataFolder.empty()) {
    scene.SetAnalytics(
        std::make_unique<JsonLinesAnalytics>(setup.dataFolder / kAnalyticsFileName, setup.warn));
  } else {
    scene.SetAnalytics(std::make_unique<MemoryAnalytics>());
  }
  if (setup.seed) scene.random().Seed(*setup.seed);
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
}

bool PressGameKey(Scene& scene, GameKey key) {
  switch (key) {
    case GameKey::Escape:
      return EscapePressed(scene);
    case GameKey::Undo:
    case GameKey::Redo:
      UndoShortcut(scene, key == GameKey::Redo);
      return true;
  }
  return false;
}

}  // namespace tl
