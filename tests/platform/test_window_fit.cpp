/*
 * Checks the arithmetic that sizes a window to a work area and centres it there; no window is
 * opened.
 */
#include "platform/desktop/window_fit.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(WindowFit, PortraitWindowShrinksToFitTheWorkArea) {
  struct Case {
    const char* what;
    glm::ivec2 wanted;
    glm::ivec2 area;
    glm::ivec2 expected;
  };
  const Case cases[] = {
      {"room enough", {540, 960}, {1920, 1080}, {540, 960}},
      {"a little short", {540, 960}, {1280, 1024}, {518, 921}},
      {"portrait tablet", {540, 960}, {1080, 2340}, {540, 960}},
      {"tiny screen", {540, 960}, {400, 300}, {151, 270}},
      {"narrow screen", {540, 960}, {300, 2000}, {270, 480}},
      {"no work area known", {540, 960}, {0, 0}, {540, 960}},
      {"scaled for a dense monitor", {1080, 1920}, {3840, 2160}, {1080, 1920}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitWindowSize(c.wanted, WorkArea{{0, 0}, c.area}), c.expected) << c.what;
  }
}

TEST(WindowFit, WindowStandsCentredInTheWorkArea) {
  WorkArea area{{100, 50}, {1920, 1080}};
  // The area's own corner counts: 100 + (1920 - 540) / 2 = 790 and 50 + (1080 - 960) / 2 = 110.
  EXPECT_EQ(CentreWindow({540, 960}, area), glm::ivec2(790, 110));
}

}  // namespace
}  // namespace tl
