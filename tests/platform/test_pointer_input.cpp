/*
 * Feeds window-unit points to PointerInput and checks the framebuffer pixels that come out, first
 * from the conversion alone and then through a Scene that runs frames.
 */
#include "platform/pointer_input.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace tl {
namespace {

TEST(PointerInput, WindowPointsBecomeFramebufferPixels) {
  struct Case {
    const char* what;
    glm::ivec2 windowSize;
    glm::ivec2 framebufferSize;
    glm::dvec2 point;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"same density", {100, 200}, {100, 200}, {10.5, 20.0}, {10.5f, 20.0f}},
      {"double density", {100, 200}, {200, 400}, {10.0, 20.0}, {20.0f, 40.0f}},
      {"uneven density", {100, 200}, {150, 200}, {10.0, 20.0}, {15.0f, 20.0f}},
      {"no window size yet", {0, 0}, {200, 400}, {10.0, 20.0}, {10.0f, 20.0f}},
      {"no framebuffer (iconified)", {100, 200}, {0, 0}, {10.0, 20.0}, {10.0f, 20.0f}},
  };
  Scene scene;
  PointerInput input(scene);
  for (const Case& c : cases) {
    input.SetSizes(c.windowSize, c.framebufferSize);
    EXPECT_EQ(input.ToFramebuffer(c.point), c.expected) << c.what;
  }
}

TEST(PointerInput, PressMoveAndReleaseReachTheSceneInFramebufferPixels) {
  Scene scene;
  PointerInput input(scene);
  // Twice the pixels per window unit on both axes, so the press at (10, 20) is expected at (20,
  // 40).
  input.SetSizes({100, 200}, {200, 400});

  input.Down(PointerInput::kMouse, {10.0, 20.0});
  scene.Frame(0.1f);
  EXPECT_TRUE(scene.pointerDown());
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(20.0f, 40.0f));

  input.Move(PointerInput::kMouse, {30.0, 40.0});
  input.Down(1, {5.0, 5.0});  // a second finger is not followed
  scene.Frame(0.1f);
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(60.0f, 80.0f));

  input.Up(PointerInput::kMouse, {35.0, 45.0});
  scene.Frame(0.1f);
  EXPECT_FALSE(scene.pointerDown());
  EXPECT_EQ(scene.pointerPosition(), glm::vec2(70.0f, 90.0f));
}

}  // namespace
}  // namespace tl
