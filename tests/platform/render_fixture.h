#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/scene.h"
#include "platform/desktop/offscreen.h"
#include "render/image.h"

namespace tl::testing {

// One offscreen renderer shared by the tests of a suite: making a context takes a while.
class RenderTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  static OffscreenRenderer& offscreen() { return *offscreen_; }

 private:
  static std::unique_ptr<OffscreenRenderer> offscreen_;
};

// A pixel's colour as 0..1 floats.
glm::vec4 ColourAt(const Image& image, glm::vec2 point);
// True when two colours differ by at most `tolerance` in every channel but alpha.
bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance);
// True for the blue-green of the sea (and not the camera's background or anything bright).
bool LooksLikeSea(const glm::vec4& colour);

// Decodes the PNG file at `path` (an empty picture when it cannot).
Image ReadPngForTest(const std::string& path);

// The camera of the test scenes: straight down from 10 units up, screen top toward -z, showing
// 3 units from the centre to the top edge; its background is black, so the sea is told apart.
Camera& AddTopCamera(Scene& scene);

}  // namespace tl::testing
