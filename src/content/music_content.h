#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/random.h"

namespace tl {

// The calm background music: a pentatonic melody over soft pads, 24 seconds that loop without a
// seam.
std::shared_ptr<const AudioClip> MakeMusic();
// Looping ambience: birdsong now and then, and the sea lapping (its noise drawn from `random`).
std::shared_ptr<const AudioClip> MakeNature();
std::shared_ptr<const AudioClip> MakeWater(Random& random);

}  // namespace tl
