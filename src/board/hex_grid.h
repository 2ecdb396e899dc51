#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "board/cube_index.h"
#include "board/hex_layout.h"
#include "board/hex_tile.h"
#include "engine/component.h"
#include "engine/display.h"
#include "engine/mesh.h"
#include "engine/ref.h"

namespace tl {

class Island;
class Object;

// A road overlay could not be made from a river overlay: its mesh carries no usable number.
class OverlayLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record on the board object: how the board is built, its links to templates and overlay
// libraries, the session's islands and tiles, and the cells of the last build by tile key.
class HexGrid : public ComponentOf<HexGrid> {
 public:
  // Tile key to cell, for the cells of the last build.
  using TileMap = std::unordered_map<std::string, Ref<HexTile>>;

  MapShape mapShape = MapShape::Rectangle;
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  HexOrientation hexOrientation = HexOrientation::Flat;
  // Distance from a cell's centre to each of its corners, in world units.
  float hexRadius = 1.0f;
  Material hexMaterial;
  bool addColliders = true;
  bool drawOutlines = true;
  // Material of the cell outlines.
  Material lineMaterial;
  // The tile template: an object in the scene that is copied for every cell.
  Ref<Object> tileObject;
  // The islands of the current session, in the order they were added.
  std::vector<Ref<Island>> islands;
  // Container whose children are the river overlays.
  Ref<Object> riverObjects;
  // Container whose children are the road overlays.
  Ref<Object> pathsObjects;
  // Every cell of the board, in board order (filled when a session starts).
  std::vector<Ref<HexTile>> hexTiles;
  std::vector<std::shared_ptr<const Mesh>> riverMeshes;
  // Road meshes; entry n counted from 1 matches river mesh number n.
  std::vector<std::shared_ptr<const Mesh>> pathMeshes;
  // Parent of temporary marker objects.
  Ref<Object> helpers;
  // Template of the marker placed over rocks islands.
  Ref<Object> crossObject;

  // The cells of the last build by tile key (the dictionary itself, not a copy).
  const TileMap& Tiles() const { return grid; }
  // The hexagon mesh of the last build, shared by its cell colliders; null before any build.
  const std::shared_ptr<const Mesh>& HexMesh() const { return hexMesh; }

  // --- authoring ---
  // Removes the previous build's cells, rebuilds the hexagon mesh, makes the cells of `mapShape`
  // as children of the board object and removes the tile template at the end of the frame.
  void GenerateGrid();
  // Logs "Clearing grid...", empties `hexTiles`, destroys every cell held in the dictionary at
  // once and empties it. Cells not in the dictionary are left alone.
  void ClearGrid();
  // Replaces the hexagon mesh with a new one for `hexRadius` and `hexOrientation`.
  void GetMesh();
  // For each river overlay in child order, adds under `pathsObjects` a copy with the same name and
  // placement that shows road mesh n, n being the last two digits of the river mesh's name.
  // Nothing is removed first. Throws OverlayLibraryError at the first overlay without a usable
  // number (or without a road library to fill); the road overlays made before it stay.
  void GeneratePathObjects();

  // --- queries on the cells of the last build ---
  // The cell under the tile key of `index`, or null.
  HexTile* TileAt(const CubeIndex& index) const;
  HexTile* TileAt(int32_t x, int32_t y, int32_t z) const;
  // Takes the cube x and z (y = -x - z), not q and r.
  HexTile* TileAt(int32_t x, int32_t z) const;
  // The built cells next to `tile`, in the order of the six directions; empty for null.
  std::vector<HexTile*> Neighbours(const HexTile* tile) const;
  std::vector<HexTile*> Neighbours(const CubeIndex& index) const;
  std::vector<HexTile*> Neighbours(int32_t x, int32_t y, int32_t z) const;
  std::vector<HexTile*> Neighbours(int32_t x, int32_t z) const;
  // The built cells within `range` steps of `center`, itself included, ordered by the x offset,
  // then the y offset, both rising; empty for null or a negative range.
  std::vector<HexTile*> TilesInRange(const HexTile* center, int32_t range) const;
  std::vector<HexTile*> TilesInRange(const CubeIndex& index, int32_t range) const;
  std::vector<HexTile*> TilesInRange(int32_t x, int32_t y, int32_t z, int32_t range) const;
  std::vector<HexTile*> TilesInRange(int32_t x, int32_t z, int32_t range) const;
  // |Δx| + |Δy| + |Δz|: twice the number of steps, so adjacent cells are 2 apart.
  static int32_t Distance(const CubeIndex& a, const CubeIndex& b);
  static int32_t Distance(const HexTile& a, const HexTile& b);

 private:
  void GenHexShape();
  void GenRectShape();
  void GenParrallShape();
  void GenTriShape();
  // Makes one cell from the template at world `position`, named "q,r"; null without a usable
  // template.
  HexTile* CreateHexGO(const glm::vec3& position, int32_t q, int32_t r);
  // Makes the cell at axial (q, r) with its cube index and files it under its tile key.
  HexTile* AddCell(int32_t q, int32_t r);
  void Log(std::string_view line) const;

  TileMap grid;
  std::shared_ptr<const Mesh> hexMesh;
  std::array<CubeIndex, 6> directions{CubeIndex(1, -1, 0), CubeIndex(1, 0, -1),
                                      CubeIndex(0, 1, -1), CubeIndex(-1, 1, 0),
                                      CubeIndex(-1, 0, 1), CubeIndex(0, -1, 1)};
};

}  // namespace tl
