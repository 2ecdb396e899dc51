#include "app/play_session.h"

#include <stdexcept>

#include "app/arguments.h"
#include "app/message_line.h"
#include "content/game_start.h"
#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/game_menus.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/move_text.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"

namespace tl {

PlaySession::PlaySession(int levelNb, const std::optional<std::filesystem::path>& dataDir,
                         std::ostream* warnings)
    : PlaySession(StoredLevel(levelNb), dataDir, warnings) {}

PlaySession::PlaySession(const LevelChoice& choice,
                         const std::optional<std::filesystem::path>& dataDir,
                         std::ostream* warnings)
    : PlaySession(choice.index ? StoredLevel(*choice.index) : choice.level, dataDir, warnings) {}

PlaySession::PlaySession(std::optional<rules::Level> level,
                         const std::optional<std::filesystem::path>& dataDir,
                         std::ostream* warnings)
    : scene_(std::make_unique<Scene>()) {
  GameStart start;
  // Warnings about the saved data (moves that no longer replay) are the player's to see.
  start.warn = WarningLines(warnings);
  start.dataFolder = dataDir.value_or(std::filesystem::path());
  // Nothing reaches the folder before `SaveProgress`: a script that fails part way writes nothing.
  start.holdSaves = true;
  start.level = std::move(level);
  StartGame(*scene_, start);
  analytics_ = dynamic_cast<MemoryAnalytics*>(&scene_->analytics());
  scene_->Frame(DragTiming{}.frame);
  screen_ = std::make_unique<PlayScreen>(*scene_);
}

// Defined here because the header only declares Scene, and deleting it through the unique_ptr
// needs the complete type.
PlaySession::~PlaySession() = default;

std::unique_ptr<PlaySession> PlaySession::Resuming(const std::filesystem::path& dataDir,
                                                   std::ostream* warnings) {
  return std::unique_ptr<PlaySession>(new PlaySession(std::nullopt, dataDir, warnings));
}

MainActivity& PlaySession::level() const {
  MainActivity* level = screen_->level.get();
  if (!level) throw std::runtime_error("the game screen has no level controller");
  return *level;
}

SettingsStore& PlaySession::settings() const {
  SettingsStore* store = scene_->FindSingle<SettingsStore>();
  if (!store) throw std::runtime_error("the game screen has no settings store");
  return *store;
}

bool PlaySession::LevelEnded() const {
  return level().LevelEnding();
}

void PlaySession::Play(const std::vector<rules::Move>& moves, const DragTiming& timing) {
  // The end is tested before each move, so the move that ends the level is still counted and the
  // rest are left out.
  for (size_t i = 0; i < moves.size() && !LevelEnded(); ++i) {
    const rules::Move& move = moves[i];
    if (move.action == rules::MoveAction::Drag) {
      // Moves are labelled from 1, so a failure at index 0 is reported as move 1. The failed move
      // is not counted.
      if (std::optional<std::string> why = PlayMove(*screen_, move, timing))
        throw UsageError(MoveLabel(i + 1, rules::MoveText(move)) + ": " + *why);
    } else {
      MainActivity& controller = level();
      if (move.action == rules::MoveAction::Undo) controller.Undo();
      if (move.action == rules::MoveAction::Redo) controller.Redo();
      if (move.action == rules::MoveAction::Restart) controller.Restart();
      // PlayMove runs the settle time after a drag itself; these actions need it run here.
      RunFor(*scene_, timing.settle, timing.settleFrame);
    }
    // Undo, redo and restart count as moves too, even when they change nothing: "path>37;undo"
    // makes two.
    ++movesMade_;
  }
}

bool PlaySession::SaveProgress() {
  Preferences& preferences = scene_->preferences();
  // The hold from the constructor must go before Save is called. It is not set again afterwards.
  preferences.HoldSaves(false);
  return preferences.Save();
}

void PlaySession::FinishLevelEnd(float limit, float frame) {
  if (!LevelEnded()) return;
  for (float waited = 0.0f; waited < limit; waited += frame) {
    const Object* panel = level().levelCompletePanel.get();
    if (!panel || panel->Shown()) return;
    const GameMenus* menus = scene_->FindSingle<GameMenus>();
    if (menus && (menus->Open() == MenuScreen::Finished || menus->Open() == MenuScreen::DailyWon))
      return;
    scene_->Frame(frame);
  }
}

}  // namespace tl
