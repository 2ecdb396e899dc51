#include "platform/frame_step.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/scene.h"

namespace tl {

float AdvanceFrame(Scene& scene, glm::ivec2 framebufferSize, double elapsed, bool paused,
                   float maxFrameTime) {
  if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return 0.0f;
  float dt = std::clamp(static_cast<float>(elapsed), 0.0f, maxFrameTime);
  float gameTime = paused ? 0.0f : dt;
  scene.SetScreenSize(glm::vec2(framebufferSize));
  scene.Frame(gameTime);
  // Lets the sound device let go of finished sounds even when no source ran this frame.
  scene.audio().Tick(scene.frameCount(), gameTime);
  return gameTime;
}

}  // namespace tl
