/*
 * Holds the offscreen renderer that a suite creates once and drops at its end, and helpers that
 * turn rendered or decoded pictures into colour checks. Tests render a scene, then sample the
 * image by position.
 */
#include "render_fixture.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/camera.h"
#include "engine/object.h"

namespace tl::testing {

std::unique_ptr<OffscreenRenderer> RenderTest::offscreen_;

void RenderTest::SetUpTestSuite() {
  if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>();
}

void RenderTest::TearDownTestSuite() {
  offscreen_.reset();
}

glm::vec4 ColourAt(const Image& image, glm::vec2 point) {
  // Floors before clamping, so on a 160x90 image (159.6, -0.5) reads pixel (159, 0). The image
  // must hold at least one pixel.
  int x = std::clamp(static_cast<int>(std::floor(point.x)), 0, image.width - 1);
  int y = std::clamp(static_cast<int>(std::floor(point.y)), 0, image.height - 1);
  return glm::vec4(image.At(x, y)) / 255.0f;
}

bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance) {
  glm::vec3 d = glm::abs(glm::vec3(a) - glm::vec3(b));
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

bool LooksLikeSea(const glm::vec4& c) {
  return c.b > c.r + 0.2f && c.g > c.r + 0.2f && c.b < 0.95f;
}

Image ReadPngForTest(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return {};
  Image image(w, h);
  // The load asked for 4 channels, so there are w * h * 4 bytes whatever the file stores.
  std::copy(data, data + static_cast<size_t>(w) * h * 4, image.pixels.begin());
  stbi_image_free(data);
  return image;
}

Camera& AddTopCamera(Scene& scene) {
  Object& object = scene.Create("Camera");
  object.localPosition = glm::vec3(0.0f, 10.0f, 0.0f);
  // Turning -90 degrees about x takes the view direction -z to -y and the up direction +y to -z.
  object.localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  Camera& camera = object.Add<Camera>();
  camera.size = 3.0f;
  camera.background = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  return camera;
}

}  // namespace tl::testing
