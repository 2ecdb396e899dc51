#include "rules/solver_score.h"

#include <algorithm>

#include "rules/chains.h"
#include "rules/city_route.h"
#include "rules/links.h"
#include "rules/production.h"

namespace tl::rules {
namespace solving {

int32_t Shortfall(const std::array<int32_t, kTotalCount>& totals,
                  const std::array<int32_t, kTotalCount>& requirements) {
  int32_t sum = 0;
  for (size_t k = 0; k < totals.size(); ++k) sum += std::max(0, requirements[k] - totals[k]);
  return sum;
}

std::optional<TotalRow> WorkshopRow(IslandType type) {
  return TypeIsWorkshop(type) ? InfoOf(type).total : std::nullopt;
}

namespace {

// The chain flags an island of each type would need to feed every island it can feed: those its
// type's feeders name.
constexpr std::array<ChainBits, kIslandTypes.size() + 1> kFeedingChains = [] {
  std::array<ChainBits, kIslandTypes.size() + 1> chains{};
  for (const IslandTypeInfo& fed : kIslandTypes)
    for (const Feeder& feeder : fed.feeders)
      if (feeder.from != IslandType::None)
        chains[static_cast<size_t>(feeder.from)] |= BitOf(feeder.joined);
  return chains;
}();

// Sets every flag of `bits` on `chains`.
void Join(IslandChains& chains, ChainBits bits) {
  chains.isMountainConnected |= (bits & BitOf(Chain::Mountain)) != 0;
  chains.isRiverConnected |= (bits & BitOf(Chain::River)) != 0;
  chains.isWorkShopConnected |= (bits & BitOf(Chain::WorkshopRoad)) != 0;
  chains.isVillageConnected |= (bits & BitOf(Chain::Village)) != 0;
}

}  // namespace

// The level is held by reference and must outlive the scorer.
Scorer::Scorer(const SolverLevel& level) : level_(level), around_(CellNeighbours(level.tiles)) {
  // Tiles do not change between layouts, so they are copied once and `Evaluate` replaces only the
  // islands.
  board_.tiles = level.tiles;
}

// Costs are 0 or 1 and capped at `kFar`, so cells are taken in rounds of rising distance, each
// from its own list.
template <typename Source, typename Carries>
void Scorer::Distances(const std::vector<IslandType>& cells, std::span<const int32_t> targets,
                       Source source, Carries carries, std::vector<int32_t>& distance) {
  // Cells not reached keep `kFar`, so a target with no way through reads as 12.
  distance.assign(cells.size(), kFar);
  for (std::vector<int32_t>& round : rounds_) round.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] != IslandType::None && source(i)) {
      distance[i] = 0;
      rounds_[0].push_back(static_cast<int32_t>(i));
    }
  }
  // A cell below the round being taken can only have come there in an earlier round, so its
  // distance is final: once every target is below it, the rest of the map is never read.
  const auto settled = [&](int32_t d) {
    return std::all_of(targets.begin(), targets.end(),
                       [&](int32_t cell) { return distance[static_cast<size_t>(cell)] < d; });
  };
  // A new entry must be below the distance already stored, which is at most `kFar`, so the last
  // list that can fill is `kFar - 1` and the loop covers it.
  for (int32_t d = 0; d < kFar && !settled(d); ++d) {
    std::vector<int32_t>& round = rounds_[static_cast<size_t>(d)];
    // Steps of cost 0 append to this same list while it is read, so it is walked by index with the
    // size read again each time; iterators could be invalidated.
    for (size_t k = 0; k < round.size(); ++k) {
      const auto at = static_cast<size_t>(round[k]);
      // A cell reached again at a shorter distance was taken in an earlier round.
      if (distance[at] != d) continue;
      for (int32_t n : around_[at]) {
        const auto next = static_cast<size_t>(n);
        int32_t step = 0;
        // Free cells are sorted out before `carries` is asked, because the road test looks up the
        // island on the cell and a free cell has none.
        if (cells[next] == IslandType::None) {
          step = 1;
        } else if (!carries(next)) {
          continue;
        }
        // From a source over a free cell, a carrying island and another free cell, the distances
        // run 0, 1, 1, 2. Asking for a strictly shorter way also keeps carrying islands from
        // adding each other endlessly.
        if (d + step < distance[next]) {
          distance[next] = d + step;
          rounds_[static_cast<size_t>(d + step)].push_back(n);
        }
      }
    }
  }
}

int32_t Scorer::Missing(const std::vector<IslandType>& cells, const std::vector<IslandLinks>& links,
                        const std::vector<IslandChains>& chains, const std::vector<int32_t>& fed,
                        const std::vector<CityRoute>& routes) {
  const auto& need = level_.requirements;
  const auto typeAt = [&](size_t cell) { return cells[cell]; };
  const auto chainsAt = [&](size_t cell) { return chains[static_cast<size_t>(islandAt_[cell])]; };
  // The cells each distance map is read at, one entry per read: a map is worked out only when
  // it is read, and only as far as its cells need.
  mountainCells_.clear();
  fedRiverCells_.clear();
  cityCells_.clear();
  for (size_t i = 0; i < board_.islands.size(); ++i) {
    const IslandType type = board_.islands[i].type;
    const auto cell = static_cast<int32_t>(cellOf_[i]);
    const std::optional<TotalRow> row = InfoOf(type).total;
    if (!row || need[*row] <= 0) continue;
    if (TypeIsWorkshop(type) && fed[i] > 0 && !routes[i].isProducing) cityCells_.push_back(cell);
    // A feeder short of its chain's flag is measured on the map of that chain; one of any type
    // is measured on the islands that carry the chain on (the others feed without it).
    for (const Feeder& feeder : InfoOf(type).feeders) {
      std::vector<int32_t>* targets = nullptr;
      IslandType carrier = IslandType::None;
      switch (feeder.joined) {
        case Chain::Mountain:
          targets = &mountainCells_;
          carrier = IslandType::River;
          break;
        case Chain::River:
          targets = &fedRiverCells_;
          carrier = IslandType::Forest;
          break;
        case Chain::WorkshopRoad:
          targets = &cityCells_;
          carrier = IslandType::Path;
          break;
        default:
          continue;
      }
      const IslandType from = feeder.from != IslandType::None ? feeder.from : carrier;
      const ChainBits flag = BitOf(feeder.joined);
      for (int32_t slot : links[i].neighbourIslands) {
        if (slot == kEmptySlot) continue;
        const auto n = static_cast<size_t>(slot);
        if (board_.islands[n].type == from && (BitsOf(chains[n]) & flag) == 0)
          targets->push_back(static_cast<int32_t>(cellOf_[n]));
      }
    }
  }

  int32_t missing = 0;
  const auto sumAt = [&](const std::vector<int32_t>& targets, const std::vector<int32_t>& map) {
    for (int32_t cell : targets) missing += map[static_cast<size_t>(cell)];
  };
  if (!mountainCells_.empty()) {
    Distances(
        cells, mountainCells_, [&](size_t c) { return typeAt(c) == IslandType::Mountain; },
        [&](size_t c) { return typeAt(c) == IslandType::River; }, toMountain_);
    sumAt(mountainCells_, toMountain_);
  }
  if (!fedRiverCells_.empty()) {
    Distances(
        cells, fedRiverCells_,
        [&](size_t c) { return typeAt(c) == IslandType::River && chainsAt(c).isMountainConnected; },
        [&](size_t c) { return typeAt(c) == IslandType::Forest; }, toFedRiver_);
    sumAt(fedRiverCells_, toFedRiver_);
  }
  if (!cityCells_.empty()) {
    Distances(
        cells, cityCells_, [&](size_t c) { return typeAt(c) == IslandType::City; },
        [&](size_t c) { return board_.islands[static_cast<size_t>(islandAt_[c])].isPath; },
        toCity_);
    sumAt(cityCells_, toCity_);
  }
  return missing;
}

Score Scorer::Evaluate(const std::vector<IslandType>& cells) {
  ++evaluations_;
  board_.islands.clear();
  cellOf_.clear();
  islandAt_.assign(cells.size(), kEmptySlot);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == IslandType::None) continue;
    const SnapshotTile& tile = level_.tiles[i];
    islandAt_[i] = static_cast<int32_t>(board_.islands.size());
    cellOf_.push_back(i);
    board_.islands.push_back(PlacedIsland(cells[i], tile.position, tile.qC, tile.rC));
  }
  const Evaluation& result = core_.Evaluate(board_);
  const std::vector<IslandLinks>& links = result.links;
  const std::vector<IslandChains>& chains = result.chains;
  const std::vector<int32_t>& production = result.production;
  const std::vector<CityRoute>& routes = result.routes;

  std::vector<IslandChains>& joined = joined_;
  joined = chains;
  for (size_t i = 0; i < joined.size(); ++i)
    Join(joined[i], kFeedingChains[static_cast<size_t>(board_.islands[i].type)]);
  // Only the types with a total produce, so only theirs is counted.
  std::vector<int32_t>& fed = fed_;
  fed.assign(board_.islands.size(), 0);
  for (size_t i = 0; i < fed.size(); ++i) {
    if (InfoOf(board_.islands[i].type).total) fed[i] = CountProduction(board_, links, joined, i);
  }

  Score score;
  score.totals = result.totals;
  std::array<int32_t, kTotalCount> unrouted = {};
  std::array<int32_t, kTotalCount> relaxed = {};
  for (size_t i = 0; i < board_.islands.size(); ++i) {
    if (const std::optional<TotalRow> row = InfoOf(board_.islands[i].type).total) {
      unrouted[*row] += production[i];
      relaxed[*row] += fed[i];
    }
  }
  score.shortfall = Shortfall(score.totals, level_.requirements);
  score.unroutedShortfall = Shortfall(unrouted, level_.requirements);
  score.relaxedShortfall = Shortfall(relaxed, level_.requirements);
  score.missing = Missing(cells, links, chains, fed, routes);
  return score;
}

}  // namespace solving

bool MeetsRequirements(const std::array<int32_t, kTotalCount>& totals,
                       const std::array<int32_t, kTotalCount>& requirements) {
  return solving::Shortfall(totals, requirements) == 0;
}

}  // namespace tl::rules
