#include "render/picture_feedback.h"

#include "render/picture_icons.h"

namespace tl::pictures {
namespace {

const glm::vec4 kInk = Rgb(38, 50, 62);
const glm::vec4 kNoRed = Rgb(226, 58, 52);
const glm::vec4 kTickGreen = Rgb(72, 184, 96);
const glm::vec4 kWhite = Rgb(255, 255, 255);

Frame Whole(int size) {
  return Frame{glm::vec2(size * 0.5f), size * 0.5f};
}

}  // namespace

void DrawNoMark(Canvas& canvas, const Frame& frame) {
  const Frame& f = frame;
  // A dark rim around the red keeps the sign clear over sand, grass and sea alike.
  const Shape ring = Subtract(f.Circle({0.0f, 0.0f}, 0.92f), f.Circle({0.0f, 0.0f}, 0.68f));
  const Shape slash = f.TurnedBox({0.0f, 0.0f}, {0.74f, 0.12f}, 0.785398f);
  const Shape sign = Union(ring, slash);
  canvas.Fill(Grow(sign, 0.07f * f.scale), kInk);
  canvas.Fill(sign, kNoRed);
}

Image NoMarkIcon(int size) {
  Canvas canvas(size, size);
  DrawNoMark(canvas, Whole(size));
  return canvas.Finish(glm::vec3(kInk));
}

Image NoRoadIcon(int size) {
  Canvas canvas(size, size);
  const Frame f = Whole(size);
  // The road stays readable; the sign over its lower right says it leads nowhere.
  DrawIcon(canvas, f.Inner({-0.12f, -0.12f}, 0.86f), "path");
  DrawNoMark(canvas, f.Inner({0.52f, 0.52f}, 0.46f));
  return canvas.Finish(glm::vec3(kInk));
}

Image TickIcon(int size) {
  Canvas canvas(size, size);
  const Frame f = Whole(size);
  canvas.Fill(f.Circle({0.0f, 0.0f}, 0.94f), kInk);
  canvas.Fill(f.Circle({0.0f, 0.0f}, 0.84f), kTickGreen);
  canvas.Fill(f.Polyline({{-0.42f, 0.02f}, {-0.12f, 0.32f}, {0.44f, -0.3f}}, 0.2f), kWhite);
  return canvas.Finish(glm::vec3(kInk));
}

}  // namespace tl::pictures
