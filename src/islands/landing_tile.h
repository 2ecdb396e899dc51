#pragma once

namespace tl {

class HexGrid;
class HexTile;
class Object;

// The free board cell an island would land on if let go now: of the free cells whose collider box
// overlaps the island's, the one whose centre lies nearest the island's centre (of equally near
// ones the later in board order). Null when the island overlaps no free cell.
HexTile* LandingTile(const HexGrid& grid, const Object& island);

}  // namespace tl
