#include "render/sprite_images.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "render/picture_feedback.h"
#include "render/picture_icons.h"
#include "render/picture_tutorials.h"
#include "render/sprite_pictures.h"
#include "rules/island_types.h"

namespace tl {
namespace {

// Icons are drawn large enough to stay crisp on a dense phone screen.
constexpr int kIconSize = 128;
constexpr int kLargestRounded = 2048;

// Reads "rounded_WxH_R" with whole numbers in range; nothing for any other name.
std::optional<RoundedShape> ReadRoundedName(const std::string& name) {
  RoundedShape size;
  char end = 0;
  // The last %c catches leftover text: rounded_64x32_8 fills three fields, while rounded_64x32_8b
  // fills a fourth and is refused.
  if (std::sscanf(name.c_str(), "rounded_%dx%d_%d%c", &size.width, &size.height, &size.radius,
                  &end) != 3)
    return std::nullopt;
  // Writing the numbers back out gives each shape a single name: rounded_064x32_8 reads as 64 but
  // comes back without the zero, so it is refused and cannot become a second entry for the same
  // picture.
  if (name != "rounded_" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_" +
                  std::to_string(size.radius))
    return std::nullopt;
  auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  // Negative numbers survive the check above and stop here. The cap also bounds a picture to 2048
  // x 2048 x 4 bytes, 16 MiB.
  if (!inRange(size.width, 1, kLargestRounded) || !inRange(size.height, 1, kLargestRounded) ||
      !inRange(size.radius, 0, kLargestRounded))
    return std::nullopt;
  return size;
}

}  // namespace

SpriteImages::SpriteImages() : fallback_(pictures::RoundedSquare(128, 0.25f)) {
  RegisterSprite("cell_outline", [] { return pictures::HexRing(256, 0.07f); });
  RegisterSprite("cell_filled", [] { return pictures::FilledHex(256, 0.45f, 0.07f); });
  RegisterSprite("cross", [] { return pictures::Cross(128, 0.28f); });
  RegisterSprite("particle", [] { return pictures::SoftDot(64, 0.8f); });
  RegisterSprite("rounded_square", [] { return pictures::RoundedSquare(64, 0.3f); });
  RegisterSprite("white", [] { return pictures::White(); });
  for (const rules::IslandTypeInfo& info : rules::kIslandTypes)
    RegisterSprite(std::string(info.icon),
                   [type = info.name] { return pictures::IslandIcon(type, kIconSize); });
  RegisterSprite("icon_locked", [] { return pictures::LockedIcon(kIconSize); });
  RegisterSprite("icon_no", [] { return pictures::NoMarkIcon(kIconSize); });
  RegisterSprite("icon_no_road", [] { return pictures::NoRoadIcon(kIconSize); });
  RegisterSprite("icon_tick", [] { return pictures::TickIcon(kIconSize); });
  RegisterSprite("counter_badge", [] { return pictures::CounterBadge(kIconSize); });
  for (int n = 0; n < pictures::kTutorialPictureCount; ++n)
    RegisterSprite("tutorial_" + std::to_string(n), [n] { return pictures::TutorialPicture(n); });
}

void SpriteImages::RegisterSprite(const std::string& name, std::function<Image()> make) {
  // Replacing the whole entry also drops the old picture and any rounded shape, so Get runs the
  // new maker.
  entries_[name] = Entry{std::move(make), Image(), false, std::nullopt};
}

bool SpriteImages::Has(const std::string& name) const {
  return entries_.count(name) > 0 || ReadRoundedName(name).has_value();
}

SpriteImages::Entry* SpriteImages::Find(const std::string& name) {
  auto found = entries_.find(name);
  if (found != entries_.end()) return &found->second;
  const std::optional<RoundedShape> rounded = ReadRoundedName(name);
  if (!rounded) return nullptr;
  RegisterSprite(name, [size = *rounded] {
    return pictures::RoundedRect(size.width, size.height, static_cast<float>(size.radius));
  });
  Entry& entry = entries_.at(name);
  // Set after registering, because RegisterSprite clears the shape. A rounded name that was
  // registered explicitly is found earlier and so has no shape.
  entry.rounded = rounded;
  return &entry;
}

const RoundedShape* SpriteImages::Rounded(const std::string& name) {
  Entry* found = Find(name);
  return found && found->rounded ? &*found->rounded : nullptr;
}

void SpriteImages::Forget(const std::string& name) {
  auto found = entries_.find(name);
  // Without a maker the picture could not be built again, so it is kept.
  if (found == entries_.end() || !found->second.make) return;
  found->second.image = Image();
  found->second.made = false;
}

const Image& SpriteImages::Get(const std::string& name) {
  Entry* found = Find(name);
  if (!found) return fallback_;
  Entry& entry = *found;
  if (!entry.made) {
    if (entry.make) entry.image = entry.make();
    // Set even when the result is empty, so a maker that yields nothing runs once and not on each
    // request.
    entry.made = true;
  }
  bool usable =
      !entry.image.Empty() &&
      entry.image.pixels.size() == static_cast<size_t>(entry.image.width) * entry.image.height * 4;
  return usable ? entry.image : fallback_;
}

}  // namespace tl
