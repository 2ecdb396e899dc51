#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/random.h"

namespace tl {

// The game's sound effects, synthesised; those with noise in them draw it from `random`.

// A soft wooden pop: an island lifted off the board.
std::shared_ptr<const AudioClip> MakePop(Random& random);
// Water drops; each `variant` (0 to 3) sounds different.
std::shared_ptr<const AudioClip> MakeWaterPlop(int variant, Random& random);
// A bright rising run: a workshop starts producing.
std::shared_ptr<const AudioClip> MakePowerUp();
// A gentle two-stroke chime: the last piece of a level placed.
std::shared_ptr<const AudioClip> MakeLastPlace();
// A short fizzing fuse, burnt out within a second.
std::shared_ptr<const AudioClip> MakeFuse(Random& random);
// A warm fanfare: a level won.
std::shared_ptr<const AudioClip> MakeLevelWin();
// Firework bangs, a family of three `variant`s: a deep boom, a crackling shower, a sizzle.
std::shared_ptr<const AudioClip> MakeFireworkBang(int variant, Random& random);

}  // namespace tl
