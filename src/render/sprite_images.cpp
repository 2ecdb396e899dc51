#include "render/sprite_images.h"

#include <utility>

#include "render/sprite_pictures.h"

namespace tl {

SpriteImages::SpriteImages() : fallback_(pictures::RoundedSquare(128, 0.25f)) {
  RegisterSprite("cell_outline", [] { return pictures::HexRing(256, 0.07f); });
  RegisterSprite("cell_filled", [] { return pictures::FilledHex(256, 0.45f, 0.07f); });
  RegisterSprite("cross", [] { return pictures::Cross(128, 0.28f); });
  RegisterSprite("grid_dot", [] { return pictures::SoftDot(32, 0.5f); });
  RegisterSprite("particle", [] { return pictures::SoftDot(64, 0.8f); });
  RegisterSprite("rounded_square", [] { return pictures::RoundedSquare(64, 0.3f); });
  RegisterSprite("white", [] { return pictures::White(); });
}

void SpriteImages::RegisterSprite(const std::string& name, std::function<Image()> make) {
  entries_[name] = Entry{std::move(make), Image(), false};
}

bool SpriteImages::Has(const std::string& name) const {
  return entries_.count(name) > 0;
}

const Image& SpriteImages::Get(const std::string& name) {
  auto found = entries_.find(name);
  if (found == entries_.end()) return fallback_;
  Entry& entry = found->second;
  if (!entry.made) {
    if (entry.make) entry.image = entry.make();
    entry.made = true;
  }
  bool usable =
      !entry.image.Empty() &&
      entry.image.pixels.size() == static_cast<size_t>(entry.image.width) * entry.image.height * 4;
  return usable ? entry.image : fallback_;
}

}  // namespace tl
