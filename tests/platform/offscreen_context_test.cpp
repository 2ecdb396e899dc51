#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/desktop/offscreen.h"

namespace tl {
namespace {

TEST(OffscreenContextTest, DescribesWhatServesIt) {
  OffscreenContext context;
  EXPECT_FALSE(context.description().empty());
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
