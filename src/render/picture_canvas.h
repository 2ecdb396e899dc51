#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "render/image.h"

namespace tl::pictures {

// A shape to paint: its signed distance in pixels from a pixel point (negative inside) and the
// pixel box outside which it is surely empty.
struct Shape {
  std::function<float(glm::vec2)> distance;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

// Either shape.
Shape Union(Shape a, Shape b);
// `a` without `cut`.
Shape Subtract(Shape a, Shape cut);
// The shape grown outward by `pixels` (shrunk for negative values), for outlines and shadows.
Shape Grow(Shape shape, float pixels);
// A band `pixels` wide centred on the shape's edge.
Shape Edge(Shape shape, float pixels);

// Places a drawing made in its own units on the picture: unit point (0, 0) lands on `centre` and
// one unit spans `scale` pixels; x right, y down. Makes the shapes of the drawing.
struct Frame {
  glm::vec2 centre{0.0f};
  float scale = 1.0f;

  // The pixel point of a unit point.
  glm::vec2 ToPixels(glm::vec2 p) const { return centre + p * scale; }
  // The frame of a drawing centred on unit point `at` whose unit is `size` of these units.
  Frame Inner(glm::vec2 at, float size) const { return {ToPixels(at), scale * size}; }

  Shape Circle(glm::vec2 c, float radius) const;
  Shape Ellipse(glm::vec2 c, glm::vec2 radii) const;
  // An upright box of half-size `half` whose corners are rounded by `round`.
  Shape Box(glm::vec2 c, glm::vec2 half, float round = 0.0f) const;
  // A box of half-size `half` turned by `angle` radians (clockwise on the picture).
  Shape TurnedBox(glm::vec2 c, glm::vec2 half, float angle, float round = 0.0f) const;
  // A stroke from `a` to `b`, `width` across, with round ends.
  Shape Capsule(glm::vec2 a, glm::vec2 b, float width) const;
  // A stroke through `points`, `width` across, with round ends and joints.
  Shape Polyline(const std::vector<glm::vec2>& points, float width) const;
  // A closed polygon through `points` in order (either winding).
  Shape Polygon(const std::vector<glm::vec2>& points) const;
  // A regular hexagon of corner radius `radius`, flat top and bottom when `flatTop`.
  Shape Hexagon(glm::vec2 c, float radius, bool flatTop = true) const;
  // A stroke along the circle of `radius` from angle `from` to `to` (radians, clockwise on the
  // picture from +x), `width` across, with round ends.
  Shape Arc(glm::vec2 c, float radius, float from, float to, float width) const;
};

// The six corners of a flat-topped hexagon (unit corner radius) around `c`, clockwise from the
// right corner; a list of points for `Frame::Polygon`.
std::vector<glm::vec2> HexCorners(glm::vec2 c, float radius);

// A picture being painted with anti-aliased shapes; colours are straight (not premultiplied).
class Canvas {
 public:
  // A fully transparent picture.
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints `colour` over the shape; each pixel takes the share of it that lies inside.
  void Fill(const Shape& shape, glm::vec4 colour);
  // Paints the shape with a colour running from `top` at its box's top to `bottom` at its foot.
  void FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom);
  // The painted picture. Fully transparent pixels take the colour `matte`, so filtering at the
  // picture's edges blends toward it rather than toward black.
  Image Finish(glm::vec3 matte) const;

 private:
  template <class ColourAt>
  void Paint(const Shape& shape, ColourAt colourAt);

  int width_;
  int height_;
  // Premultiplied colours, rows from the top.
  std::vector<glm::vec4> pixels_;
};

// A colour from 0-255 channels and an alpha from 0 to 1.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f);

}  // namespace tl::pictures
