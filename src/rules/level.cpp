/*
 * Translates a level's text form, its difficulty words and cell codes, into typed values, and
 * builds the solver's starting board from them.
 */
#include "rules/level.h"

#include <utility>

namespace tl::rules {
namespace {

constexpr std::array<std::string_view, 4> kDifficultyNames = {"easy", "normal", "hard", "expert"};

}  // namespace

std::string_view DifficultyName(Difficulty difficulty) {
  // `at` throws `std::out_of_range` for a value outside the four difficulties.
  return kDifficultyNames.at(static_cast<size_t>(difficulty));
}

std::optional<Difficulty> DifficultyFromName(std::string_view name) {
  for (size_t k = 0; k < kDifficultyNames.size(); ++k)
    if (kDifficultyNames[k] == name) return static_cast<Difficulty>(k);
  return std::nullopt;
}

IslandType TypeOfCode(std::string_view code) {
  return code.empty() ? IslandType::None : IslandTypeFromLetter(code.front());
}

char TypeLetter(IslandType type) {
  const char letter = InfoOf(type).letter;
  return letter ? letter : '0';
}

bool IsStockCode(std::string_view code) {
  return code.size() >= 2 && code[1] == 'S';
}

bool IsLockedCode(std::string_view code) {
  return code == "C" || (code.size() >= 2 && code[1] == 'L');
}

SolverLevel SolverLevelOf(const Level& level) {
  SolverLevel out;
  out.tiles = BoardTiles();
  out.cells.resize(out.tiles.size());
  for (size_t i = 0; i < level.cells.size(); ++i) {
    const std::string& code = level.cells[i];
    const IslandType type = TypeOfCode(code);
    if (type == IslandType::None) continue;
    const std::optional<size_t> palette = PaletteOf(type);
    // One island of the type, placed or in stock, is enough to give the level its palette.
    if (palette) out.hasPalette[*palette] = true;
    if (IsStockCode(code)) {
      if (!palette) continue;
      out.stock[*palette] += 1;
      // The stock entry remembers the cell its code stood on, while that cell itself stays empty.
      out.designedStock.emplace_back(*palette, static_cast<int32_t>(i));
      continue;
    }
    out.cells[i].type = type;
    // Rocks are locked even as plain "K", because the type table says so.
    out.cells[i].locked = IsLockedCode(code) || InfoOf(type).alwaysLocked;
  }
  // Taken after the loop, when cells and stock are final, as the record of the start.
  for (const SolverCell& cell : out.cells) out.startCells.push_back(cell.type);
  out.startStock = out.stock;
  out.requirements = level.requirements;
  return out;
}

}  // namespace tl::rules
