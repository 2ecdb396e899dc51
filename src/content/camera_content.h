#pragma once

namespace tl {

class Object;
class Scene;

// Makes the object "Main Camera" at the root: an orthographic camera on the +z side of the board,
// tilted down toward the board centre (screen up is world -z, screen right world +x), with the
// opening zoom `PanZoom`.
Object& BuildCamera(Scene& scene);

}  // namespace tl
