#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "platform/desktop/offscreen.h"
#include "render_fixture.h"

namespace tl {
namespace {

TEST(OffscreenContextTest, DescribesWhatServesIt) {
  OffscreenContext context;
  EXPECT_FALSE(context.description().empty());
}

// The threads this process runs now.
long ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return std::distance(begin(tasks), end(tasks));
}

// Whether `offscreen` draws: a frame of an empty scene from the top shows the sea in its middle.
bool DrawsTheSea(OffscreenRenderer& offscreen) {
  Scene scene;
  scene.SetScreenSize(glm::vec2(8.0f));
  testing::AddTopCamera(scene);
  Image frame = offscreen.RenderToImage(scene, glm::ivec2(8));
  return testing::LooksLikeSea(testing::ColourAt(frame, glm::vec2(4.0f)));
}

// A software driver starts worker threads with its display; they must end with the last context
// on it, and not before: an earlier one ending leaves the later one drawing.
TEST(OffscreenContextTest, TheLastContextToGoEndsTheDriversThreads) {
  const long before = ThreadCount();
  {
    OffscreenRenderer first;
    {
      OffscreenRenderer second;
      EXPECT_TRUE(DrawsTheSea(second));
    }
    EXPECT_TRUE(DrawsTheSea(first));
  }
  EXPECT_EQ(ThreadCount(), before);
}

// With no EGL implementation to be found the context says so in one sentence. It runs in a
// fresh process, as the EGL loader reads its vendor list only once.
TEST(OffscreenContextDeathTest, MissingEglIsReportedInOneSentence) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
  EXPECT_EXIT(
      {
        try {
          OffscreenContext context;
        } catch (const std::runtime_error& failure) {
          std::fprintf(stderr, "%s\n", failure.what());
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(3),
      "^No OpenGL ES 3.0 context could be made without a window \\(.*\\)\\.\n$");
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
}

}  // namespace
}  // namespace tl
