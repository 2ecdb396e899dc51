/*
 * Builds the game's sound clips in code and wires them to the audio sources that play them. The
 * first request for the clips synthesises the whole set, and later scenes share it. The scene
 * builder gives the pop and plop clips to the manager itself, while the music, ambience and longer
 * effects each get a child source that the manager holds by handle.
 */
#include "content/sound_content.h"

#include <string>

#include "content/effect_clips.h"
#include "content/feedback_content.h"
#include "content/music_content.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "presentation/sound_manager.h"

namespace tl {
namespace {

// A child source of the sound manager playing `clip`.
Ref<AudioSource> MakeSource(Scene& scene, Object& manager, std::string name,
                            std::shared_ptr<const AudioClip> clip, float volume,
                            bool ambience = false) {
  Object& holder = scene.Create(std::move(name), &manager);
  auto& source = holder.Add<AudioSource>();
  source.clip = std::move(clip);
  source.volume = volume;
  // One flag drives both settings: ambience loops and starts by itself, while an effect stays
  // silent until something calls `Play` on its source.
  source.loop = ambience;
  source.playOnStart = ambience;
  return Ref<AudioSource>(&source);
}

}  // namespace

SoundClips SynthesiseSoundClips() {
  // The clips' own noise: fixed, and apart from the game's random numbers.
  Random noise(20240611);
  SoundClips clips;
  clips.pop = MakePop(noise);
  for (int variant = 0; variant < 4; ++variant)
    clips.waterPlops.push_back(MakeWaterPlop(variant, noise));
  clips.powerUp = MakePowerUp();
  clips.lastPlace = MakeLastPlace();
  clips.fuse = MakeFuse(noise);
  clips.levelWin = MakeLevelWin();
  clips.refusal = MakeRefusal();
  clips.music = MakeMusic();
  clips.nature = MakeNature();
  clips.water = MakeWater(noise);
  for (int variant = 0; variant < 3; ++variant)
    clips.bursts.push_back(MakeFireworkBang(variant, noise));
  return clips;
}

const SoundClips& GameSoundClips() {
  // A function-local static is initialised on the first call only, so a reloaded screen skips the
  // synthesis and the returned reference stays valid between screens.
  static const SoundClips clips = SynthesiseSoundClips();
  return clips;
}

Object& BuildSoundManager(Scene& scene) {
  Object& object = scene.Create("Sound Manager");
  auto& manager = object.Add<SoundManager>();
  // Adding the manager can remove its own object, so this test must follow `Add` and precede the
  // sources; otherwise a second set of looping music and ambience would be created under a removed
  // object.
  if (object.IsRemoved()) return object;  // the manager of an earlier screen plays on

  const SoundClips& clips = GameSoundClips();
  object.Add<AudioSource>().volume = 0.8f;
  manager.islandPop = clips.pop;
  manager.waterPlops = clips.waterPlops;
  manager.musicSource = MakeSource(scene, object, "Music", clips.music, 0.35f, true);
  manager.natureSource = MakeSource(scene, object, "Nature", clips.nature, 0.12f, true);
  manager.waterSource = MakeSource(scene, object, "Water", clips.water, 0.15f, true);
  manager.powerUpSource = MakeSource(scene, object, "Power Up", clips.powerUp, 0.7f);
  manager.lastPlaceSource = MakeSource(scene, object, "Last Place", clips.lastPlace, 0.65f);
  manager.levelWinSource = MakeSource(scene, object, "Level Win", clips.levelWin, 0.8f);
  manager.fuseSource = MakeSource(scene, object, "Fuse", clips.fuse, 0.75f);
  manager.refusalSource = MakeSource(scene, object, "Refusal", clips.refusal, 0.7f);
  return object;
}

}  // namespace tl
