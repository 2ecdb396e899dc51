#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "board/cube_index.h"
#include "board/hex_layout.h"
#include "board/offset_index.h"
#include "engine/component.h"
#include "engine/display.h"
#include "engine/ref.h"

namespace tl {

class Island;

// The record on each board cell: its coordinates, the island standing on it, its two pictures and
// path-search bookkeeping.
class HexTile : public ComponentOf<HexTile> {
 public:
  // Cube coordinates, written when the board is built.
  CubeIndex index;
  // Axial column and row, the coordinates the rules read.
  int32_t qC = 0;
  int32_t rC = 0;
  // Preview counter of the placement preview.
  int32_t production = 0;
  // The island standing on the cell, empty when the cell is free.
  Ref<Island> island;
  // The picture of a plain cell.
  Sprite outlineSprite;
  // The picture of a highlighted cell.
  Sprite filledSprite;

  // --- path-search bookkeeping ---
  int32_t MoveCost() const { return moveCost_; }
  void SetMoveCost(int32_t value) { moveCost_ = value; }
  int32_t GCost() const { return gCost_; }
  void SetGCost(int32_t value) { gCost_ = value; }
  int32_t HCost() const { return hCost_; }
  void SetHCost(int32_t value) { hCost_ = value; }
  // Always GCost + HCost (wrapping); not stored.
  int32_t FCost() const { return WrapAdd(gCost_, hCost_); }
  // The tile this one was reached from, or null.
  HexTile* Parent() const { return parent_.get(); }
  // `parent` must be a tile on a scene object, or null.
  void SetParent(HexTile* parent) { parent_ = Ref<HexTile>(parent); }

  // --- highlighting ---
  // The cell's sprite display shows `outlineSprite`; nothing happens on a cell without one.
  void SetOutline();
  // The cell's sprite display shows `filledSprite`; nothing happens on a cell without one.
  void SetFilled();
  // The first sprite display on the tile object or its shown children (shown objects only).
  SpriteDisplay* FindSpriteDisplay() const;
  // Both ends of the tile object's outline line take `colour`; no line, no change.
  void LineColour(const glm::vec4& colour);
  // The outline line's start and end colours; no line, no change.
  void LineColour(const glm::vec4& start, const glm::vec4& end);
  // Both ends of the outline line take `width`; no line, no change.
  void LineWidth(float width);
  // The outline line's start and end widths; no line, no change.
  void LineWidth(float start, float end);

  // --- class-wide layout helpers ---
  // Corner number `corner` of a cell centred at `origin`, at y = 0.
  static glm::vec3 Corner(const glm::vec3& origin, float radius, int32_t corner,
                          HexOrientation orientation);
  // Builds a new hexagon mesh into `slot`, replacing what it held.
  static void GetHexMesh(float radius, HexOrientation orientation,
                         std::shared_ptr<const Mesh>& slot);
  static OffsetIndex CubeToEvenFlat(const CubeIndex& cube) { return tl::CubeToEvenFlat(cube); }
  static OffsetIndex CubeToOddFlat(const CubeIndex& cube) { return tl::CubeToOddFlat(cube); }
  static OffsetIndex CubeToEvenPointy(const CubeIndex& cube) { return tl::CubeToEvenPointy(cube); }
  static OffsetIndex CubeToOddPointy(const CubeIndex& cube) { return tl::CubeToOddPointy(cube); }
  static CubeIndex EvenFlatToCube(const OffsetIndex& o) { return tl::EvenFlatToCube(o); }
  static CubeIndex OddFlatToCube(const OffsetIndex& o) { return tl::OddFlatToCube(o); }
  static CubeIndex EvenPointyToCube(const OffsetIndex& o) { return tl::EvenPointyToCube(o); }
  static CubeIndex OddPointyToCube(const OffsetIndex& o) { return tl::OddPointyToCube(o); }

 private:
  LineDisplay* OutlineLine() const;

  int32_t moveCost_ = 0;
  int32_t gCost_ = 0;
  int32_t hCost_ = 0;
  Ref<HexTile> parent_;
};

// A free-standing record (on no object, on no board) whose index is the sum of the two tiles'
// indices; every other field has its default. The operands are unchanged.
HexTile operator+(const HexTile& one, const HexTile& two);

}  // namespace tl
