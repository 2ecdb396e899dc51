#pragma once

namespace tl {

class Object;
class Scene;

// Makes the object "Fireworks" at the root: a switched-off `FireWorksGenerator` whose hidden
// children are three firework templates, each a particle burst with its own bang.
Object& BuildFireworks(Scene& scene);

}  // namespace tl
