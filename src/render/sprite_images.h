#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "render/image.h"

namespace tl {

// The size and corner radius, in pixels, of a rounded rectangle picture.
struct RoundedShape {
  int width = 0;
  int height = 0;
  int radius = 0;
};

// The pictures sprites and interface images are drawn with, by name. Each is made in code the
// first time it is asked for; unknown names get a plain rounded square to tint.
class SpriteImages {
 public:
  // Knows the built-in pictures ("cell_outline", "cell_filled", "cross", "particle", ...), the
  // island icons "icon_<type>", "icon_locked", "counter_badge" and "tutorial_0".."tutorial_9".
  SpriteImages();

  // Makes `name` draw the picture `make` returns; replaces an earlier one of that name.
  void RegisterSprite(const std::string& name, std::function<Image()> make);
  // True when a picture of that name is registered or made from its name: "rounded_WxH_R" is a
  // white W x H rectangle (sides 1 to 2048) with corners rounded by R pixels.
  bool Has(const std::string& name) const;
  // The picture for `name`, made on first use; the fallback for an unknown name or a maker that
  // returned an empty picture.
  const Image& Get(const std::string& name);
  // The shape of the picture `name` when it is a "rounded_WxH_R" rectangle made from its name,
  // which is white and fully opaque inside its rounded corners; null for any other picture.
  const RoundedShape* Rounded(const std::string& name);
  // Lets go of the picture made for `name`; it is made again when next asked for.
  void Forget(const std::string& name);
  // The picture drawn for unknown names: a white rounded square.
  const Image& Fallback() const { return fallback_; }

 private:
  struct Entry {
    std::function<Image()> make;
    Image image;
    bool made = false;
    std::optional<RoundedShape> rounded;
  };
  // The entry for `name`, made for a name that describes its picture; null when unknown.
  Entry* Find(const std::string& name);

  std::unordered_map<std::string, Entry> entries_;
  Image fallback_;
};

}  // namespace tl
