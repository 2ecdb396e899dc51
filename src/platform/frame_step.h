#pragma once

#include <glm/glm.hpp>

namespace tl {

class Scene;
class Renderer;

// One frame of the game as every platform runs it: `elapsed` seconds since the last frame,
// clamped to `maxFrameTime`, become game time unless `paused`; the scene is laid out for a screen
// of `framebufferSize` pixels, advanced, its sound ticked, and drawn onto the bound framebuffer.
// Draws nothing for an empty framebuffer. Returns the game time the scene was given.
float StepFrame(Scene& scene, Renderer& renderer, glm::ivec2 framebufferSize, double elapsed,
                bool paused, float maxFrameTime);

}  // namespace tl
