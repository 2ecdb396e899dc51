#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace tl {

class Preferences;

// Preferences keys of the desktop window as it was left: its size in screen units as "WxH" (the
// size it comes back to out of fullscreen) and whether it covered the monitor (0 or 1).
inline constexpr std::string_view kWindowSizeKey = "windowSize";
inline constexpr std::string_view kFullscreenKey = "fullscreen";

// Every key above, for the store's list of known keys.
std::span<const std::string_view> WindowPlacementKeys();

// The smallest and largest side of a window or picture size, in either direction.
inline constexpr int kSmallestSide = 16;
inline constexpr int kLargestSide = 8192;

// The window as it was left; no size when none was saved or the saved one is no "WxH" within
// the sides above.
struct WindowPlacement {
  std::optional<glm::ivec2> size;
  bool fullscreen = false;
};

// The size a "WxH" text names, or nothing for any other text or a side out of bounds.
std::optional<glm::ivec2> SizeFromText(std::string_view text);
// The "WxH" text of `size`.
std::string SizeText(glm::ivec2 size);

WindowPlacement ReadWindowPlacement(const Preferences& preferences);
// Stores `placement` in memory (a placement with no size keeps the saved size); the caller saves.
void WriteWindowPlacement(Preferences& preferences, const WindowPlacement& placement);

}  // namespace tl
