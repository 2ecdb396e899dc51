#pragma once

namespace tl {

class Object;
class Scene;

// Makes the object "Background Grid" at the root, a `GridGenerator` that lays out its 100 cells
// when it starts, and its cell template (a `GridCell` with no look) in the hidden object
// "Background Library".
Object& BuildBackgroundGrid(Scene& scene);

}  // namespace tl
