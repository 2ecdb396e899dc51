/*
 * Checks for a display by starting and stopping GLFW, opens a game window with retries, and cuts a
 * window off from the display's own events.
 */
#include "window_harness.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "gl_driver.h"

namespace tl {

bool DisplayReachable(std::string& why) {
  if (glfwInit()) {
    glfwTerminate();
    return true;
  }
  const char* description = nullptr;
  glfwGetError(&description);
  why = description ? description : "unknown error";
  return false;
}

std::unique_ptr<GameWindow> OpenTestWindow(Scene& scene, const WindowOptions& options,
                                           std::string& why) {
  std::ostringstream err;
  std::unique_ptr<GameWindow> window;
  for (int attempt = 0; attempt < 5 && !window; ++attempt) {
    // The pause falls only between attempts, so five failures sleep 800 ms in total.
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window = GameWindow::Open(scene, options, err);
  }
  if (window)
    KeepGlDriverLoaded();
  else
    why = err.str();
  return window;
}

void IsolateFromDisplay(GameWindow& window) {
  GLFWwindow* handle = window.handle();
  glfwSetWindowFocusCallback(handle, nullptr);
  glfwSetWindowIconifyCallback(handle, nullptr);
  glfwSetWindowRefreshCallback(handle, nullptr);
  glfwSetCursorPosCallback(handle, nullptr);
  glfwSetMouseButtonCallback(handle, nullptr);
  // With the callbacks removed no display event sets these states, so the window is put into a
  // known focused, not iconified state by hand.
  window.OnFocus(true);
  window.OnIconify(false);
}

}  // namespace tl
