#pragma once

#include <memory>
#include <vector>

#include "engine/audio.h"

namespace tl {

class Object;
class Scene;

// The game's procedural clips.
struct SoundClips {
  std::shared_ptr<const AudioClip> pop;
  std::vector<std::shared_ptr<const AudioClip>> waterPlops;
  std::shared_ptr<const AudioClip> powerUp;
  std::shared_ptr<const AudioClip> lastPlace;
  std::shared_ptr<const AudioClip> fuse;
  std::shared_ptr<const AudioClip> levelWin;
  // The "no" of a pressed locked island.
  std::shared_ptr<const AudioClip> refusal;
  // Calm looping background music.
  std::shared_ptr<const AudioClip> music;
  // Looping ambience: birds, and the sea lapping.
  std::shared_ptr<const AudioClip> nature;
  std::shared_ptr<const AudioClip> water;
  // Firework bangs, one per firework template.
  std::vector<std::shared_ptr<const AudioClip>> bursts;
};

// Synthesises every clip anew.
SoundClips SynthesiseSoundClips();
// The clips of `SynthesiseSoundClips`, made once per process on first use and shared by every
// game screen after.
const SoundClips& GameSoundClips();

// Makes the object "Sound Manager" at the root: a `SoundManager` with its own source and the
// dedicated music, ambience and effect sources as children. When a sound manager already lives in
// the scene (the screen was reloaded), the new object removes itself at once and is returned
// removed, without sources.
Object& BuildSoundManager(Scene& scene);

}  // namespace tl
