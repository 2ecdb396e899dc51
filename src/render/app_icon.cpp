#include "render/app_icon.h"

#include "render/picture_canvas.h"
#include "render/picture_icons.h"

namespace tl::pictures {
namespace {

// The sea as the game's camera clears to it, a shade deeper at the foot.
constexpr glm::vec4 kSeaTop{0.55f, 0.8f, 0.9f, 1.0f};
constexpr glm::vec4 kSeaFoot{0.36f, 0.62f, 0.78f, 1.0f};
// The badge's reach as a share of the icon's size: shown whole, and inside the circle a launcher
// keeps of a maskable icon.
constexpr float kBadgeShare = 0.46f;
constexpr float kMaskableBadgeShare = 0.36f;

}  // namespace

Image AppIcon(int size, bool maskable) {
  Canvas canvas(size, size);
  const float half = size * 0.5f;
  const Frame whole{glm::vec2(half), half};
  canvas.FillGradient(whole.Box({0.0f, 0.0f}, {1.0f, 1.0f}), kSeaTop, kSeaFoot);
  DrawIcon(canvas, Frame{glm::vec2(half), size * (maskable ? kMaskableBadgeShare : kBadgeShare)},
           "city");
  return canvas.Finish(glm::vec3(kSeaTop));
}

}  // namespace tl::pictures
