#pragma once

// Everything a player sees of a game's board, as one text, for comparing two games.
#include <string>

#include "app/board_report.h"
#include "engine/json.h"
#include "engine/scene.h"
#include "rules/island_types.h"
#include "session/main_activity.h"
#include "session/palette.h"

namespace tl::test {

// Every island of the game on `scene` with its rule state, the totals, and what each palette
// still holds.
inline std::string BoardPrint(const Scene& scene) {
  JsonWriter json;
  json.BeginObject();
  WriteBoardState(scene, json);
  json.Key("palettes").BeginArray();
  if (const MainActivity* level = scene.FindSingle<MainActivity>())
    for (const Ref<Palette>& palette : level->palettes)
      if (palette)
        json.String(std::string(rules::IslandTypeName(palette->type)) + " " +
                    std::to_string(palette->remaining));
  json.EndArray().EndObject();
  return json.str();
}

}  // namespace tl::test
