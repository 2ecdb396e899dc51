#include "window_harness.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <sstream>

// Last: the X headers define words such as None and Status as macros.
#include <X11/Xlib.h>

namespace tl {
namespace {

// Holds a connection to the X display from the program's start to its end. An X server resets
// when its last client leaves and turns away a connection made while it resets; without this,
// each window closed by a test (or by the display check before it) would leave the next one to
// that chance. A death test's child ends without the tear-down: the connection then closes with
// the test program's own objects.
class DisplayHold : public ::testing::Environment {
 public:
  ~DisplayHold() override { TearDown(); }
  void SetUp() override { display_ = XOpenDisplay(nullptr); }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  ::Display* display_ = nullptr;
};

[[maybe_unused]] auto* const kDisplayHold = ::testing::AddGlobalTestEnvironment(new DisplayHold);

}  // namespace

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
  std::unique_ptr<GameWindow> window = GameWindow::Open(scene, options, err);
  if (!window) why = err.str();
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
