#include "render/picture_tutorials.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "render/picture_canvas.h"
#include "render/picture_icons.h"

namespace tl::pictures {
namespace {

constexpr float kSqrt3 = 1.7320508f;
// Corner radius of a board cell in picture pixels, before the drawing is fitted.
constexpr float kCell = 68.0f;
// Free space kept between the drawing and the picture's edge.
constexpr float kMargin = 34.0f;
// A small drawing is enlarged at most this much to fill the picture.
constexpr float kMostEnlarged = 1.45f;
constexpr float kCorner = 28.0f;

const glm::vec4 kInk = Rgb(38, 50, 62);
const glm::vec4 kWhite = Rgb(255, 255, 255);

// How the drawing lands on the picture: a point of the drawing goes to `offset` + `scale` times
// it.
struct Placement {
  glm::vec2 offset{0.0f};
  float scale = 1.0f;
  glm::vec2 operator()(glm::vec2 p) const { return offset + p * scale; }
};

// The centre of board cell (q, r) of a flat-topped grid, before fitting.
glm::vec2 Cell(float q, float r) {
  return {1.5f * kCell * q, kSqrt3 * kCell * (r + q * 0.5f)};
}

// A little board drawn piece by piece: pieces are collected with their extent, sorted by layer,
// and the whole drawing is centred and fitted on the sea when it is finished.
class Sketch {
 public:
  enum Layer { kUnder, kTiles, kMarks, kAbove };

  void Tile(float q, float r, std::string_view type) { TileAt(Cell(q, r), type, 1.0f, kTiles); }

  // A tile that cannot be moved, with a padlock on its shoulder.
  void LockedTile(float q, float r, std::string_view type) {
    Tile(q, r, type);
    const glm::vec2 at = Cell(q, r) + glm::vec2(0.55f, -0.5f) * kCell;
    Add(kMarks, at, glm::vec2(0.5f * kCell), [at](Canvas& canvas, const Placement& place) {
      DrawLockedBadge(canvas, Frame{place(at), 0.5f * kCell * place.scale});
    });
  }

  // A free cell where a tile can go, drawn like the board's highlighted cells.
  void Slot(float q, float r) {
    const glm::vec2 at = Cell(q, r);
    Add(kUnder, at, glm::vec2(kCell), [at](Canvas& canvas, const Placement& place) {
      const Frame f{place(at), kCell * place.scale};
      canvas.Fill(f.Hexagon({0.0f, 0.0f}, 0.9f), Rgb(255, 255, 255, 0.3f));
      canvas.Fill(Edge(f.Hexagon({0.0f, 0.0f}, 0.86f), 0.07f * f.scale), Rgb(255, 255, 255, 0.95f));
    });
  }

  // A tile carried in from `from` (relative to the cell) and dropped on cell (q, r), which is
  // drawn as a free slot.
  void Incoming(float q, float r, std::string_view type, glm::vec2 from) {
    Slot(q, r);
    const glm::vec2 target = Cell(q, r);
    const glm::vec2 start = target + from * kCell;
    const glm::vec2 toward = glm::normalize(target - start);
    const glm::vec2 bend(-toward.y, toward.x);
    Arrow(start + toward * 0.75f * kCell, (start + target) * 0.5f + bend * 0.35f * kCell,
          target - toward * 0.35f * kCell);
    const glm::vec2 shadow = start + glm::vec2(0.0f, 0.55f * kCell);
    Add(kAbove, shadow, glm::vec2(0.7f, 0.25f) * kCell,
        [shadow](Canvas& canvas, const Placement& place) {
          const Frame f{place(shadow), kCell * place.scale};
          canvas.Fill(f.Ellipse({0.0f, 0.0f}, {0.62f, 0.2f}), Rgb(10, 40, 60, 0.25f));
        });
    TileAt(start, type, 0.8f, kAbove);
  }

  // A curved arrow from `a` bending toward `c` to the tip at `b`.
  void Arrow(glm::vec2 a, glm::vec2 c, glm::vec2 b) {
    const glm::vec2 lo = glm::min(glm::min(a, b), c);
    const glm::vec2 hi = glm::max(glm::max(a, b), c);
    Add(kAbove, (lo + hi) * 0.5f, (hi - lo) * 0.5f + glm::vec2(20.0f),
        [a, b, c](Canvas& canvas, const Placement& place) {
          const float s = place.scale;
          std::vector<glm::vec2> points;
          for (int i = 0; i <= 24; ++i) {
            float t = static_cast<float>(i) / 24.0f;
            points.push_back(place((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b));
          }
          const glm::vec2 tip = points.back();
          const glm::vec2 along = glm::normalize(tip - points[points.size() - 3]);
          const glm::vec2 side(-along.y, along.x);
          const float head = 26.0f * s;
          // The shaft stops inside the head so its round end does not poke out of the tip.
          while (points.size() > 2 && glm::length(points.back() - tip) < head * 0.8f)
            points.pop_back();
          const Frame pixels{glm::vec2(0.0f), 1.0f};
          Shape arrow =
              Union(pixels.Polyline(points, 13.0f * s),
                    pixels.Polygon({tip + along * 4.0f * s, tip - along * head + side * head * 0.7f,
                                    tip - along * head - side * head * 0.7f}));
          canvas.Fill(Grow(arrow, 4.0f * s), kInk);
          canvas.Fill(arrow, kWhite);
        });
  }

  // The red cross the board puts on rocks while a tile is held.
  void Cross(float q, float r) {
    const glm::vec2 at = Cell(q, r) + glm::vec2(0.0f, -0.05f * kCell);
    Add(kMarks, at, glm::vec2(0.5f * kCell), [at](Canvas& canvas, const Placement& place) {
      const Frame f{place(at), kCell * place.scale};
      Shape cross = Union(f.Capsule({-0.34f, -0.34f}, {0.34f, 0.34f}, 0.2f),
                          f.Capsule({-0.34f, 0.34f}, {0.34f, -0.34f}, 0.2f));
      canvas.Fill(Grow(cross, 0.06f * f.scale), kWhite);
      canvas.Fill(cross, Rgb(224, 65, 58, 0.92f));
    });
  }

  // A green plus on the edge between two cells: the first feeds or grows the second.
  void Plus(float q1, float r1, float q2, float r2) {
    const glm::vec2 at = (Cell(q1, r1) + Cell(q2, r2)) * 0.5f;
    Add(kMarks, at, glm::vec2(0.3f * kCell), [at](Canvas& canvas, const Placement& place) {
      const Frame f{place(at), kCell * place.scale};
      canvas.Fill(f.Circle({0.0f, 0.0f}, 0.3f), kInk);
      canvas.Fill(f.Circle({0.0f, 0.0f}, 0.25f), Rgb(76, 175, 80));
      canvas.Fill(Union(f.Capsule({-0.13f, 0.0f}, {0.13f, 0.0f}, 0.08f),
                        f.Capsule({0.0f, -0.13f}, {0.0f, 0.13f}, 0.08f)),
                  kWhite);
    });
  }

  // A pale glow behind a group of cells, such as a lake of rivers.
  void Glow(std::vector<glm::vec2> cells) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2& cell : cells) {
      cell = Cell(cell.x, cell.y);
      lo = glm::min(lo, cell);
      hi = glm::max(hi, cell);
    }
    Add(kUnder, (lo + hi) * 0.5f, (hi - lo) * 0.5f + glm::vec2(1.2f * kCell),
        [cells](Canvas& canvas, const Placement& place) {
          const Frame pixels{glm::vec2(0.0f), 1.0f};
          const float radius = kCell * place.scale;
          Shape glow = pixels.Hexagon(place(cells.front()), radius);
          for (size_t i = 1; i < cells.size(); ++i)
            glow = Union(std::move(glow), pixels.Hexagon(place(cells[i]), radius));
          glow = Grow(std::move(glow), 0.14f * radius);
          canvas.Fill(glow, Rgb(255, 255, 255, 0.28f));
          canvas.Fill(Edge(glow, 5.0f * place.scale), Rgb(255, 255, 255, 0.8f));
        });
  }

  // The sea with the drawing centred on it, shrunk if it would not fit.
  Image Finish() const {
    const glm::vec2 size(kTutorialPictureWidth, kTutorialPictureHeight);
    Canvas canvas(kTutorialPictureWidth, kTutorialPictureHeight);
    const Frame pixels{glm::vec2(0.0f), 1.0f};
    const Shape sea = pixels.Box(size * 0.5f, size * 0.5f, kCorner);
    canvas.FillGradient(sea, Rgb(124, 204, 226), Rgb(50, 146, 188));
    for (glm::vec2 wave : {glm::vec2(0.12f, 0.2f), glm::vec2(0.86f, 0.14f), glm::vec2(0.08f, 0.82f),
                           glm::vec2(0.9f, 0.78f), glm::vec2(0.52f, 0.93f)})
      canvas.Fill(pixels.Arc(wave * size, 22.0f, -2.4f, -0.7f, 4.0f), Rgb(255, 255, 255, 0.35f));

    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Piece& piece : pieces_) {
      lo = glm::min(lo, piece.centre - piece.reach);
      hi = glm::max(hi, piece.centre + piece.reach);
    }
    Placement place;
    const glm::vec2 room = size - glm::vec2(2.0f * kMargin);
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1.0f));
    place.scale = std::min({kMostEnlarged, room.x / extent.x, room.y / extent.y});
    place.offset = size * 0.5f - (lo + hi) * 0.5f * place.scale;

    std::vector<const Piece*> order;
    for (const Piece& piece : pieces_) order.push_back(&piece);
    std::stable_sort(order.begin(), order.end(),
                     [](const Piece* a, const Piece* b) { return a->layer < b->layer; });
    for (const Piece* piece : order) piece->draw(canvas, place);
    return canvas.Finish(glm::vec3(Rgb(16, 38, 52)));
  }

 private:
  struct Piece {
    Layer layer;
    glm::vec2 centre;
    glm::vec2 reach;
    std::function<void(Canvas&, const Placement&)> draw;
  };

  void Add(Layer layer, glm::vec2 centre, glm::vec2 reach,
           std::function<void(Canvas&, const Placement&)> draw) {
    pieces_.push_back({layer, centre, reach, std::move(draw)});
  }

  void TileAt(glm::vec2 at, std::string_view type, float size, Layer layer) {
    Add(layer, at, glm::vec2(1.0f, 0.92f) * kCell * size,
        [at, type, size](Canvas& canvas, const Placement& place) {
          DrawIcon(canvas, Frame{place(at), kCell * size * place.scale}, type);
        });
  }

  std::vector<Piece> pieces_;
};

// Gather resources to the city: a path joins the mill to the city.
void MillPathCity(Sketch& s) {
  s.Tile(-1, 0, "crops");
  s.Incoming(0, 0, "path", {1.7f, 2.1f});
  s.Tile(1, -1, "city");
}

// Crops grow next to rivers: rivers around the mill, one more coming.
void RiversAroundMill(Sketch& s) {
  s.Tile(0, 0, "crops");
  s.Tile(-1, 0, "river");
  s.Tile(0, -1, "river");
  s.Plus(-1, 0, 0, 0);
  s.Plus(0, -1, 0, 0);
  s.Incoming(1, 0, "river", {2.1f, 0.6f});
}

// Mountains feed rivers, rivers feed the mill, a path leads to the city.
void MountainToCity(Sketch& s) {
  s.Tile(-3, 1, "mountain");
  s.Tile(-2, 1, "river");
  s.Tile(-1, 0, "river");
  s.Tile(0, 0, "crops");
  s.Tile(1, -1, "path");
  s.Tile(2, -1, "city");
  const glm::vec2 from = Cell(-3, 1) + glm::vec2(0.0f, 1.45f * kCell);
  const glm::vec2 to = Cell(2, -1) + glm::vec2(0.0f, 1.0f * kCell);
  s.Arrow(from, (from + to) * 0.5f + glm::vec2(0.0f, 0.7f * kCell), to);
}

// Forests fed by a river grow and feed the lumber camp.
void ForestsForLodge(Sketch& s) {
  s.Tile(-2, 0, "mountain");
  s.Tile(-1, 0, "river");
  s.Tile(0, -1, "forest");
  s.Tile(0, 0, "forest");
  s.Tile(1, -1, "forest");
  s.Tile(1, 0, "lodge");
  s.Plus(-1, 0, 0, 0);
  s.Plus(0, 0, 1, 0);
  s.Plus(1, -1, 1, 0);
}

// A locked island stays; any other can be moved.
void LockedAndFree(Sketch& s) {
  s.LockedTile(-2, 1, "crops");
  s.Tile(0, 0, "path");
  s.Slot(2, -1);
  s.Arrow(Cell(0, 0) + glm::vec2(0.2f, -0.85f) * kCell,
          Cell(1, -1) + glm::vec2(0.0f, -1.4f * kCell),
          Cell(2, -1) + glm::vec2(-0.2f, -0.75f) * kCell);
}

// Rocks cannot be built on: the path goes around them.
void AroundTheRocks(Sketch& s) {
  s.Tile(-2, 1, "crops");
  s.Tile(-1, 0, "path");
  s.Tile(0, -1, "path");
  s.Tile(1, -1, "path");
  s.Tile(2, -1, "city");
  for (auto [q, r] : {std::pair{-1, 1}, std::pair{0, 0}, std::pair{1, 0}}) {
    s.Tile(static_cast<float>(q), static_cast<float>(r), "rocks");
    s.Cross(static_cast<float>(q), static_cast<float>(r));
  }
}

// Mines work next to mountains; mountains go anywhere.
void MineByMountains(Sketch& s) {
  s.Tile(0, 0, "mine");
  s.Tile(-1, 0, "mountain");
  s.Tile(0, 1, "mountain");
  s.Plus(-1, 0, 0, 0);
  s.Plus(0, 1, 0, 0);
  s.Incoming(2, -1, "mountain", {1.2f, -1.6f});
}

// Workshops carry the road: mine and mill in a line lead to the city.
void WorkshopsInLine(Sketch& s) {
  s.Tile(-2, 2, "mountain");
  s.Tile(-2, 1, "mine");
  s.Tile(-1, 0, "crops");
  s.Tile(0, 0, "path");
  s.Tile(1, -1, "city");
  s.Arrow(Cell(-2, 1) + glm::vec2(0.1f, -0.95f) * kCell,
          Cell(-1, 0) + glm::vec2(0.4f, -1.55f) * kCell,
          Cell(1, -1) + glm::vec2(-0.55f, -0.85f) * kCell);
}

// Three rivers side by side make a lake for the fishing lodge.
void LakeForFisher(Sketch& s) {
  s.Glow({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
  s.Tile(0, 0, "river");
  s.Tile(1, 0, "river");
  s.Tile(0, 1, "river");
  s.Tile(-1, 1, "fisher");
  s.Plus(0, 0, -1, 1);
  s.Plus(0, 1, -1, 1);
}

// Villages grow beside any path, workshops included.
void VillagesByPaths(Sketch& s) {
  s.Tile(-1, 1, "crops");
  s.Tile(0, 0, "path");
  s.Tile(1, -1, "path");
  s.Tile(2, -1, "city");
  s.Tile(-1, 0, "village");
  s.Tile(1, 0, "village");
  s.Incoming(0, 1, "village", {1.9f, 0.9f});
}

}  // namespace

Image TutorialPicture(int number) {
  static constexpr void (*kScenes[kTutorialPictureCount])(Sketch&) = {
      MillPathCity,   RiversAroundMill, MountainToCity,  ForestsForLodge, LockedAndFree,
      AroundTheRocks, MineByMountains,  WorkshopsInLine, LakeForFisher,   VillagesByPaths};
  if (number < 0 || number >= kTutorialPictureCount) return Image();
  Sketch sketch;
  kScenes[number](sketch);
  return sketch.Finish();
}

}  // namespace tl::pictures
