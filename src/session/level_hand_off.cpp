#include "session/level_hand_off.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

void LevelHandOff::OnCreate() {
  object().KeepOnReload();
}

void HandOverLevel(Scene& scene, PlayedLevel level) {
  LevelHandOff* handOff = scene.FindSingle<LevelHandOff>();
  if (!handOff) handOff = &scene.Create("LevelHandOff").Add<LevelHandOff>();
  handOff->level = std::move(level);
}

void HandOverOther(Scene& scene, rules::Level other) {
  PlayedLevel next = HandedLevel(scene);
  next.custom.reset();
  next.other = std::move(other);
  HandOverLevel(scene, std::move(next));
}

PlayedLevel HandedLevel(const Scene& scene) {
  const LevelHandOff* handOff = scene.FindSingle<LevelHandOff>();
  return handOff ? handOff->level : PlayedLevel{};
}

PlayedLevel ResumedLevel(const Preferences& preferences, DiagnosticLog& log) {
  PlayedLevel level;
  level.levelNb = StoredLevelNb(preferences, log);
  if (std::optional<OtherLevel> saved = ReadOtherLevel(preferences))
    level.other = std::move(saved->level);
  return level;
}

PlayedLevel LevelAfterWin(const PlayedLevel& won) {
  PlayedLevel next;
  next.levelNb = won.levelNb;
  if (!won.other) next.levelNb = won.levelNb == kLevelCount - 1 ? 0 : won.levelNb + 1;
  return next;
}

}  // namespace tl
