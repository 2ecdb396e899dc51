/*
 * Lets a frame be drawn with multisampling and then resolves it onto the framebuffer the caller
 * names. Begin binds the multisampled framebuffer or the destination itself, the caller draws, and
 * End copies the result across. A samples_ of 0 means direct drawing in both, and a failed setup
 * switches to that for the rest of the object's life. After a change of size or destination, End
 * tests whether a direct resolve works, and viaPlainBuffer_ remembers a refusal for good.
 */
#include "render/render_target.h"

#include <algorithm>
#include <string>

namespace tl {
namespace {

constexpr int kWantedSamples = 4;

// Software rasterisers (llvmpipe and the like) pay for every sample in full: they draw without
// multisampling, which keeps the frame within budget on machines without a GPU.
bool IsSoftwareRenderer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  const std::string name(renderer);
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("swrast") != std::string::npos;
}

// Zero `samples` makes an ordinary buffer, which End uses for its detour.
GLuint MakeRenderbuffer(int samples, GLenum format, glm::ivec2 size) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  return buffer;
}

// Forgets earlier errors, so the next check sees only what follows.
void ClearErrors() {
  // GL can hold several errors and each call takes one; the limit ends the loop if errors keep
  // coming.
  for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) continue;
}

}  // namespace

MultisampleTarget::MultisampleTarget(bool multisample) {
  if (!multisample) return;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = IsSoftwareRenderer() ? 0 : std::min(kWantedSamples, static_cast<int>(most));
  // One sample gains nothing over drawing directly, so it counts as none.
  if (samples_ < 2) samples_ = 0;
}

MultisampleTarget::~MultisampleTarget() {
  Free();
  FreeResolve();
}

void MultisampleTarget::Free() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call harmless and tell Begin that the buffers must be made again.
  framebuffer_ = colour_ = depth_ = 0;
}

void MultisampleTarget::FreeResolve() {
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (resolveColour_) glDeleteRenderbuffers(1, &resolveColour_);
  resolveFramebuffer_ = resolveColour_ = 0;
}

void MultisampleTarget::Begin(glm::ivec2 size, GLuint destination) {
  if (destination != destination_) checkResolve_ = true;
  destination_ = destination;
  if (samples_ == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    return;
  }
  if (size != size_ || !framebuffer_) {
    Free();
    // The plain buffer has the old size too; End makes a new one if it is still needed.
    FreeResolve();
    size_ = size;
    colour_ = MakeRenderbuffer(samples_, GL_RGBA8, size);
    depth_ = MakeRenderbuffer(samples_, GL_DEPTH_COMPONENT24, size);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // No multisampling at this size: draw straight onto the destination from now on.
      Free();
      samples_ = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, destination_);
      return;
    }
    checkResolve_ = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::End() {
  if (samples_ == 0) return;
  const GLint w = size_.x, h = size_.y;
  // An older error left in place would be mistaken for a refused resolve. Asking for errors can
  // stall the driver, so it is done only while a check is due.
  if (checkResolve_) ClearErrors();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (!viaPlainBuffer_) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination_);
    // Both rectangles are equal because a multisample resolve cannot scale or shift.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A refused blit draws nothing, so the same frame goes on through the plain buffer below.
    if (checkResolve_ && glGetError() != GL_NO_ERROR) viaPlainBuffer_ = true;
  }
  if (viaPlainBuffer_) {
    if (!resolveFramebuffer_) {
      // The format matches colour_, as OpenGL ES requires for resolving samples.
      resolveColour_ = MakeRenderbuffer(0, GL_RGBA8, size_);
      glGenFramebuffers(1, &resolveFramebuffer_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
      glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                resolveColour_);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination_);
    // This copy reads single-sampled pixels, so the destination's format may differ.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  checkResolve_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, destination_);
}

}  // namespace tl
