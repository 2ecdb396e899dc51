#pragma once

#include <glm/glm.hpp>

namespace tl {

class Scene;

// One frame of the game as every platform runs it: `elapsed` seconds since the last frame,
// clamped to `maxFrameTime`, become game time unless `paused`; the scene is laid out for a screen
// of `framebufferSize` pixels, advanced and its sound ticked. Drawing it is the platform's next
// step, when its frame pacer asks for it. Does nothing for an empty framebuffer. Returns the game
// time the scene was given.
float AdvanceFrame(Scene& scene, glm::ivec2 framebufferSize, double elapsed, bool paused,
                   float maxFrameTime);

}  // namespace tl
