#include "platform/desktop/window_game.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "engine/text_field.h"
#include "engine/utf8.h"
#include "platform/desktop/gl_driver.h"
#include "platform/desktop/window_fit.h"
#include "platform/desktop/window_sharing.h"
#include "platform/frame_step.h"
#include "platform/openal_audio.h"
#include "render/renderer.h"

namespace tl {
namespace {

// The window's size before fitting it to the monitor: a portrait phone screen, in logical units.
constexpr glm::ivec2 kLogicalSize{540, 960};
// The longest wait for an event while paused: a paused game draws only when its window asks,
// and otherwise once in a while.
constexpr double kPausedWait = 0.25;
constexpr double kPausedRedraw = 2.0;

// The window library's last error as one line.
std::string LastWindowError() {
  const char* description = nullptr;
  glfwGetError(&description);
  std::string text = description ? description : "unknown error";
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// A hidden, resizable window with an OpenGL ES 3.0 context made through EGL, or through the
// system's own context interface when EGL is not there; null when neither works.
GLFWwindow* CreateContextWindow(const std::string& title) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  // High-density screens: a window as large as the monitor's scale asks, a framebuffer at full
  // resolution.
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
  for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    GLFWwindow* window =
        glfwCreateWindow(kLogicalSize.x, kLogicalSize.y, title.c_str(), nullptr, nullptr);
    if (window) {
      glfwGetError(nullptr);  // a failed first attempt is no longer news
      return window;
    }
  }
  return nullptr;
}

WorkArea WorkAreaOf(GLFWmonitor* monitor) {
  WorkArea area;
  if (monitor)
    glfwGetMonitorWorkarea(monitor, &area.origin.x, &area.origin.y, &area.size.x, &area.size.y);
  return area;
}

// The monitor holding the window's centre, else the primary one.
GLFWmonitor* MonitorUnder(GLFWwindow* window) {
  glm::ivec2 position, size;
  glfwGetWindowPos(window, &position.x, &position.y);
  glfwGetWindowSize(window, &size.x, &size.y);
  glm::ivec2 centre = position + size / 2;
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
    if (!mode) continue;
    glm::ivec2 origin;
    glfwGetMonitorPos(monitors[i], &origin.x, &origin.y);
    if (centre.x >= origin.x && centre.y >= origin.y && centre.x < origin.x + mode->width &&
        centre.y < origin.y + mode->height)
      return monitors[i];
  }
  return glfwGetPrimaryMonitor();
}

// The game key of an arrow key.
std::optional<GameKey> ArrowKey(int key) {
  switch (key) {
    case GLFW_KEY_UP:
      return GameKey::Up;
    case GLFW_KEY_DOWN:
      return GameKey::Down;
    case GLFW_KEY_LEFT:
      return GameKey::Left;
    case GLFW_KEY_RIGHT:
      return GameKey::Right;
    default:
      return std::nullopt;
  }
}

// The game key of a key that plays the board or presses a control, other than the arrows.
std::optional<GameKey> PlayKey(int key) {
  switch (key) {
    case GLFW_KEY_SPACE:
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return GameKey::Choose;
    case GLFW_KEY_1:
    case GLFW_KEY_KP_1:
      return GameKey::Forest;
    case GLFW_KEY_2:
    case GLFW_KEY_KP_2:
      return GameKey::Path;
    case GLFW_KEY_3:
    case GLFW_KEY_KP_3:
      return GameKey::River;
    case GLFW_KEY_4:
    case GLFW_KEY_KP_4:
      return GameKey::Village;
    case GLFW_KEY_DELETE:
    case GLFW_KEY_BACKSPACE:
      return GameKey::SendBack;
    case GLFW_KEY_H:
      return GameKey::Hint;
    default:
      return std::nullopt;
  }
}

GameWindow& WindowOf(GLFWwindow* window) {
  return *static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Scene& scene, WindowOptions options,
                                             std::ostream& err) {
  if (!glfwInit()) {
    err << "tidelands: cannot open a window: " << LastWindowError() << "\n";
    return nullptr;
  }
  GLFWwindow* window = CreateContextWindow(options.title);
  if (!window) {
    err << "tidelands: cannot open a window with OpenGL ES 3.0: " << LastWindowError() << "\n";
    glfwTerminate();
    return nullptr;
  }
  KeepGlDriversLoaded();
  std::unique_ptr<GameWindow> game(new GameWindow(scene, std::move(options), window));
  try {
    game->renderer_ = std::make_unique<Renderer>();
  } catch (const std::runtime_error& error) {
    std::string reason = error.what();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    err << "tidelands: cannot draw in the window: " << reason << "\n";
    return nullptr;
  }
  return game;
}

GameWindow::GameWindow(Scene& scene, WindowOptions options, GLFWwindow* window)
    : scene_(scene), options_(std::move(options)), window_(window), pointer_(scene) {
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(1);  // the display's refresh caps the frame rate

  WorkArea area = WorkAreaOf(glfwGetPrimaryMonitor());
  glm::ivec2 size;
  glfwGetWindowSize(window_, &size.x, &size.y);
  size = FitWindowSize(options_.size.value_or(size), area);
  glfwSetWindowSize(window_, size.x, size.y);
  openedSize_ = size;
  glm::ivec2 position = CentreWindow(size, area);
  glfwSetWindowPos(window_, position.x, position.y);

  InstallCallbacks();
  scene_.SetSharing(std::make_unique<WindowSharing>(window_));
  glfwShowWindow(window_);
  focused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
  iconified_ = glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_TRUE;
  UpdateAudioHold();
  if (options_.fullscreen) ToggleFullscreen();
  lastTime_ = glfwGetTime();
}

GameWindow::~GameWindow() {
  glfwMakeContextCurrent(window_);
  renderer_.reset();  // its GL objects go while their context is current
  if (audioHeld_) scene_.audio().ResumeAll();
  scene_.SetSharing(nullptr);  // the clipboard goes with the window
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void GameWindow::InstallCallbacks() {
  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, [](GLFWwindow* window, int key, int, int action, int mods) {
    WindowOf(window).OnKey(key, action, mods);
  });
  glfwSetCharCallback(window_, [](GLFWwindow* window, unsigned int codepoint) {
    WindowOf(window).OnCharacter(codepoint);
  });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* window, int button, int action, int) {
    glm::dvec2 point;
    glfwGetCursorPos(window, &point.x, &point.y);
    WindowOf(window).OnMouseButton(button, action, point);
  });
  glfwSetCursorPosCallback(window_, [](GLFWwindow* window, double x, double y) {
    WindowOf(window).OnCursorPos({x, y});
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* window, int focused) {
    WindowOf(window).OnFocus(focused == GLFW_TRUE);
  });
  glfwSetWindowIconifyCallback(window_, [](GLFWwindow* window, int iconified) {
    WindowOf(window).OnIconify(iconified == GLFW_TRUE);
  });
  glfwSetWindowRefreshCallback(window_, [](GLFWwindow* window) { WindowOf(window).OnRefresh(); });
}

bool GameWindow::Step() {
  // A frame the pacer finds nothing new in is stepped but not drawn; the step goes on to the next
  // frame, except over a covered board, where it comes back after one wait for input.
  for (;;) {
    // A paused game sleeps until something happens to its window instead of drawing at full
    // rate; a playing one waits, for input at most, until its next frame is worth stepping.
    if (paused())
      glfwWaitEventsTimeout(kPausedWait);
    else if (const double rest = pacer_.Rest(glfwGetTime()); rest > 0.0)
      glfwWaitEventsTimeout(rest);
    else
      glfwPollEvents();
    if (options_.quitRequested && options_.quitRequested())
      glfwSetWindowShouldClose(window_, GLFW_TRUE);
    if (glfwWindowShouldClose(window_)) return false;

    double now = glfwGetTime();
    double elapsed = now - lastTime_;
    lastTime_ = now;
    glm::ivec2 size = framebufferSize();
    // While paused the picture is drawn again when the window was resized or uncovered, else
    // every few seconds; an iconified window has nothing to draw.
    bool redraw = !paused() || (!iconified_ && (refreshWanted_ || size != lastDrawnSize_ ||
                                                now - lastDrawnTime_ >= kPausedRedraw));
    if (!redraw || size.x <= 0 || size.y <= 0) return true;
    const bool refresh = refreshWanted_;
    refreshWanted_ = false;
    lastDrawnSize_ = size;
    lastDrawnTime_ = now;

    AdvanceFrame(scene_, size, elapsed, paused(), options_.maxFrameTime);
    const bool paced = pacer_.ShouldDraw(now, ReadActivity(scene_, pacer_.last()));
    if (!paused() && !refresh && !paced) {
      if (pacer_.last().covered) return true;
      continue;
    }
    renderer_->Render(scene_, size);
    if (options_.onFrameDrawn) options_.onFrameDrawn(size);
    if (options_.quitRequested && options_.quitRequested())
      glfwSetWindowShouldClose(window_, GLFW_TRUE);
    glfwSwapBuffers(window_);
    return !glfwWindowShouldClose(window_);
  }
}

void GameWindow::ToggleFullscreen() {
  if (fullscreen()) {
    glfwSetWindowMonitor(window_, nullptr, windowedPosition_.x, windowedPosition_.y,
                         windowedSize_.x, windowedSize_.y, GLFW_DONT_CARE);
    return;
  }
  GLFWmonitor* monitor = MonitorUnder(window_);
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) return;
  glfwGetWindowPos(window_, &windowedPosition_.x, &windowedPosition_.y);
  glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

bool GameWindow::fullscreen() const {
  return glfwGetWindowMonitor(window_) != nullptr;
}

glm::ivec2 GameWindow::windowedSize() const {
  if (fullscreen()) return windowedSize_;
  glm::ivec2 size;
  glfwGetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GameWindow::framebufferSize() const {
  glm::ivec2 size;
  glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

void GameWindow::OnCharacter(unsigned int codepoint) {
  std::string typed;
  AppendUtf8(codepoint, typed);
  TypeText(scene_, typed);
}

bool GameWindow::OnTextKey(int key, bool control) {
  if (!FocusedTextField(scene_)) return false;
  if (key == GLFW_KEY_BACKSPACE) return PressEditKey(scene_, EditKey::Backspace);
  if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
    return PressEditKey(scene_, EditKey::Enter);
  if (control && key == GLFW_KEY_V) {
    if (const std::optional<std::string> pasted = scene_.sharing().Paste())
      TypeText(scene_, *pasted);
    return true;
  }
  // While a field has the keyboard, the other shortcuts with Ctrl are its own, not the game's.
  return control;
}

void GameWindow::OnKey(int key, int action, int mods) {
  if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
  const bool control = (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0;
  if (OnTextKey(key, control)) return;
  const bool typing = FocusedTextField(scene_) != nullptr;
  if (!typing && options_.onUndo && (key == GLFW_KEY_Z || key == GLFW_KEY_Y)) {
    options_.onUndo(key == GLFW_KEY_Y || (control && (mods & GLFW_MOD_SHIFT) != 0));
    return;
  }
  // The arrows repeat while held; the other keys act once a press.
  if (const std::optional<GameKey> arrow = ArrowKey(key); arrow && options_.onGameKey) {
    if (!typing) options_.onGameKey(*arrow);
    return;
  }
  if (action != GLFW_PRESS) return;
  if (key == GLFW_KEY_F11) {
    ToggleFullscreen();
  } else if (key == GLFW_KEY_ESCAPE) {
    bool handled = options_.onEscape && options_.onEscape();
    if (!handled) glfwSetWindowShouldClose(window_, GLFW_TRUE);
  } else if (key == GLFW_KEY_TAB) {
    if (options_.onGameKey)
      options_.onGameKey((mods & GLFW_MOD_SHIFT) != 0 ? GameKey::Previous : GameKey::Next);
  } else if (const std::optional<GameKey> game = PlayKey(key);
             game && !typing && !control && options_.onGameKey) {
    options_.onGameKey(*game);
  }
}

void GameWindow::OnMouseButton(int button, int action, glm::dvec2 windowPoint) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  UpdatePointerSizes();
  if (action == GLFW_PRESS)
    pointer_.Down(PointerInput::kMouse, windowPoint);
  else if (action == GLFW_RELEASE)
    pointer_.Up(PointerInput::kMouse, windowPoint);
}

void GameWindow::OnCursorPos(glm::dvec2 windowPoint) {
  UpdatePointerSizes();
  pointer_.Move(PointerInput::kMouse, windowPoint);
}

void GameWindow::OnFocus(bool focused) {
  focused_ = focused;
  UpdateAudioHold();
}

void GameWindow::OnIconify(bool iconified) {
  iconified_ = iconified;
  UpdateAudioHold();
}

void GameWindow::OnRefresh() {
  refreshWanted_ = true;
}

void GameWindow::UpdatePointerSizes() {
  glm::ivec2 windowSize;
  glfwGetWindowSize(window_, &windowSize.x, &windowSize.y);
  pointer_.SetSizes(windowSize, framebufferSize());
}

void GameWindow::UpdateAudioHold() {
  if (paused() == audioHeld_) return;
  audioHeld_ = paused();
  if (audioHeld_)
    scene_.audio().PauseAll();
  else
    scene_.audio().ResumeAll();
}

int RunWindow(Scene& scene, const WindowOptions& options, std::ostream& err) {
  auto window = GameWindow::Open(scene, options, err);
  if (!window) return 1;
  scene.SetAudio(OpenAudioDevice(err, options.mute));
  if (window->paused()) scene.audio().PauseAll();
  while (window->Step()) {
  }
  if (options.onClosing) options.onClosing(*window);
  // Every move was saved as it was made and the close saved the rest: nothing is left to do
  // that the end of the process does not do faster.
  if (options.endProcessAfterClose) {
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(0);
  }
  window.reset();
  scene.SetAudio(nullptr);  // closes the sound device with the window
  return 0;
}

}  // namespace tl
