#pragma once

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace tl {

// The multisampled colour and depth buffers a frame is drawn into, resolved onto the caller's
// framebuffer at the end. Without multisampling support the frame is drawn straight onto it.
class MultisampleTarget {
 public:
  // Without `multisample` every frame is drawn straight onto the destination.
  explicit MultisampleTarget(bool multisample = true);
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the buffers for drawing a frame of `size` pixels, remaking them when the size changed;
  // `destination` is the framebuffer the frame ends up in.
  void Begin(glm::ivec2 size, GLuint destination);
  // Resolves the frame onto the destination and leaves the destination bound.
  void End();
  int samples() const { return samples_; }

 private:
  void Free();
  void FreeResolve();

  int samples_ = 0;
  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  GLuint destination_ = 0;
  // Some destinations (a window whose format differs) refuse a multisample resolve; the frame
  // then goes through a plain buffer of the same format first.
  bool checkResolve_ = true;
  bool viaPlainBuffer_ = false;
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColour_ = 0;
};

}  // namespace tl
