#include "render/picture_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tl::pictures {
namespace {

constexpr float kPi = 3.14159265f;
// The dark line around every part of a drawing, in badge units.
constexpr float kOutline = 0.055f;
// Where the symbol sits on the badge's top face and how far it reaches, in badge units.
constexpr glm::vec2 kSymbolCentre{0.0f, -0.03f};
constexpr float kSymbolReach = 0.6f;

const glm::vec4 kInk = Rgb(38, 50, 62);
const glm::vec4 kWhite = Rgb(255, 255, 255);

// Blends the colour channels only and keeps the alpha of `a`. With t at 0 the result is `a`, and
// at 0.08 it still holds 92% of it.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
  return glm::vec4(glm::mix(glm::vec3(a), glm::vec3(b), t), a.a);
}

// Paints the parts of one drawing, each with the ink line around it.
struct Pen {
  // Held by reference, so the canvas must outlive the pen, and a const Pen can still paint on it.
  Canvas& canvas;
  Frame frame;
  // Already multiplied by the frame's scale, unlike the value passed to the constructor, so it
  // goes to Grow as it is.
  float outline;

  Pen(Canvas& c, const Frame& f, float outlineUnits)
      : canvas(c), frame(f), outline(outlineUnits * f.scale) {}

  void Part(const Shape& shape, glm::vec4 colour) const {
    // The grown ink silhouette must go down before the colour, which leaves just a rim of it
    // showing. The rim also covers whatever was painted earlier, which separates overlapping
    // parts.
    canvas.Fill(Grow(shape, outline), kInk);
    canvas.Fill(shape, colour);
  }
  // For details lying within a part that already has its ink line.
  void Plain(const Shape& shape, glm::vec4 colour) const { canvas.Fill(shape, colour); }
};

// Points of the quadratic curve from `a` through control `c` to `b`, both ends included.
void Curve(std::vector<glm::vec2>& points, glm::vec2 a, glm::vec2 c, glm::vec2 b, int steps) {
  // Appends steps + 1 points to what the list already holds, so curves can be chained. `steps`
  // must be above zero because it divides. At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the
  // curve comes halfway from the chord's middle to the control point.
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
  }
}

// `points` turned by `angle` radians (clockwise on the picture) about the origin.
std::vector<glm::vec2> Turned(std::vector<glm::vec2> points, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // Both new coordinates are computed before `p` is assigned, so the second still reads the old
  // p.x. The list is a copy, leaving the caller's points as they were.
  for (glm::vec2& p : points) p = {c * p.x - s * p.y, s * p.x + c * p.y};
  return points;
}

glm::vec2 Turned(glm::vec2 p, float angle) {
  return Turned(std::vector<glm::vec2>{p}, angle)[0];
}

void Road(const Pen& pen) {
  const Frame& f = pen.frame;
  // The road narrows from 1.56 units at the bottom to 0.48 at the top to suggest distance. The
  // verges below reuse its outer corners, so these must move together.
  pen.Part(f.Polygon({{-0.78f, 0.95f}, {0.78f, 0.95f}, {0.24f, -0.95f}, {-0.24f, -0.95f}}),
           Rgb(168, 116, 63));
  // Verges of darker earth make the road's edges read at small sizes.
  pen.Plain(f.Polygon({{-0.78f, 0.95f}, {-0.6f, 0.95f}, {-0.15f, -0.95f}, {-0.24f, -0.95f}}),
            Rgb(138, 92, 48));
  pen.Plain(f.Polygon({{0.78f, 0.95f}, {0.6f, 0.95f}, {0.15f, -0.95f}, {0.24f, -0.95f}}),
            Rgb(138, 92, 48));
  const glm::vec4 dash = Rgb(255, 241, 201);
  // The three dashes get smaller towards the top, with half-heights of 0.17, 0.13 and 0.1, to
  // follow the same perspective.
  pen.Plain(f.Box({0.0f, 0.62f}, {0.075f, 0.17f}, 0.04f), dash);
  pen.Plain(f.Box({0.0f, 0.06f}, {0.06f, 0.13f}, 0.03f), dash);
  pen.Plain(f.Box({0.0f, -0.44f}, {0.045f, 0.1f}, 0.02f), dash);
}

void Waves(const Pen& pen) {
  for (float y0 : {-0.52f, 0.0f, 0.52f}) {
    std::vector<glm::vec2> wave;
    // Samples 25 points from x = -0.82 to 0.82. The sine repeats every 1.6 units, so each row
    // shows slightly more than one full wave.
    for (int i = 0; i <= 24; ++i) {
      float x = -0.82f + 1.64f * static_cast<float>(i) / 24.0f;
      wave.push_back({x, y0 + 0.15f * std::sin(x * kPi * 1.25f)});
    }
    pen.Part(pen.frame.Polyline(wave, 0.24f), Rgb(40, 128, 214));
    // A light crest along each wave.
    std::vector<glm::vec2> crest;
    for (glm::vec2 p : wave) crest.push_back(p + glm::vec2(0.0f, -0.04f));
    pen.Plain(pen.frame.Polyline(crest, 0.06f), Rgb(170, 220, 250));
  }
}

// A pine of three tiers whose trunk stands on `base`, `height` tall.
void Pine(const Pen& pen, glm::vec2 base, float height, glm::vec4 colour) {
  const Frame& f = pen.frame;
  const float h = height;
  // The trunk reaches from 0.01 of the height below `base` to 0.19 above it. The lowest tier
  // starts at 0.14 and is painted later, so it hides the trunk's top.
  pen.Part(f.Box(base + glm::vec2(0.0f, -0.09f * h), glm::vec2(0.07f, 0.1f) * h), Rgb(122, 78, 45));
  // Apex height, foot height and half-width of each tier, as shares of the height.
  constexpr std::array<std::array<float, 3>, 3> kTiers{{
      {0.62f, 0.14f, 0.4f},
      {0.82f, 0.4f, 0.31f},
      {1.0f, 0.64f, 0.22f},
  }};
  float shade = 0.0f;
  // Runs from the bottom tier up, so each tier overlaps the tip of the one below: the second has
  // its foot at 0.4 while the first ends at 0.62. Each is 8% closer to white than the last.
  for (const auto& tier : kTiers) {
    pen.Part(
        f.Polygon({base + glm::vec2(0.0f, -tier[0] * h), base + glm::vec2(tier[2], -tier[1]) * h,
                   base + glm::vec2(-tier[2], -tier[1]) * h}),
        Mix(colour, kWhite, shade));
    shade += 0.08f;
  }
}

void Trees(const Pen& pen) {
  // The small pine goes first because the two overlap between x = -0.52 and -0.02, and the tall
  // one must stand in front. Both share the ground line at 0.95.
  Pine(pen, {-0.5f, 0.95f}, 1.2f, Rgb(35, 122, 60));
  Pine(pen, {0.22f, 0.95f}, 1.85f, Rgb(47, 158, 79));
}

void Peaks(const Pen& pen) {
  const Frame& f = pen.frame;
  // The right peak and its snow are finished before the left peak, which then covers the right
  // one's lower left side.
  pen.Part(f.Polygon({{-0.05f, 0.82f}, {0.5f, -0.4f}, {1.0f, 0.82f}}), Rgb(118, 130, 142));
  pen.Part(
      f.Polygon({{0.5f, -0.4f}, {0.66f, -0.05f}, {0.57f, 0.0f}, {0.47f, -0.08f}, {0.36f, -0.1f}}),
      kWhite);
  pen.Part(f.Polygon({{-0.98f, 0.82f}, {-0.22f, -0.92f}, {0.6f, 0.82f}}), Rgb(152, 164, 176));
  // The shaded flank.
  pen.Plain(f.Polygon({{-0.22f, -0.92f}, {0.6f, 0.82f}, {0.12f, 0.82f}, {-0.05f, 0.1f}}),
            Rgb(128, 140, 152));
  // The snow shares its apex with the shaded flank and must follow it, or the shade would darken
  // the cap.
  pen.Part(f.Polygon({{-0.22f, -0.92f},
                      {0.06f, -0.3f},
                      {-0.08f, -0.2f},
                      {-0.2f, -0.34f},
                      {-0.33f, -0.18f},
                      {-0.49f, -0.3f}}),
           kWhite);
}

// A rounded, irregular stone around `centre`, squashed so it sits on the ground.
Shape Boulder(const Frame& f, glm::vec2 centre, float radius, float turn) {
  // Factors on the radius, one for each 45 degree step, that make the outline uneven. `turn`
  // rotates the pattern so that stones do not look alike.
  constexpr std::array<float, 8> kBumps{1.0f, 0.86f, 0.97f, 1.06f, 0.9f, 1.0f, 0.93f, 1.04f};
  std::vector<glm::vec2> points;
  for (size_t k = 0; k < kBumps.size(); ++k) {
    float angle = turn + 2.0f * kPi * static_cast<float>(k) / kBumps.size();
    glm::vec2 p = centre + radius * kBumps[k] * glm::vec2(std::cos(angle), 0.8f * std::sin(angle));
    // Cuts the underside flat at 0.55 of the radius below the centre. For a radius of 0.5 that is
    // 0.275, where the squashed outline could otherwise reach about 0.4. The Grow below then
    // widens the whole stone by 0.06 units.
    p.y = std::min(p.y, centre.y + 0.55f * radius);
    points.push_back(p);
  }
  return Grow(f.Polygon(points), 0.06f * f.scale);
}

void Stones(const Pen& pen) {
  const Frame& f = pen.frame;
  struct Stone {
    glm::vec2 centre;
    float radius;
    float turn;
    glm::vec4 colour;
  };
  const std::array<Stone, 3> stones{{
      {{0.34f, 0.0f}, 0.5f, 0.3f, Rgb(130, 138, 147)},
      {{-0.4f, 0.28f}, 0.52f, 1.1f, Rgb(160, 167, 174)},
      {{0.28f, 0.6f}, 0.34f, 0.7f, Rgb(112, 120, 129)},
  }};
  // The array order is the stacking order: the last stone is the lowest and smallest and lies in
  // front.
  for (const Stone& stone : stones) {
    pen.Part(Boulder(f, stone.centre, stone.radius, stone.turn), stone.colour);
    // The highlight's offset and size are given for a stone of radius 0.5 and scale with it, so
    // the 0.34 stone gets 68% of them.
    pen.Plain(f.Ellipse(stone.centre + glm::vec2(-0.15f, -0.16f) * stone.radius / 0.5f,
                        glm::vec2(0.16f, 0.08f) * stone.radius / 0.5f),
              Mix(stone.colour, kWhite, 0.45f));
  }
}

void Windmill(const Pen& pen) {
  const Frame& f = pen.frame;
  pen.Part(f.Polygon({{-0.42f, 0.95f}, {0.42f, 0.95f}, {0.24f, -0.2f}, {-0.24f, -0.2f}}),
           Rgb(243, 230, 207));
  pen.Plain(f.Box({0.0f, 0.74f}, {0.11f, 0.21f}, 0.1f), Rgb(122, 78, 45));
  pen.Plain(f.Circle({0.0f, 0.26f}, 0.08f), Rgb(91, 124, 153));
  pen.Part(f.Polygon({{-0.32f, -0.16f}, {0.32f, -0.16f}, {0.0f, -0.5f}}), Rgb(192, 57, 43));
  const glm::vec2 hub(0.0f, -0.3f);
  for (int k = 0; k < 4; ++k) {
    // Starting at 45 degrees and stepping by 90 places the sails in an X instead of an upright
    // cross.
    const float angle = kPi * 0.25f + kPi * 0.5f * static_cast<float>(k);
    const glm::vec2 along(std::cos(angle), std::sin(angle));
    // At right angles to the spar. The cloth is shifted 0.1 along it with a half-width of 0.12, so
    // it runs from -0.02 to 0.22 and its inner edge lies under the spar painted next.
    const glm::vec2 side(-along.y, along.x);
    // The sail cloth hangs to one side of its spar.
    pen.Part(f.TurnedBox(hub + along * 0.5f + side * 0.1f, {0.34f, 0.12f}, angle),
             Rgb(250, 240, 214));
    pen.Part(f.Capsule(hub + along * 0.1f, hub + along * 0.86f, 0.08f), Rgb(150, 98, 52));
  }
  // Painted last to cover the inner ends of the four spars, which start 0.1 from the hub.
  pen.Part(f.Circle(hub, 0.1f), Rgb(150, 98, 52));
}

void Logs(const Pen& pen) {
  const Frame& f = pen.frame;
  // Centres in one row are 0.52 apart, twice the log radius of 0.26, so neighbours touch. Rows are
  // 0.45 apart, about 0.52 times 0.866, so each upper log rests in the hollow between two lower
  // ones.
  const std::array<glm::vec2, 6> ends{{{-0.52f, 0.62f},
                                       {0.0f, 0.62f},
                                       {0.52f, 0.62f},
                                       {-0.26f, 0.17f},
                                       {0.26f, 0.17f},
                                       {0.0f, -0.28f}}};
  for (glm::vec2 c : ends) {
    pen.Part(f.Circle(c, 0.26f), Rgb(125, 78, 38));
    pen.Plain(f.Circle(c, 0.18f), Rgb(232, 190, 128));
    pen.Plain(Edge(f.Circle(c, 0.1f), 0.03f * f.scale), Rgb(184, 132, 74));
    pen.Plain(f.Circle(c, 0.03f), Rgb(184, 132, 74));
  }
  // An axe resting on the pile.
  const glm::vec2 grip(0.34f, -0.22f);
  const glm::vec2 top(0.78f, -0.9f);
  pen.Part(f.Capsule(grip, top, 0.1f), Rgb(201, 154, 91));
  const glm::vec2 along = glm::normalize(top - grip);
  // Perpendicular to the handle, pointing right and slightly down, which is the side the blade
  // goes on.
  const glm::vec2 out(-along.y, along.x);
  const glm::vec2 a = top - along * 0.3f;
  const glm::vec2 b = top - along * 0.06f;
  // The blade is 0.24 wide at the handle and flares by 0.08 at both ends to 0.4 at its cutting
  // edge.
  pen.Part(f.Polygon({a, b, b + out * 0.34f + along * 0.08f, a + out * 0.34f - along * 0.08f}),
           Rgb(170, 180, 190));
}

void Fish(const Pen& pen) {
  const Frame& f = pen.frame;
  const glm::vec4 scales = Rgb(242, 140, 56);
  // The tail and the fin come before the body, so that the body ellipse hides their roots.
  pen.Part(f.Polygon({{-0.42f, -0.04f}, {-0.95f, -0.46f}, {-0.8f, -0.04f}, {-0.95f, 0.38f}}),
           Mix(scales, kInk, 0.15f));
  pen.Part(f.Polygon({{-0.1f, -0.28f}, {0.2f, -0.58f}, {0.38f, -0.26f}}), Mix(scales, kInk, 0.15f));
  pen.Part(f.Ellipse({0.1f, -0.04f}, {0.64f, 0.36f}), scales);
  pen.Plain(f.Ellipse({0.14f, 0.1f}, {0.44f, 0.15f}), Rgb(248, 186, 118));
  pen.Plain(f.Arc({0.2f, -0.04f}, 0.26f, -0.9f, 0.9f, 0.05f), Mix(scales, kInk, 0.35f));
  pen.Part(f.Circle({0.46f, -0.12f}, 0.08f), kWhite);
  pen.Plain(f.Circle({0.48f, -0.12f}, 0.045f), kInk);
  std::vector<glm::vec2> wave;
  for (int i = 0; i <= 20; ++i) {
    float x = -0.8f + 1.6f * static_cast<float>(i) / 20.0f;
    wave.push_back({x, 0.72f + 0.08f * std::sin(x * kPi * 2.0f)});
  }
  pen.Part(f.Polyline(wave, 0.14f), Rgb(40, 128, 214));
}

void Pickaxe(const Pen& pen) {
  const Frame& f = pen.frame;
  // Drawn upright, then tilted so the handle runs to the bottom left.
  constexpr float kTilt = 0.62f;
  // The tilt carries the lower end from (0, 0.98) to about (-0.57, 0.80). Every piece of the
  // pickaxe must be turned by the same angle to stay joined.
  pen.Part(f.Capsule(Turned(glm::vec2(0.0f, 0.98f), kTilt), Turned(glm::vec2(0.0f, -0.62f), kTilt),
                     0.17f),
           Rgb(176, 122, 69));
  std::vector<glm::vec2> head;
  Curve(head, {-0.9f, -0.32f}, {0.0f, -1.22f}, {0.9f, -0.32f}, 16);
  // Runs back from right to left, so the two curves form one closed outline; in the same direction
  // the outline would cross itself. At the middle the edges lie at -0.77 and -0.55, which makes
  // the head 0.22 thick.
  Curve(head, {0.9f, -0.32f}, {0.0f, -0.78f}, {-0.9f, -0.32f}, 16);
  pen.Part(f.Polygon(Turned(head, kTilt)), Rgb(160, 170, 181));
  std::vector<glm::vec2> shine;
  Curve(shine, {-0.6f, -0.6f}, {0.0f, -1.0f}, {0.6f, -0.6f}, 10);
  pen.Plain(f.Polyline(Turned(shine, kTilt), 0.05f), Rgb(214, 221, 228));
  // The collar covers the place where the head crosses the handle, so it comes after both.
  pen.Part(f.Polygon(Turned(
               std::vector<glm::vec2>{
                   {-0.14f, -0.82f}, {0.14f, -0.82f}, {0.14f, -0.56f}, {-0.14f, -0.56f}},
               kTilt)),
           Rgb(96, 106, 116));
  // Nuggets of ore at its foot.
  pen.Part(
      f.Polygon({{0.42f, 0.78f}, {0.52f, 0.55f}, {0.72f, 0.52f}, {0.82f, 0.72f}, {0.66f, 0.9f}}),
      Rgb(242, 193, 78));
  pen.Part(f.Polygon({{0.12f, 0.9f}, {0.2f, 0.74f}, {0.36f, 0.76f}, {0.4f, 0.92f}}),
           Rgb(230, 170, 60));
}

void House(const Pen& pen, glm::vec2 c, float size) {
  const Frame& f = pen.frame;
  // Maps a point of the house's own units to the frame. It converts positions only, so half-sizes
  // and corner radii are multiplied by `size` separately. The pen's outline is not scaled, so both
  // houses have equally thick lines.
  auto at = [c, size](float x, float y) { return c + size * glm::vec2(x, y); };
  // The chimney precedes the roof, whose slope then hides the chimney's foot.
  pen.Part(f.Box(at(0.32f, -0.6f), glm::vec2(0.08f, 0.18f) * size), Rgb(156, 107, 78));
  pen.Part(f.Box(at(0.0f, 0.2f), glm::vec2(0.56f, 0.42f) * size), Rgb(255, 243, 224));
  pen.Part(f.Polygon({at(-0.72f, -0.2f), at(0.72f, -0.2f), at(0.0f, -0.86f)}), Rgb(214, 69, 65));
  pen.Plain(f.Box(at(0.18f, 0.38f), glm::vec2(0.14f, 0.24f) * size, 0.12f * size),
            Rgb(139, 90, 43));
  pen.Plain(f.Box(at(-0.28f, 0.12f), glm::vec2(0.13f, 0.13f) * size), Rgb(110, 160, 205));
}

void Houses(const Pen& pen) {
  // The smaller house is painted first so that it stands behind the larger one.
  House(pen, {0.5f, 0.42f}, 0.62f);
  House(pen, {-0.16f, 0.28f}, 0.98f);
}

// A tower or wall with a row of square battlements on its top edge.
Shape Battlemented(const Frame& f, glm::vec2 centre, glm::vec2 half, int merlons, float merlon) {
  Shape shape = f.Box(centre, half);
  const float top = centre.y - half.y;
  for (int k = 0; k < merlons; ++k) {
    // The outer merlons sit flush with the wall's ends: a half-width of 0.55 with three merlons of
    // 0.085 gives offsets of -0.465, 0 and 0.465. A single merlon is centred separately, because
    // the spacing divides by merlons - 1.
    float x = merlons == 1 ? centre.x
                           : centre.x - half.x + merlon +
                                 (2.0f * half.x - 2.0f * merlon) * static_cast<float>(k) /
                                     static_cast<float>(merlons - 1);
    // Raising the square by 0.9 of its half-size sinks it slightly into the wall, leaving no gap.
    // The union gives Pen::Part one silhouette, so no ink line runs between wall and merlons.
    shape = Union(std::move(shape), f.Box({x, top - merlon * 0.9f}, glm::vec2(merlon)));
  }
  return shape;
}

void Castle(const Pen& pen) {
  const Frame& f = pen.frame;
  const glm::vec4 stone = Rgb(218, 212, 198);
  // The wall comes first so that the towers, painted in the loop, cover its ends.
  pen.Part(Battlemented(f, {0.0f, 0.5f}, {0.55f, 0.42f}, 3, 0.085f), Mix(stone, kInk, 0.08f));
  for (float x : {-0.6f, 0.6f}) {
    pen.Part(f.Capsule({x, -0.45f}, {x, -0.96f}, 0.05f), Rgb(122, 78, 45));
    // The sign of x mirrors the flag, so each points away from the castle's middle.
    pen.Part(f.Polygon({{x, -0.96f}, {x + (x < 0 ? -0.34f : 0.34f), -0.85f}, {x, -0.72f}}),
             Rgb(214, 69, 65));
    pen.Part(Battlemented(f, {x, 0.28f}, {0.24f, 0.64f}, 2, 0.075f), stone);
    pen.Plain(f.Box({x, 0.05f}, {0.05f, 0.1f}, 0.04f), Rgb(90, 70, 54));
  }
  // The circle is centred on the box's top edge with a radius equal to the box's half-width, which
  // turns the gate's top into a round arch.
  pen.Part(Union(f.Box({0.0f, 0.7f}, {0.2f, 0.22f}), f.Circle({0.0f, 0.48f}, 0.2f)),
           Rgb(90, 70, 54));
  for (float x : {-0.1f, 0.0f, 0.1f})
    pen.Plain(f.Capsule({x, 0.36f}, {x, 0.9f}, 0.025f), Rgb(140, 120, 100));
}

struct IconLook {
  std::string_view type;
  glm::vec4 badge;
  // Gets a pen whose frame is already reduced to the symbol's area, so one unit is the symbol's
  // reach and not the badge's.
  void (*symbol)(const Pen&);
};

// The four palette types' badges stand on a ladder of lightness, forest darkest and village
// lightest, so they stay apart to every kind of colour vision and in greyscale.
const IconLook kLooks[] = {
    {"path", Rgb(195, 163, 105), Road},    {"river", Rgb(85, 133, 183), Waves},
    {"forest", Rgb(65, 105, 52), Trees},   {"mountain", Rgb(203, 214, 223), Peaks},
    {"rocks", Rgb(199, 177, 153), Stones}, {"crops", Rgb(247, 215, 116), Windmill},
    {"lodge", Rgb(226, 181, 132), Logs},   {"fisher", Rgb(159, 224, 216), Fish},
    {"mine", Rgb(189, 178, 166), Pickaxe}, {"village", Rgb(250, 215, 200), Houses},
    {"city", Rgb(217, 208, 238), Castle},
};

// Compares names exactly, case included. The result points into the static table, so it stays
// valid after the call; null means the type has no entry.
const IconLook* FindLook(std::string_view type) {
  for (const IconLook& look : kLooks)
    if (look.type == type) return &look;
  return nullptr;
}

// The hexagonal badge: a top face over a darker side, like an island on its column.
void Badge(Canvas& canvas, const Frame& f, glm::vec4 colour) {
  const float line = kOutline * f.scale;
  // The side hexagon lies 0.1 units lower than the top face and is painted first, so only a strip
  // along its lower edges stays visible.
  const Shape side = f.Hexagon({0.0f, 0.07f}, 0.9f);
  canvas.Fill(Grow(side, line), kInk);
  canvas.Fill(side, Mix(colour, kInk, 0.45f));
  const Shape top = f.Hexagon({0.0f, -0.03f}, 0.9f);
  canvas.Fill(Grow(top, line), kInk);
  canvas.FillGradient(top, Mix(colour, kWhite, 0.4f), colour);
}

}  // namespace

glm::vec4 IconColour(std::string_view type) {
  const IconLook* look = FindLook(type);
  return look ? look->badge : Rgb(220, 220, 220);
}

void DrawIcon(Canvas& canvas, const Frame& frame, std::string_view type) {
  const IconLook* look = FindLook(type);
  Badge(canvas, frame, IconColour(type));
  if (!look) return;
  const Frame symbol = frame.Inner(kSymbolCentre, kSymbolReach);
  look->symbol(Pen(canvas, symbol, kOutline / kSymbolReach));
}

void DrawLockedBadge(Canvas& canvas, const Frame& frame) {
  const Frame& f = frame;
  const float line = kOutline * f.scale;
  canvas.Fill(Grow(f.Circle({0.0f, 0.0f}, 0.9f), line), kInk);
  canvas.FillGradient(f.Circle({0.0f, 0.0f}, 0.9f), Rgb(88, 104, 120), Rgb(52, 64, 77));
  // This pen works in the full frame, so the outline needs no division as in DrawIcon.
  const Pen pen(canvas, f, kOutline);
  // With y downward, the arc from -pi to 0 is the upper half circle. Its ends at x = -0.28 and
  // 0.28 meet the two straight legs, and joining them first keeps ink lines out of the seams.
  pen.Part(Union(f.Arc({0.0f, -0.16f}, 0.28f, -kPi, 0.0f, 0.15f),
                 Union(f.Capsule({-0.28f, -0.16f}, {-0.28f, 0.1f}, 0.15f),
                       f.Capsule({0.28f, -0.16f}, {0.28f, 0.1f}, 0.15f))),
           Rgb(203, 211, 219));
  // The lock's body starts at y = -0.02 and covers the legs, which reach down to 0.1, so it must
  // follow the shackle.
  pen.Part(f.Box({0.0f, 0.3f}, {0.44f, 0.32f}, 0.09f), Rgb(242, 193, 78));
  pen.Plain(f.Box({0.0f, 0.14f}, {0.38f, 0.05f}, 0.04f), Rgb(250, 220, 140));
  pen.Plain(Union(f.Circle({0.0f, 0.26f}, 0.085f), f.Box({0.0f, 0.4f}, {0.038f, 0.11f})), kInk);
}

Image IslandIcon(std::string_view type, int size) {
  Canvas canvas(size, size);
  // The frame is centred with half the picture's side as its unit: a size of 128 gives the centre
  // (64, 64) and a scale of 64, so coordinates from -1 to 1 span the picture.
  DrawIcon(canvas, Frame{glm::vec2(size * 0.5f), size * 0.5f}, type);
  return canvas.Finish(glm::vec3(kInk));
}

Image LockedIcon(int size) {
  Canvas canvas(size, size);
  DrawLockedBadge(canvas, Frame{glm::vec2(size * 0.5f), size * 0.5f});
  return canvas.Finish(glm::vec3(kInk));
}

Image CounterBadge(int size) {
  Canvas canvas(size, size);
  const Frame f{glm::vec2(size * 0.5f), size * 0.5f};
  // The ink disc shows as a rim 0.1 units wide around the smaller disc, which is 3.2 pixels at a
  // size of 64.
  canvas.Fill(f.Circle({0.0f, 0.0f}, 0.94f), kInk);
  canvas.FillGradient(f.Circle({0.0f, 0.0f}, 0.84f), Rgb(255, 252, 240), Rgb(240, 228, 200));
  return canvas.Finish(glm::vec3(kInk));
}

}  // namespace tl::pictures
