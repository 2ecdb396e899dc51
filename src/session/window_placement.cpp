#include "session/window_placement.h"

#include <array>
#include <charconv>

#include "session/saved_record.h"

namespace tl {
namespace {

constexpr std::array kKeys = {kWindowSizeKey, kFullscreenKey};

// One side of a size text, within the bounds.
std::optional<int> Side(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < kSmallestSide || value > kLargestSide) return std::nullopt;
  return value;
}

}  // namespace

std::span<const std::string_view> WindowPlacementKeys() {
  return kKeys;
}

std::optional<glm::ivec2> SizeFromText(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = Side(text.substr(0, x));
  const std::optional<int> height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return glm::ivec2(*width, *height);
}

std::string SizeText(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

WindowPlacement ReadWindowPlacement(const Preferences& preferences) {
  const RecordReader saved(preferences);
  WindowPlacement placement;
  if (const std::optional<std::string> size = saved.Text(kWindowSizeKey))
    placement.size = SizeFromText(*size);
  placement.fullscreen = saved.Flag(kFullscreenKey);
  return placement;
}

void WriteWindowPlacement(Preferences& preferences, const WindowPlacement& placement) {
  RecordWriter saving(preferences);
  if (placement.size) saving.Text(kWindowSizeKey, SizeText(*placement.size));
  saving.Flag(kFullscreenKey, placement.fullscreen);
}

}  // namespace tl
