#include "app/play_session.h"

#include <stdexcept>

#include "app/arguments.h"
#include "content/game_screen.h"
#include "engine/analytics.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "session/main_activity.h"

namespace tl {

PlaySession::PlaySession(int levelNb) : scene_(std::make_unique<Scene>()) {
  auto preferences = std::make_unique<Preferences>();
  preferences->SetInt(kLevelNbKey, levelNb);
  scene_->SetPreferences(std::move(preferences));
  auto analytics = std::make_unique<MemoryAnalytics>();
  analytics_ = analytics.get();
  scene_->SetAnalytics(std::move(analytics));
  scene_->SetBuilder(BuildGameScreen);
  scene_->Build();
  scene_->Frame(DragTiming{}.frame);
  screen_ = std::make_unique<PlayScreen>(*scene_);
}

PlaySession::~PlaySession() = default;

MainActivity& PlaySession::level() const {
  MainActivity* level = screen_->level.get();
  if (!level) throw std::runtime_error("the game screen has no level controller");
  return *level;
}

bool PlaySession::LevelEnded() const {
  return level().LevelEnding();
}

void PlaySession::Play(const std::vector<Move>& moves, const DragTiming& timing) {
  for (size_t i = 0; i < moves.size() && !LevelEnded(); ++i) {
    if (std::optional<std::string> why = PlayMove(*screen_, moves[i], timing))
      throw UsageError(MoveLabel(i + 1, moves[i]) + ": " + *why);
    ++movesMade_;
  }
}

void PlaySession::FinishLevelEnd(float limit, float frame) {
  if (!LevelEnded()) return;
  for (float waited = 0.0f; waited < limit; waited += frame) {
    const Object* panel = level().levelCompletePanel.get();
    if (!panel || panel->Shown()) return;
    scene_->Frame(frame);
  }
}

}  // namespace tl
