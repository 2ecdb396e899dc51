#pragma once

#include "engine/component.h"
#include "session/level_session.h"

namespace tl {

class DiagnosticLog;
class Preferences;
class Scene;

// The level the game screen plays, carried over a reload in memory: its object survives the
// reload, the level start takes its level from it, and whatever changes the level to play (a
// level chosen, another level played, a level won) hands the new one over before the screen is
// built again. The saved progress is written for a resume after a quit only.
class LevelHandOff : public ComponentOf<LevelHandOff> {
 public:
  // Marks the object to survive reloads.
  void OnCreate() override;

  // The level the next screen plays; the one the screen plays until another is handed over.
  PlayedLevel level;
};

// Makes `level` the one the next game screen of `scene` plays, on the screen's hand-off (made
// the first time).
void HandOverLevel(Scene& scene, PlayedLevel level);

// Makes `other` the level the next game screen of `scene` plays in place of the stored levels,
// keeping the stored level that comes back after it.
void HandOverOther(Scene& scene, rules::Level other);

// The level handed over on `scene`, or the first stored level when nothing was.
PlayedLevel HandedLevel(const Scene& scene);

// The level the saved progress resumes after a quit: the other level in progress if one is
// saved, else the saved level index (0, with a warning to `log`, when it names no level).
PlayedLevel ResumedLevel(const Preferences& preferences, DiagnosticLog& log);

// The level played after `won` is won, as its win saves it: the next stored level after a stored
// level or a given board (the first after the last), the same stored level after any other.
PlayedLevel LevelAfterWin(const PlayedLevel& won);

}  // namespace tl
