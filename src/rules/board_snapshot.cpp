#include "rules/board_snapshot.h"

#include <array>
#include <utility>

namespace tl::rules {
namespace {

constexpr std::array<std::pair<IslandType, std::string_view>, 11> kTypeNames = {{
    {IslandType::Path, "path"},
    {IslandType::River, "river"},
    {IslandType::Forest, "forest"},
    {IslandType::Mountain, "mountain"},
    {IslandType::Rocks, "rocks"},
    {IslandType::Crops, "crops"},
    {IslandType::Lodge, "lodge"},
    {IslandType::Fisher, "fisher"},
    {IslandType::Mine, "mine"},
    {IslandType::Village, "village"},
    {IslandType::City, "city"},
}};

}  // namespace

std::string_view IslandTypeName(IslandType type) {
  for (const auto& [known, name] : kTypeNames) {
    if (known == type) return name;
  }
  return "";
}

IslandType IslandTypeFromName(std::string_view name) {
  for (const auto& [known, text] : kTypeNames) {
    if (text == name) return known;
  }
  return IslandType::None;
}

SnapshotIsland PlacedIsland(IslandType type, PlanePosition position, int32_t qC, int32_t rC) {
  SnapshotIsland island;
  island.type = type;
  island.hasTile = true;
  island.position = position;
  island.qC = qC;
  island.rC = rC;
  island.isPath = TypeCarriesRoads(type);
  island.isWorkshop = TypeIsWorkshop(type);
  return island;
}

}  // namespace tl::rules
