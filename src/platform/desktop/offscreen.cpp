#include "platform/desktop/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/gl_driver.h"
#include "render/png_file.h"
#include "render/renderer.h"

namespace tl {
namespace {

// Matches whole names in the space-separated list, since a bare strstr would also accept a name
// that only begins a longer one. A null list holds nothing.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length) {
    bool startsWord = at == list || at[-1] == ' ';
    bool endsWord = at[length] == ' ' || at[length] == '\0';
    if (startsWord && endsWord) return true;
  }
  return false;
}

// eglGetError reports on the latest EGL call only, so callers build this text before Release,
// whose own calls would replace the code.
std::string ErrorText(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// How many offscreen contexts hold each initialised display. EGL hands the same display to
// everyone in the process who asks for it and does not count initialisations, so the display is
// terminated only when the last of them lets go.
std::map<EGLDisplay, int>& DisplayUsers() {
  // Never destroyed: a context may outlive the other statics at exit.
  static auto* users = new std::map<EGLDisplay, int>;
  return *users;
}

}  // namespace

struct OffscreenContext::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;

  // Undoes whatever was made so far. The last context to leave a display terminates it, which
  // ends the threads the driver started for it (a software rasteriser's workers).
  void Release() {
    if (display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    if (--DisplayUsers()[display] == 0) {
      DisplayUsers().erase(display);
      eglTerminate(display);
    }
    *this = Handles{};
  }

  // Makes a current GLES 3 context on `candidate`, with a 1x1 pbuffer when `withPbuffer`;
  // returns an empty string on success, else what failed.
  std::string Open(EGLDisplay candidate, bool withPbuffer) {
    if (candidate == EGL_NO_DISPLAY) return "no display";
    display = candidate;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
      std::string reason = ErrorText("eglInitialize");
      display = EGL_NO_DISPLAY;
      return reason;
    }
    ++DisplayUsers()[display];
    if (!withPbuffer &&
        !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
      Release();
      return "the display cannot make a context current without a surface";
    }
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE,
                                   EGL_OPENGL_ES3_BIT,
                                   EGL_SURFACE_TYPE,
                                   withPbuffer ? EGL_PBUFFER_BIT : 0,
                                   EGL_RED_SIZE,
                                   8,
                                   EGL_GREEN_SIZE,
                                   8,
                                   EGL_BLUE_SIZE,
                                   8,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configWanted, &config, 1, &found) || found < 1) {
      Release();
      return "the display offers no OpenGL ES 3 configuration";
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
      std::string reason = ErrorText("eglBindAPI");
      Release();
      return reason;
    }
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                    EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    if (context == EGL_NO_CONTEXT) {
      std::string reason = ErrorText("eglCreateContext");
      Release();
      return reason;
    }
    if (withPbuffer) {
      const EGLint surfaceWanted[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
      surface = eglCreatePbufferSurface(display, config, surfaceWanted);
      if (surface == EGL_NO_SURFACE) {
        std::string reason = ErrorText("eglCreatePbufferSurface");
        Release();
        return reason;
      }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
      std::string reason = ErrorText("eglMakeCurrent");
      Release();
      return reason;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
      Release();
      return std::string("the context is ") + (version ? version : "of an unknown version") +
             ", not OpenGL ES 3";
    }
    return {};
  }
};

OffscreenContext::OffscreenContext() : handles_(std::make_unique<Handles>()) {
  std::string surfaceless = "EGL has no surfaceless platform";
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    surfaceless = handles_->Open(
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), false);
  std::string kind = "surfaceless";
  if (!surfaceless.empty()) {
    std::string pbuffer = handles_->Open(eglGetDisplay(EGL_DEFAULT_DISPLAY), true);
    if (!pbuffer.empty())
      throw std::runtime_error(
          "No OpenGL ES 3.0 context could be made without a window (surfaceless EGL: " +
          surfaceless + "; default EGL display with a pbuffer: " + pbuffer + ").");
    kind = "pbuffer";
  }
  KeepGlDriversLoaded();
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  description_ = kind + ", " + (renderer ? renderer : "unknown renderer");
}

OffscreenContext::~OffscreenContext() {
  handles_->Release();
  eglReleaseThread();
}

void OffscreenContext::MakeCurrent() {
  if (eglGetCurrentContext() == handles_->context) return;
  eglBindAPI(EGL_OPENGL_ES_API);
  if (!eglMakeCurrent(handles_->display, handles_->surface, handles_->surface, handles_->context))
    throw std::runtime_error("The offscreen OpenGL ES context could not be made current.");
}

// The initialiser list makes the context first, because the renderer and the limit queries below
// need it current.
OffscreenRenderer::OffscreenRenderer() : context_(std::make_unique<OffscreenContext>()) {
  renderer_ = std::make_unique<Renderer>();
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // A frame must fit both limits: with renderbuffers up to 16384 and a viewport of 8192x8192, a
  // side may have 8192 pixels.
  maxSize_ = std::min({static_cast<int>(renderbuffer), static_cast<int>(viewport[0]),
                       static_cast<int>(viewport[1])});
}

// GL names belong to a context, so this one must be current before they are deleted. The context
// itself goes afterwards, with the members.
OffscreenRenderer::~OffscreenRenderer() {
  context_->MakeCurrent();
  renderer_.reset();
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void OffscreenRenderer::Resize(glm::ivec2 size) {
  if (size == size_ && framebuffer_) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  // Depth too, for when the renderer draws here directly without multisampling.
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  size_ = size;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Draw lets no zero size through, so the next frame cannot match this one and builds the
    // buffers again instead of reusing incomplete ones.
    size_ = glm::ivec2(0);
    throw std::runtime_error("The offscreen framebuffer of " + std::to_string(size.x) + "x" +
                             std::to_string(size.y) + " pixels could not be made.");
  }
}

void OffscreenRenderer::Draw(Scene& scene, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x > maxSize_ || size.y > maxSize_)
    throw std::runtime_error(
        "A picture of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
        " pixels cannot be drawn; each side must be 1 to " + std::to_string(maxSize_) + ".");
  context_->MakeCurrent();
  Resize(size);
  // Resize returns early for an unchanged size without binding anything, so the framebuffer is
  // bound here in either case.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  renderer_->Render(scene, size);
  glFinish();
}

Image OffscreenRenderer::RenderToImage(Scene& scene, glm::ivec2 size) {
  Draw(scene, size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  Image image(size.x, size.y);
  // Four-byte pixels already fill rows to a multiple of 4, so no padding is added: 3 pixels take
  // 12 bytes, where an alignment of 8 would make them 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> swap(row);
  // Of 5 rows, 0 swaps with 4 and 1 with 3, while the middle row stays.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* top = image.pixels.data() + y * row;
    uint8_t* bottom = image.pixels.data() + (size.y - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

bool OffscreenRenderer::RenderToPng(Scene& scene, glm::ivec2 size, const std::string& path,
                                    std::string* error) {
  Image image;
  try {
    // A drawing failure is caught before any file is written; a failed write is reported by
    // WritePng through the same `error`.
    image = RenderToImage(scene, size);
  } catch (const std::exception& failure) {
    if (error) *error = failure.what();
    return false;
  }
  return WritePng(image, path, error);
}

// The renderer is built inside the try because its constructor throws without a context. Each call
// makes a new context, so several frames are cheaper through one OffscreenRenderer.
bool RenderToPng(Scene& scene, glm::ivec2 size, const std::string& path, std::string* error) {
  try {
    OffscreenRenderer offscreen;
    return offscreen.RenderToPng(scene, size, path, error);
  } catch (const std::exception& failure) {
    if (error) *error = failure.what();
    return false;
  }
}

}  // namespace tl
