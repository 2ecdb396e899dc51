#pragma once

namespace tl {

class HexGrid;
class Scene;

// Makes the board's river library: the numbered river meshes "River01"... in `riverMeshes`, their
// road counterparts "Road01"... in `pathMeshes` (entry n for river mesh n), and under
// `riverObjects` one overlay per connection code ("0", "0-1", ... "0-1-2-3-4-5", in the order of
// their side sets read as numbers), each showing a shared river mesh turned about the vertical
// axis so that it reaches exactly the edges of its code's sides. Makes no road overlays.
void BuildRiverLibrary(Scene& scene, HexGrid& grid);

// `BuildRiverLibrary`, then the road library under `pathsObjects` from it
// (`HexGrid::GeneratePathObjects`).
void BuildOverlayLibraries(Scene& scene, HexGrid& grid);

}  // namespace tl
