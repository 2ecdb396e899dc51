// The window's saved size and fullscreen: the size text read within its bounds, and written back.
#include "session/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/preferences.h"

namespace tl {
namespace {

TEST(WindowPlacement, SizeTextsReadWithinTheirBounds) {
  struct Case {
    std::string text;
    std::optional<glm::ivec2> size;
  };
  const Case cases[] = {
      {"540x960", glm::ivec2(540, 960)},
      {"16x8192", glm::ivec2(16, 8192)},
      {"15x960", std::nullopt},
      {"540x8193", std::nullopt},
      {"540", std::nullopt},
      {"540x", std::nullopt},
      {"x960", std::nullopt},
      {"540 x960", std::nullopt},
      {"540x960x2", std::nullopt},
      {"-540x960", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SizeFromText(c.text), c.size) << c.text;
}

TEST(WindowPlacement, WhatIsWrittenReadsBackAndABadSizeIsNone) {
  Preferences store;
  EXPECT_EQ(ReadWindowPlacement(store).size, std::nullopt);
  EXPECT_FALSE(ReadWindowPlacement(store).fullscreen);
  WriteWindowPlacement(store, {glm::ivec2(720, 1280), true});
  EXPECT_EQ(store.GetString(kWindowSizeKey), "720x1280");
  EXPECT_EQ(ReadWindowPlacement(store).size, glm::ivec2(720, 1280));
  EXPECT_TRUE(ReadWindowPlacement(store).fullscreen);
  WriteWindowPlacement(store, {std::nullopt, false});
  EXPECT_EQ(ReadWindowPlacement(store).size, glm::ivec2(720, 1280)) << "no size keeps the saved";
  EXPECT_FALSE(ReadWindowPlacement(store).fullscreen);
  store.SetString(kWindowSizeKey, "0x0");
  EXPECT_EQ(ReadWindowPlacement(store).size, std::nullopt);
}

}  // namespace
}  // namespace tl
