/*
 * Reports the outcome of a board by looking up the level and the grid in the scene and adding
 * three members to a JSON object the caller has opened and will close. If either is absent, its
 * members are still written, as empty arrays or false, so readers can count on the keys. Islands
 * refer to tiles by pointer, so a map from tile to index turns them into board positions.
 */
#include "app/board_report.h"

#include <unordered_map>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "session/main_activity.h"

namespace tl {

void WriteBoardState(const Scene& scene, JsonWriter& json) {
  const MainActivity* level = scene.FindSingle<MainActivity>();
  const HexGrid* grid = scene.FindSingle<HexGrid>();

  json.Key("totals").BeginArray();
  if (level)
    for (int64_t total : level->Totals()) json.Int(total);
  json.EndArray();
  json.Key("won").Bool(level && level->LevelEnding());

  std::unordered_map<const HexTile*, int> positions;
  // An empty slot gets no entry but still uses up its index, so positions match the grid's own
  // numbering.
  if (grid)
    for (size_t i = 0; i < grid->hexTiles.size(); ++i)
      if (const HexTile* tile = grid->hexTiles[i].get()) positions[tile] = static_cast<int>(i);
  // Gives -1 for an island whose tile is missing or not on this grid; null is never a key in the
  // map.
  auto positionOf = [&](const Island& island) {
    auto it = positions.find(island.hexTile.get());
    return it == positions.end() ? -1 : it->second;
  };

  json.Key("islands").BeginArray();
  if (grid) {
    for (size_t i = 0; i < grid->hexTiles.size(); ++i) {
      const HexTile* tile = grid->hexTiles[i].get();
      const Island* island = tile ? tile->island.get() : nullptr;
      // Cells without an island are skipped, which is why each entry carries its position.
      if (!island) continue;
      json.BeginObject().Key("position").Int(static_cast<int64_t>(i));
      json.Key("type")
          .String(rules::IslandTypeName(island->type))
          .Key("production")
          .Int(island->production);
      json.Key("isProducing").Bool(island->isProducing);
      json.Key("isMountainConnected").Bool(island->isMountainConnected);
      json.Key("isRiverConnected").Bool(island->isRiverConnected);
      json.Key("isWorkShopConnected").Bool(island->isWorkShopConnected);
      json.Key("isVillageConnected").Bool(island->isVillageConnected);
      json.Key("currentCityPath").BeginArray();
      if (island->currentCityPath)
        for (const Ref<Island>& step : *island->currentCityPath)
          if (step) json.Int(positionOf(*step));
      json.EndArray().EndObject();
    }
  }
  json.EndArray();
}

}  // namespace tl
