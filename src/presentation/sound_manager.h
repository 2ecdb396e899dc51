#pragma once

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace tl {

// Plays the game's sound effects on its configured sources and starts the music at a random
// point. The first one made lives for the whole run; a later game screen's one removes itself.
class SoundManager : public ComponentOf<SoundManager> {
 public:
  // The clip of `Pop`.
  std::shared_ptr<const AudioClip> islandPop;
  // `WaterPlop` plays one of these at random; holds at least one clip.
  std::vector<std::shared_ptr<const AudioClip>> waterPlops;

 private:
  // The source on the manager's own object, found by the start handler; plays pops and plops.
  Ref<AudioSource> audioSource;

 public:
  // Background music, started at a random point.
  Ref<AudioSource> musicSource;
  // Ambience sources: configured, no operation uses them.
  Ref<AudioSource> natureSource;
  Ref<AudioSource> waterSource;
  // The dedicated sources of `PowerUp`, `LastPlace`, `LevelWin` and `Fuse`.
  Ref<AudioSource> powerUpSource;
  Ref<AudioSource> lastPlaceSource;
  Ref<AudioSource> levelWinSource;
  Ref<AudioSource> fuseSource;
  // The dedicated source of `Refuse`.
  Ref<AudioSource> refusalSource;

  // Keeps this manager across reloads, or removes its object at once when another living
  // manager is already in the scene (a reloaded screen brought a second one).
  void OnCreate() override;
  // Finds the own source and moves the music to a random time in [0, 1000] seconds.
  void OnStart() override;

  // The pick-up sound: the own source at pitch 1 with `islandPop`.
  void Pop();
  // The drop sound: starts `WaterPlopRoutine`.
  void WaterPlop();
  // Sets a random pitch now and plays a random plop 0.15 seconds later on the own source.
  Routine WaterPlopRoutine();
  // The start-producing sound, at a random pitch in [0.7, 1.0].
  void PowerUp();
  // Level-end sounds, each on its own source.
  void LastPlace();
  void Fuse();
  void LevelWin();
  // The "no" of a pressed locked island, on its own source.
  void Refuse();

 private:
  // A living sound manager of this scene other than this one, or null.
  SoundManager* OtherInstance() const;
};

}  // namespace tl
