#include "rules/board_words.h"

#include <algorithm>
#include <cmath>

#include "rules/board_geometry.h"
#include "rules/evaluate.h"

namespace tl::rules {
namespace {

// The row index of a cell before numbering: flat-sided cells stand in columns half a cell apart,
// so a cell's row is its height in whole cells, rounded down.
int32_t RowIndex(const SnapshotTile& tile) {
  return static_cast<int32_t>(
      std::floor(static_cast<float>(tile.qC) * 0.5f + static_cast<float>(tile.rC)));
}

// The type's name with its article, or its count and plural: "a river", "2 rivers",
// "a crops island" (a name that is plural already takes "island").
std::string Counted(IslandType type, int32_t count) {
  const std::string name(IslandTypeName(type));
  const bool plural = !name.empty() && name.back() == 's';
  if (count == 1) return plural ? "a " + name + " island" : "a " + name;
  return std::to_string(count) + " " + name + (plural ? " islands" : "s");
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// The type of the island `move` takes on `state`.
IslandType TakenType(const BoardState& state, const Move& move) {
  if (move.from) {
    const auto cell = static_cast<size_t>(*move.from);
    return cell < state.cells.size() ? state.cells[cell].type : IslandType::None;
  }
  for (const IslandTypeInfo& info : kIslandTypes)
    if (info.palette && move.palette && *info.palette == *move.palette) return info.type;
  return IslandType::None;
}

std::string CellWord(int32_t position) {
  return "cell " + std::to_string(position);
}

// The name of total `row`: the type whose production adds to it.
std::string TotalName(size_t row) {
  return std::string(IslandTypeName(kTotalTypes[row]));
}

std::string OutOf(size_t row, int32_t total, int32_t requirement) {
  return TotalName(row) + " " + std::to_string(total) + " of " + std::to_string(requirement);
}

// The neighbours that feed island `island` of the evaluation, by type in the table's order.
std::string FedBy(const BoardSnapshot& board, const Evaluation& evaluation, size_t island) {
  const IslandType type = board.islands[island].type;
  std::array<int32_t, kIslandTypes.size() + 1> counts{};
  for (int32_t slot : evaluation.links[island].neighbourIslands) {
    if (slot == kEmptySlot) continue;
    const auto n = static_cast<size_t>(slot);
    const SnapshotIsland& other = board.islands[n];
    if (Feeds(type, other.type, other.isWorkshop, BitsOf(evaluation.chains[n])))
      ++counts[static_cast<size_t>(other.type)];
  }
  std::vector<std::string> parts;
  for (size_t t = 1; t < counts.size(); ++t)
    if (counts[t] > 0) parts.push_back(Counted(static_cast<IslandType>(t), counts[t]));
  return parts.empty() ? "" : ", fed by " + Listed(parts);
}

// What the island of the evaluation's index `island` is and does.
std::string IslandWords(const BoardSnapshot& board, const Evaluation& evaluation, size_t island,
                        bool locked) {
  const IslandTypeInfo& info = InfoOf(board.islands[island].type);
  std::string text(info.name);
  if (locked) text += ", locked";
  const int32_t production = evaluation.production[island];
  if (info.total) text += ", producing " + std::to_string(production);
  if (info.isWorkshop && production > 0 && !evaluation.routes[island].hasCityPath)
    text += ", no road to the city";
  // Roads are joined rather than fed: a path or the city names no feeder.
  if (!info.carriesRoads || info.isWorkshop) text += FedBy(board, evaluation, island);
  return text;
}

}  // namespace

int32_t BoardRow(int32_t position) {
  const std::vector<SnapshotTile>& tiles = BoardTiles();
  static const int32_t top = [&] {
    int32_t lowest = RowIndex(tiles.front());
    for (const SnapshotTile& tile : tiles) lowest = std::min(lowest, RowIndex(tile));
    return lowest;
  }();
  return RowIndex(tiles[static_cast<size_t>(position)]) - top + 1;
}

std::vector<std::string> CellNames(const BoardState& state) {
  const BoardSnapshot board = SnapshotOf(state);
  const Evaluation evaluation = Evaluate(board);
  std::vector<std::string> names;
  names.reserve(state.cells.size());
  size_t island = 0;
  for (size_t cell = 0; cell < state.cells.size(); ++cell) {
    const auto position = static_cast<int32_t>(cell);
    std::string name = CellWord(position) + ", row " + std::to_string(BoardRow(position)) + ": ";
    if (state.cells[cell].type == IslandType::None) {
      name += "free";
    } else {
      name += IslandWords(board, evaluation, island, state.cells[cell].locked);
      ++island;
    }
    names.push_back(std::move(name));
  }
  return names;
}

std::string MoveWords(const BoardState& state, const Move& move) {
  const std::string name(IslandTypeName(TakenType(state, move)));
  const std::string from = move.from ? " from " + CellWord(*move.from) : " from its palette";
  const std::string to = move.to ? " to " + CellWord(*move.to) : " back to its palette";
  return name + from + to;
}

std::string HoldingWords(IslandType type, std::optional<int32_t> from) {
  const std::string name(IslandTypeName(type));
  if (!from) return "Holding a " + name + " from its palette. Choose a cell to put it on.";
  return "Holding the " + name + " from " + CellWord(*from) +
         ". Choose a cell to put it on, or its palette to send it back.";
}

std::string LandingWords(const BoardState& state, const Move& move) {
  const std::string where = move.to ? CellWord(*move.to) : "its palette";
  const MoveOutcome outcome = Apply(state, move);
  if (!outcome.next) return "Not on " + where + ": " + outcome.refused + ".";
  const std::array<int32_t, kTotalCount> before = EvaluationOf(state).totals;
  const std::array<int32_t, kTotalCount> after = EvaluationOf(*outcome.next).totals;
  std::vector<std::string> changes;
  for (size_t row = 0; row < kTotalCount; ++row) {
    if (after[row] == before[row]) continue;
    const int32_t need = state.requirements[row];
    std::string change = OutOf(row, after[row], need);
    if (need > 0 && after[row] >= need) change += ", goal met";
    changes.push_back(std::move(change));
  }
  if (changes.empty()) return "On " + where + " it would bring nothing new.";
  std::string text = "On " + where + " it would bring ";
  for (size_t i = 0; i < changes.size(); ++i) text += (i > 0 ? "; " : "") + changes[i];
  return text + ".";
}

std::string GoalChangeWords(const std::array<int32_t, kTotalCount>& before,
                            const std::array<int32_t, kTotalCount>& after,
                            const std::array<int32_t, kTotalCount>& requirements) {
  std::string text;
  for (size_t row = 0; row < kTotalCount; ++row) {
    const int32_t need = requirements[row];
    if (need <= 0) continue;
    const bool was = before[row] >= need;
    const bool is = after[row] >= need;
    if (was == is) continue;
    if (!text.empty()) text += " ";
    text += (is ? "Goal met: " : "Goal no longer met: ") + OutOf(row, after[row], need) + ".";
  }
  return text;
}

std::string TotalsWords(const std::array<int32_t, kTotalCount>& totals,
                        const std::array<int32_t, kTotalCount>& requirements) {
  std::vector<std::string> parts;
  for (size_t row = 0; row < kTotalCount; ++row)
    if (requirements[row] > 0 || totals[row] > 0)
      parts.push_back(OutOf(row, totals[row], requirements[row]));
  if (parts.empty()) return "Totals: nothing produced and nothing needed.";
  std::string text = "Totals: ";
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text + ".";
}

std::string HintWords(const BoardState& state, const Move& move) {
  return "Hint: " + MoveWords(state, move) + ".";
}

}  // namespace tl::rules
