#include "platform/desktop/window_game.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "platform/desktop/desktop_game.h"
#include "platform/openal_audio.h"
#include "session/window_placement.h"
#include "window_harness.h"

namespace tl {
namespace {

constexpr glm::vec4 kBackground{0.2f, 0.5f, 0.7f, 1.0f};
constexpr glm::vec4 kMeshColour{1.0f, 0.2f, 0.1f, 1.0f};

// A square of 4 by 4 facing +z around the origin.
std::shared_ptr<const Mesh> Square() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "square";
  mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  // Both triangles run counter-clockwise as seen from +z, which is the side the camera looks from.
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->colours.assign(4, glm::vec4(1.0f));
  mesh->RecalculateNormals();
  return mesh;
}

// Counts how often the window holds and resumes the sound.
class HoldCountingAudio : public NullAudioBackend {
 public:
  void PauseAll() override {
    ++holds;
    NullAudioBackend::PauseAll();
  }
  void ResumeAll() override {
    ++resumes;
    NullAudioBackend::ResumeAll();
  }
  int holds = 0;
  int resumes = 0;
};

using Pixel = std::array<int, 4>;

// Reads from the window's own framebuffer, so it needs the window's context to be current, as in
// onFrameDrawn. OpenGL counts rows from the bottom, so small coordinates lie at the lower left.
Pixel ReadPixel(glm::ivec2 at) {
  unsigned char rgba[4] = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(at.x, at.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Sums the red, green and blue differences and leaves alpha out.
int Difference(const Pixel& a, const Pixel& b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::abs(a[i] - b[i]);
  return sum;
}

// A tiny scene (a camera looking at one square) in a real window on the display.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A skip in SetUp also keeps the test body from running, so the tests can rely on the display.
    if (!DisplayReachable(why)) GTEST_SKIP() << "no display reachable: " << why;
    Object& eye = scene.Create("Camera");
    eye.localPosition = {0.0f, 0.0f, 10.0f};
    Camera& camera = eye.Add<Camera>();
    camera.background = kBackground;
    auto& display = scene.Create("Square").Add<MeshDisplay>();
    display.mesh = Square();
    display.material = Material{"square", kMeshColour};
  }

  // A failed ASSERT in here returns from this helper alone, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test before it uses a null window.
  void Open(WindowOptions options = {}) {
    std::string why;
    window = OpenTestWindow(scene, options, why);
    ASSERT_TRUE(window) << why;
    // Lets the first window events (mapping, focus) arrive before a test plays its own; another
    // test's window taking the focus meanwhile would pause this one.
    IsolateFromDisplay();
    // DrawsTheSceneEveryFrame counts on exactly these three steps; change its expected frame count
    // along with this number.
    Steps(3);
  }

  // The tl:: qualifier is needed: without it the name would find this member, which takes no
  // argument, and hide the free function.
  void IsolateFromDisplay() { tl::IsolateFromDisplay(*window); }

  void Steps(int count) {
    // Step returns false once the window is to close, so this fails if the window ends early.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(window->Step());
  }

  // The framebuffer pixels per window unit, as the cursor is reported in window units.
  glm::vec2 Density() const {
    glm::ivec2 size;
    glfwGetWindowSize(window->handle(), &size.x, &size.y);
    return glm::vec2(window->framebufferSize()) / glm::vec2(size);
  }

  // Declared before the window so that it is destroyed after it; the window was opened on this
  // scene.
  Scene scene;
  std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, OpensPortraitWithAnEsThreeContext) {
  ASSERT_NO_FATAL_FAILURE(Open());
  glm::ivec2 size = window->framebufferSize();
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, size.x);
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(glfwGetWindowAttrib(window->handle(), GLFW_CLIENT_API), GLFW_OPENGL_ES_API);
  EXPECT_GE(glfwGetWindowAttrib(window->handle(), GLFW_CONTEXT_VERSION_MAJOR), 3);
  EXPECT_EQ(scene.screenSize(), glm::vec2(size));
}

TEST_F(GameWindowTest, DrawsTheSceneEveryFrame) {
  // Empty until the callback has run, so the check below can tell a missing frame from a black
  // pixel.
  std::optional<Pixel> centre, corner;
  int frames = 0;
  WindowOptions options;
  options.onFrameDrawn = [&](glm::ivec2 size) {
    ++frames;
    centre = ReadPixel(size / 2);
    corner = ReadPixel({2, 2});
  };
  ASSERT_NO_FATAL_FAILURE(Open(std::move(options)));
  // The frames come from the steps inside Open; the test runs none of its own.
  ASSERT_EQ(frames, 3);
  ASSERT_TRUE(centre && corner);
  // Rounds each channel to the nearest byte: red is 0.2 * 255 + 0.5 = 51.5, cut to 51.
  Pixel background = {static_cast<int>(kBackground.r * 255 + 0.5f),
                      static_cast<int>(kBackground.g * 255 + 0.5f),
                      static_cast<int>(kBackground.b * 255 + 0.5f), 255};
  // Allows about four levels per channel for rounding, while the square must differ from the
  // background by at least 60 in sum.
  EXPECT_LE(Difference(*corner, background), 12);
  EXPECT_GE(Difference(*centre, *corner), 60) << "the square is not drawn";
  EXPECT_GT((*centre)[0], (*centre)[2]);  // red rather than the blue background
}

TEST_F(GameWindowTest, MouseButtonOneReachesTheSceneInFramebufferPixels) {
  ASSERT_NO_FATAL_FAILURE(Open());
  IsolateFromDisplay();
  // Expected positions are multiplied by this, so the test holds on displays with more pixels than
  // window units.
  glm::vec2 density = Density();

  window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, {30.0, 40.0});
  Steps(1);
  EXPECT_TRUE(scene.pointerDown());
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(30.0f, 40.0f) * density);

  window->OnCursorPos({50.0, 70.0});
  Steps(1);
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(50.0f, 70.0f) * density);

  window->OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, {60.0, 80.0});
  Steps(1);
  EXPECT_FALSE(scene.pointerDown());
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(60.0f, 80.0f) * density);

  // Only the first button plays.
  window->OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, {10.0, 10.0});
  Steps(1);
  EXPECT_FALSE(scene.pointerDown());
}

TEST_F(GameWindowTest, F11TogglesFullscreenAndBack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Remembered so that leaving fullscreen can be checked to bring back the same size, not just
  // some window.
  glm::ivec2 windowed;
  glfwGetWindowSize(window->handle(), &windowed.x, &windowed.y);
  const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
  ASSERT_NE(mode, nullptr);

  window->OnKey(GLFW_KEY_F11, GLFW_PRESS);
  EXPECT_TRUE(window->fullscreen());
  // The flag changes at once, but the new size is checked after a few steps, which let the resize
  // events arrive.
  Steps(5);
  EXPECT_EQ(window->framebufferSize(), glm::ivec2(mode->width, mode->height));
  EXPECT_EQ(scene.screenSize(), glm::vec2(mode->width, mode->height));

  window->OnKey(GLFW_KEY_F11, GLFW_RELEASE);  // only presses count
  EXPECT_TRUE(window->fullscreen());
  window->OnKey(GLFW_KEY_F11, GLFW_PRESS);
  EXPECT_FALSE(window->fullscreen());
  Steps(5);
  glm::ivec2 restored;
  glfwGetWindowSize(window->handle(), &restored.x, &restored.y);
  EXPECT_EQ(restored, windowed);
}

TEST_F(GameWindowTest, StartsFullscreenWhenAsked) {
  WindowOptions options;
  options.fullscreen = true;
  ASSERT_NO_FATAL_FAILURE(Open(std::move(options)));
  EXPECT_TRUE(window->fullscreen());
  window->ToggleFullscreen();
  Steps(2);
  glm::ivec2 size = window->framebufferSize();
  EXPECT_GT(size.y, size.x);  // back to the portrait window
}

TEST_F(GameWindowTest, OpensAtTheAskedSizeAndKnowsItInFullscreen) {
  WindowOptions options;
  options.size = glm::ivec2(300, 420);
  ASSERT_NO_FATAL_FAILURE(Open(std::move(options)));
  glm::ivec2 size;
  glfwGetWindowSize(window->handle(), &size.x, &size.y);
  EXPECT_EQ(size, glm::ivec2(300, 420));
  window->ToggleFullscreen();
  Steps(2);
  EXPECT_EQ(window->windowedSize(), glm::ivec2(300, 420)) << "the size it comes back to";
}

// The desktop game opens its window as it was left and keeps its size and fullscreen when it
// closes; a size asked for wins over the saved one.
TEST_F(GameWindowTest, TheGameKeepsTheWindowsSizeAndFullscreenBetweenRuns) {
  WindowOptions first;
  KeepWindowPlacement(scene, first);
  EXPECT_EQ(first.size, std::nullopt) << "nothing saved: the default size";
  EXPECT_FALSE(first.fullscreen);
  ASSERT_TRUE(first.onClosing);
  ASSERT_NO_FATAL_FAILURE(Open(first));
  first.onClosing(*window);
  EXPECT_FALSE(scene.preferences().HasKey(kWindowSizeKey)) << "left as it opened: nothing to keep";
  glfwSetWindowSize(window->handle(), 280, 360);
  Steps(3);
  window->ToggleFullscreen();
  Steps(2);
  first.onClosing(*window);
  window.reset();
  EXPECT_EQ(scene.preferences().GetString(kWindowSizeKey), "280x360");
  EXPECT_EQ(scene.preferences().GetInt(kFullscreenKey), 1);

  WindowOptions again;
  KeepWindowPlacement(scene, again);
  EXPECT_EQ(again.size, glm::ivec2(280, 360));
  EXPECT_TRUE(again.fullscreen);
  WindowOptions asked;
  asked.size = glm::ivec2(200, 300);
  KeepWindowPlacement(scene, asked);
  EXPECT_EQ(asked.size, glm::ivec2(200, 300));
}

TEST_F(GameWindowTest, EscapeAsksTheCallbackFirst) {
  struct Case {
    const char* what;
    bool hasCallback;
    bool handled;
    bool keepsOpen;
  };
  const Case cases[] = {
      {"callback handles it (a panel closes)", true, true, true},
      {"callback lets it through", true, false, false},
      {"no callback", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    WindowOptions options;
    if (c.hasCallback)
      options.onEscape = [&] {
        ++calls;
        return c.handled;
      };
    ASSERT_NO_FATAL_FAILURE(Open(std::move(options)));
    window->OnKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    // Step's result tells whether the window goes on: an escape nobody handled ends it, a handled
    // one does not.
    EXPECT_EQ(window->Step(), c.keepsOpen);
    EXPECT_EQ(calls, c.hasCallback ? 1 : 0);
    // The callback refers to this round's locals, so the window must go before they do and before
    // the next round opens another on the same scene.
    window.reset();
  }
}

TEST_F(GameWindowTest, UnfocusedOrIconifiedWindowHoldsTimeAndSound) {
  auto audio = std::make_unique<HoldCountingAudio>();
  // Ownership moves to the scene on the next line; this reference stays valid while the scene
  // keeps that backend.
  HoldCountingAudio& counts = *audio;
  scene.SetAudio(std::move(audio));
  ASSERT_NO_FATAL_FAILURE(Open());
  IsolateFromDisplay();
  // Events during opening may already have held or resumed the sound, so the checks below count
  // from here.
  int holds = counts.holds, resumes = counts.resumes;

  window->OnFocus(false);
  EXPECT_TRUE(window->paused());
  EXPECT_EQ(counts.holds, holds + 1);
  float time = scene.time();
  uint64_t frame = scene.frameCount();
  // Real time passes while the window is held, so a clock that kept running would show up in the
  // scene time checked below.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Steps(2);
  EXPECT_EQ(scene.frameCount(), frame);  // it waits for events instead of drawing
  window->OnRefresh();
  Steps(1);
  EXPECT_EQ(scene.frameCount(), frame + 1);  // a window that asks to be redrawn gets a frame...
  EXPECT_EQ(scene.time(), time);             // ...with no game time
  Steps(1);
  EXPECT_EQ(scene.frameCount(), frame + 1);

  window->OnIconify(true);
  EXPECT_EQ(counts.holds, holds + 1);  // already held
  window->OnRefresh();
  Steps(1);
  EXPECT_EQ(scene.frameCount(), frame + 1);  // an iconified window runs no frames
  // Focus alone does not resume: the window is still iconified, and both reasons to hold must be
  // gone first.
  window->OnFocus(true);
  EXPECT_TRUE(window->paused());
  EXPECT_EQ(counts.resumes, resumes);
  window->OnIconify(false);
  EXPECT_FALSE(window->paused());
  EXPECT_EQ(counts.resumes, resumes + 1);

  // Gives the resumed clock some real time to count.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Steps(1);
  EXPECT_GT(scene.time(), time);
}

TEST_F(GameWindowTest, LongFramesAreClamped) {
  WindowOptions options;
  options.maxFrameTime = 0.05f;
  ASSERT_NO_FATAL_FAILURE(Open(std::move(options)));
  IsolateFromDisplay();
  // Three times the limit, so the next frame's time has to be cut from at least 0.15 to 0.05
  // seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Steps(1);
  EXPECT_FLOAT_EQ(scene.deltaTime(), 0.05f);
}

TEST_F(GameWindowTest, RunWindowPlaysWithTheSoundDeviceUntilTheWindowCloses) {
  for (bool mute : {false, true}) {
    SCOPED_TRACE(mute);
    int frames = 0;
    bool device = false;
    WindowOptions options;
    options.mute = mute;
    options.onFrameDrawn = [&](glm::ivec2) {
      device = dynamic_cast<OpenAlAudioBackend*>(&scene.audio()) != nullptr;
      if (++frames == 3) glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    };
    std::ostringstream err;
    EXPECT_EQ(RunWindow(scene, options, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(device, !mute);
    // The sound device closes with the window.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&scene.audio()), nullptr);
  }
}

// Restores an environment variable when the test ends.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : name_(name) {
    // Copies the value into a string, since the pointer from getenv may not outlive the unsetenv
    // below.
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  ~EnvironmentGuard() {
    // A variable that was unset before is not set here, so it does not come back as an empty one.
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  // Holds the pointer and not a copy, so the name must outlive the guard; the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(RunWindow, NoDisplayMeansStatusOneAndOneLine) {
  // Both are cleared, since either one could lead to a display; the guards put them back for later
  // tests.
  EnvironmentGuard x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
  Scene scene;
  std::ostringstream err;
  EXPECT_EQ(RunWindow(scene, WindowOptions{}, err), 1);
  std::string line = err.str();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(line.rfind("tidelands: cannot open a window: ", 0), 0u) << line;
  // The first newline must also be the last character, which makes the message a single line.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

}  // namespace
}  // namespace tl
