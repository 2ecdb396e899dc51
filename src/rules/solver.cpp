#include "rules/solver.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_set>

#include "rules/chains.h"
#include "rules/city_route.h"
#include "rules/evaluate.h"
#include "rules/links.h"
#include "rules/production.h"

namespace tl::rules {
namespace {

// The islands on the board cells (by type, `None` for free) and the palettes' stock: all that
// changes while a level is played.
struct Layout {
  std::vector<IslandType> cells;
  std::array<int32_t, kPaletteCount> stock = {};
};

uint64_t HashOf(const Layout& layout) {
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  for (IslandType type : layout.cells) mix(static_cast<uint64_t>(type));
  for (int32_t count : layout.stock) mix(static_cast<uint64_t>(count) + 64);
  return hash;
}

// How far a board is from winning, in four parts: the summed shortfall of the five totals;
// the same with every workshop counted as if it had its road; the same again with every river,
// forest, road and village counted as joined to what feeds it; and the number of islands still
// missing between the islands that would feed a short total and their sources. Each later part
// shows progress while a move does not yet change the earlier ones.
struct Score {
  int32_t shortfall = 0;
  int32_t unroutedShortfall = 0;
  int32_t relaxedShortfall = 0;
  int32_t missing = 0;
  std::array<int32_t, 5> totals = {};

  std::array<int32_t, 4> Parts() const {
    return {shortfall, unroutedShortfall, relaxedShortfall, missing};
  }
};

int32_t Shortfall(const std::array<int32_t, 5>& totals,
                  const std::array<int32_t, 5>& requirements) {
  int32_t sum = 0;
  for (size_t k = 0; k < totals.size(); ++k) sum += std::max(0, requirements[k] - totals[k]);
  return sum;
}

// The total a workshop type adds to, or nothing for other types.
std::optional<TotalRow> WorkshopRow(IslandType type) {
  switch (type) {
    case IslandType::Crops:
      return kCropsTotal;
    case IslandType::Lodge:
      return kLodgeTotal;
    case IslandType::Fisher:
      return kFisherTotal;
    case IslandType::Mine:
      return kMineTotal;
    default:
      return std::nullopt;
  }
}

// The board cells around each cell, found through the axial side offsets.
std::vector<std::vector<int32_t>> CellNeighbours(const std::vector<SnapshotTile>& tiles) {
  std::vector<std::vector<int32_t>> around(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (size_t j = 0; j < tiles.size(); ++j) {
      for (const AxialOffset& side : kSideOffsets) {
        if (tiles[j].qC - tiles[i].qC == side.dq && tiles[j].rC - tiles[i].rC == side.dr)
          around[i].push_back(static_cast<int32_t>(j));
      }
    }
  }
  return around;
}

// Scores layouts of one level through the rules core, reusing one snapshot.
class Scorer {
 public:
  explicit Scorer(const SolverLevel& level) : level_(level), around_(CellNeighbours(level.tiles)) {
    board_.tiles = level.tiles;
  }

  const std::vector<std::vector<int32_t>>& around() const { return around_; }

  Score Evaluate(const std::vector<IslandType>& cells) {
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
    const std::vector<IslandLinks> links = LinkNeighbours(board_);
    const std::vector<IslandChains> chains = FindChains(board_, links);
    const std::vector<int32_t> production = CountAllProduction(board_, links, chains);
    const std::vector<CityRoute> routes = FindCityRoutes(board_, links, production);

    std::vector<IslandChains> joined = chains;
    for (size_t i = 0; i < joined.size(); ++i) {
      const SnapshotIsland& island = board_.islands[i];
      if (island.type == IslandType::River) joined[i].isMountainConnected = true;
      if (island.type == IslandType::Forest) joined[i].isRiverConnected = true;
      if (island.type == IslandType::Village) joined[i].isVillageConnected = true;
      if (island.isPath) joined[i].isWorkShopConnected = true;
    }
    const std::vector<int32_t> fed = CountAllProduction(board_, links, joined);

    Score score;
    score.totals = SumTotals(board_, production, routes);
    std::array<int32_t, 5> unrouted = {};
    std::array<int32_t, 5> relaxed = {};
    for (size_t i = 0; i < board_.islands.size(); ++i) {
      const IslandType type = board_.islands[i].type;
      if (type == IslandType::Village) {
        unrouted[kVillageTotal] += production[i];
        relaxed[kVillageTotal] += fed[i];
      } else if (const std::optional<TotalRow> row = WorkshopRow(type)) {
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

  int64_t evaluations() const { return evaluations_; }

 private:
  // Stands for "no way through" in the distance maps.
  static constexpr int32_t kFar = 12;

  // For every cell, the fewest islands to add on free cells so that it joins a source cell
  // through cells that `carries` (cost 0) and free cells (cost 1 each).
  template <typename Source, typename Carries>
  std::vector<int32_t> Distances(const std::vector<IslandType>& cells, Source source,
                                 Carries carries) const {
    std::vector<int32_t> distance(cells.size(), kFar);
    std::vector<int32_t> queue;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] != IslandType::None && source(i)) {
        distance[i] = 0;
        queue.push_back(static_cast<int32_t>(i));
      }
    }
    // Few cells and small costs: relax until nothing changes, in a fixed order.
    for (size_t head = 0; head < queue.size(); ++head) {
      const auto at = static_cast<size_t>(queue[head]);
      for (int32_t n : around_[at]) {
        const auto next = static_cast<size_t>(n);
        int32_t step = 0;
        if (cells[next] == IslandType::None) {
          step = 1;
        } else if (!carries(next)) {
          continue;
        }
        if (distance[at] + step < distance[next]) {
          distance[next] = distance[at] + step;
          queue.push_back(n);
        }
      }
    }
    return distance;
  }

  int32_t Missing(const std::vector<IslandType>& cells, const std::vector<IslandLinks>& links,
                  const std::vector<IslandChains>& chains, const std::vector<int32_t>& fed,
                  const std::vector<CityRoute>& routes) const {
    const auto& need = level_.requirements;
    const auto typeAt = [&](size_t cell) { return cells[cell]; };
    const auto chainsAt = [&](size_t cell) { return chains[static_cast<size_t>(islandAt_[cell])]; };
    const std::vector<int32_t> toMountain = Distances(
        cells, [&](size_t c) { return typeAt(c) == IslandType::Mountain; },
        [&](size_t c) { return typeAt(c) == IslandType::River; });
    const std::vector<int32_t> toFedRiver = Distances(
        cells,
        [&](size_t c) { return typeAt(c) == IslandType::River && chainsAt(c).isMountainConnected; },
        [&](size_t c) { return typeAt(c) == IslandType::Forest; });
    const std::vector<int32_t> toCity = Distances(
        cells, [&](size_t c) { return typeAt(c) == IslandType::City; },
        [&](size_t c) { return board_.islands[static_cast<size_t>(islandAt_[c])].isPath; });

    int32_t missing = 0;
    for (size_t i = 0; i < board_.islands.size(); ++i) {
      const IslandType type = board_.islands[i].type;
      const size_t cell = cellOf_[i];
      const auto eachNeighbour = [&](auto add) {
        for (int32_t slot : links[i].neighbourIslands) {
          if (slot != kEmptySlot) add(static_cast<size_t>(slot));
        }
      };
      const std::optional<TotalRow> row = WorkshopRow(type);
      if (row && need[*row] > 0 && fed[i] > 0 && !routes[i].isProducing) missing += toCity[cell];
      if ((type == IslandType::Crops && need[kCropsTotal] > 0) ||
          (type == IslandType::Fisher && need[kFisherTotal] > 0)) {
        eachNeighbour([&](size_t n) {
          if (board_.islands[n].type == IslandType::River && !chains[n].isMountainConnected)
            missing += toMountain[cellOf_[n]];
        });
      }
      if (type == IslandType::Lodge && need[kLodgeTotal] > 0) {
        eachNeighbour([&](size_t n) {
          if (board_.islands[n].type == IslandType::Forest && !chains[n].isRiverConnected)
            missing += toFedRiver[cellOf_[n]];
        });
      }
      if (type == IslandType::Village && need[kVillageTotal] > 0) {
        eachNeighbour([&](size_t n) {
          if (board_.islands[n].type == IslandType::Path && !chains[n].isWorkShopConnected)
            missing += toCity[cellOf_[n]];
        });
      }
    }
    return missing;
  }

  const SolverLevel& level_;
  std::vector<std::vector<int32_t>> around_;
  BoardSnapshot board_;
  // Island index on each cell (or `kEmptySlot`) and cell of each island, for the last layout.
  std::vector<int32_t> islandAt_;
  std::vector<size_t> cellOf_;
  int64_t evaluations_ = 0;
};

Layout StartLayout(const SolverLevel& level) {
  Layout layout;
  layout.cells.reserve(level.cells.size());
  for (const SolverCell& cell : level.cells) layout.cells.push_back(cell.type);
  layout.stock = level.stock;
  return layout;
}

// Plays one move on `layout`; false (with `layout` unspecified) when the player could not make it.
bool Play(const SolverLevel& level, Layout& layout, const SolverMove& move) {
  const auto cellOk = [&](int32_t cell) {
    return cell >= 0 && static_cast<size_t>(cell) < layout.cells.size();
  };
  if (!move.from && !move.to) return false;
  IslandType type = IslandType::None;
  if (move.from) {
    if (!cellOk(*move.from)) return false;
    const auto from = static_cast<size_t>(*move.from);
    type = layout.cells[from];
    if (type == IslandType::None || level.cells[from].locked) return false;
    layout.cells[from] = IslandType::None;
  } else {
    if (move.palette >= kPaletteCount || !level.hasPalette[move.palette]) return false;
    if (layout.stock[move.palette] < 1) return false;
    layout.stock[move.palette] -= 1;
    type = kPaletteTypes[move.palette];
  }
  if (move.to) {
    if (!cellOk(*move.to) || layout.cells[static_cast<size_t>(*move.to)] != IslandType::None)
      return false;
    layout.cells[static_cast<size_t>(*move.to)] = type;
    return true;
  }
  const std::optional<size_t> palette = PaletteOf(type);
  if (!palette || *palette != move.palette || !level.hasPalette[*palette]) return false;
  layout.stock[*palette] += 1;
  return true;
}

SolverLevel WithLayout(const SolverLevel& level, const Layout& layout) {
  SolverLevel out = level;
  for (size_t i = 0; i < out.cells.size(); ++i) out.cells[i].type = layout.cells[i];
  out.stock = layout.stock;
  return out;
}

// Moves that turn the start layout into `goal`, each one a player could make at its turn:
// islands going back to their palette first (they free cells and refill stock), then islands
// moved or taken onto cells that are free, and an island whose cell another island is waiting
// for moved aside to a free cell when nothing else can go.
std::vector<SolverMove> PlanMoves(const SolverLevel& level, const Layout& goal) {
  Layout now = StartLayout(level);
  struct Need {
    IslandType type;
    int32_t cell;
  };
  std::vector<Need> sources;
  std::vector<Need> targets;
  for (size_t i = 0; i < now.cells.size(); ++i) {
    if (now.cells[i] == goal.cells[i]) continue;
    if (now.cells[i] != IslandType::None)
      sources.push_back({now.cells[i], static_cast<int32_t>(i)});
    if (goal.cells[i] != IslandType::None)
      targets.push_back({goal.cells[i], static_cast<int32_t>(i)});
  }

  std::vector<SolverMove> moves;
  const auto play = [&](const SolverMove& move) {
    Play(level, now, move);
    moves.push_back(move);
  };
  const auto targeted = [&](IslandType type) {
    return std::count_if(targets.begin(), targets.end(),
                         [&](const Need& need) { return need.type == type; });
  };
  // Surplus islands of a type (more to clear than to fill) go back to their palette.
  for (size_t s = 0; s < sources.size();) {
    const IslandType type = sources[s].type;
    const auto waiting = std::count_if(sources.begin(), sources.end(),
                                       [&](const Need& need) { return need.type == type; });
    if (waiting > targeted(type)) {
      play({sources[s].cell, *PaletteOf(type), std::nullopt});
      sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(s));
    } else {
      ++s;
    }
  }
  while (!targets.empty()) {
    bool progressed = false;
    for (size_t t = 0; t < targets.size(); ++t) {
      const Need target = targets[t];
      if (now.cells[static_cast<size_t>(target.cell)] != IslandType::None) continue;
      const auto source = std::find_if(sources.begin(), sources.end(),
                                       [&](const Need& need) { return need.type == target.type; });
      if (source != sources.end()) {
        play({source->cell, kForestPalette, target.cell});
        sources.erase(source);
      } else {
        play({std::nullopt, *PaletteOf(target.type), target.cell});
      }
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(t));
      progressed = true;
      break;
    }
    if (progressed) continue;
    // Every open target is occupied by an island that must itself move: park one of them.
    const auto aside = std::find_if(now.cells.begin(), now.cells.end(),
                                    [&](IslandType type) { return type == IslandType::None; });
    const auto blocked = std::find_if(sources.begin(), sources.end(), [&](const Need& need) {
      return std::any_of(targets.begin(), targets.end(),
                         [&](const Need& target) { return target.cell == need.cell; });
    });
    const auto spare = static_cast<int32_t>(aside - now.cells.begin());
    play({blocked->cell, kForestPalette, spare});
    blocked->cell = spare;
  }
  return moves;
}

// The designed layout: every stock island on the cell its stock code stands on, where free.
Layout DesignedLayout(const SolverLevel& level) {
  Layout layout = StartLayout(level);
  for (const auto& [palette, cell] : level.designedStock) {
    Play(level, layout, {std::nullopt, palette, cell});
  }
  return layout;
}

using CellRing = std::vector<std::vector<int32_t>>;

bool Occupied(const Layout& layout, int32_t cell) {
  return layout.cells[static_cast<size_t>(cell)] != IslandType::None;
}

// Free cells where a moved island could matter: next to an island other than itself.
std::vector<int32_t> Targets(const Layout& layout, const CellRing& around,
                             std::optional<int32_t> leaving) {
  std::vector<int32_t> cells;
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (layout.cells[i] != IslandType::None) continue;
    const bool nearIsland = std::any_of(around[i].begin(), around[i].end(), [&](int32_t n) {
      return n != leaving && Occupied(layout, n);
    });
    if (nearIsland) cells.push_back(static_cast<int32_t>(i));
  }
  return cells;
}

// A free cell touching no island but `leaving`: where an island is put out of the way.
std::optional<int32_t> Aside(const Layout& layout, const CellRing& around, int32_t leaving) {
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (layout.cells[i] != IslandType::None) continue;
    const bool alone = std::none_of(around[i].begin(), around[i].end(),
                                    [&](int32_t n) { return n != leaving && Occupied(layout, n); });
    if (alone) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

// Boards where islands of `type` stand on every cell of `toFill`: from the palette first, then
// free islands of the type taken off other cells than those `keep` marks. Which islands to take
// matters, so there is one board per run of them in board order, starting at each in turn.
void Fill(const SolverLevel& level, const Layout& layout, IslandType type,
          const std::vector<size_t>& toFill, const std::vector<bool>& keep,
          std::vector<Layout>& next) {
  const size_t palette = *PaletteOf(type);
  std::vector<size_t> spare;
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (layout.cells[i] == type && !keep[i] && !level.cells[i].locked) spare.push_back(i);
  }
  const size_t fromStock =
      std::min(toFill.size(), static_cast<size_t>(std::max(0, layout.stock[palette])));
  const size_t fromBoard = toFill.size() - fromStock;
  if (toFill.empty() || fromBoard > spare.size()) return;
  const size_t starts = fromBoard == 0 ? 1 : spare.size();
  for (size_t first = 0; first < starts; ++first) {
    Layout laid = layout;
    laid.stock[palette] -= static_cast<int32_t>(fromStock);
    for (size_t k = 0; k < fromBoard; ++k)
      laid.cells[spare[(first + k) % spare.size()]] = IslandType::None;
    for (size_t cell : toFill) laid.cells[cell] = type;
    next.push_back(std::move(laid));
  }
}

// Boards where a lake by a fisher is filled: two of its sides and the cell beyond both.
void AddLakes(const SolverLevel& level, const Layout& layout, std::vector<Layout>& next) {
  if (!level.hasPalette[kRiverPalette]) return;
  const auto cellAt = [&](int32_t q, int32_t r) -> std::optional<size_t> {
    for (size_t i = 0; i < level.tiles.size(); ++i) {
      if (level.tiles[i].qC == q && level.tiles[i].rC == r) return i;
    }
    return std::nullopt;
  };
  for (size_t f = 0; f < layout.cells.size(); ++f) {
    if (layout.cells[f] != IslandType::Fisher) continue;
    const SnapshotTile& at = level.tiles[f];
    for (size_t k = 0; k < 6; ++k) {
      const AxialOffset& a = kSideOffsets[k];
      const AxialOffset& b = kSideOffsets[(k + 1) % 6];
      const AxialOffset& c = kBetweenOffsets[k];
      const std::array<std::optional<size_t>, 3> lake = {cellAt(at.qC + a.dq, at.rC + a.dr),
                                                         cellAt(at.qC + b.dq, at.rC + b.dr),
                                                         cellAt(at.qC + c.dq, at.rC + c.dr)};
      std::vector<bool> keep(layout.cells.size(), false);
      std::vector<size_t> toFill;
      bool open = true;
      for (const std::optional<size_t>& cell : lake) {
        if (!cell) {
          open = false;
          break;
        }
        const IslandType type = layout.cells[*cell];
        if (type == IslandType::None) {
          toFill.push_back(*cell);
        } else if (type != IslandType::River) {
          open = false;
        }
        keep[*cell] = true;
      }
      if (open) Fill(level, layout, IslandType::River, toFill, keep, next);
    }
  }
}

// A line of one palette type the search can lay in one step: it starts at a `source` island,
// runs over free cells and islands of its own type, and ends by an island it should feed.
struct ChainKind {
  IslandType type;
  IslandType source;
  std::array<IslandType, 5> ends;
};
inline constexpr std::array<ChainKind, 2> kChainKinds = {{
    {IslandType::River,
     IslandType::Mountain,
     {IslandType::Crops, IslandType::Fisher, IslandType::Forest, IslandType::None,
      IslandType::None}},
    {IslandType::Path,
     IslandType::City,
     {IslandType::Crops, IslandType::Lodge, IslandType::Fisher, IslandType::Mine,
      IslandType::Village}},
}};

// Boards where a chain of `kind` is laid (see `Fill`) along the fewest free cells from its sources
// to each cell by an island it feeds, or by `feeding` alone when given. With `overOwn` the chain
// runs on through islands of its type at no cost; without, it crosses free cells only and may end
// by an island of its type, which lays a new route to an existing chain.
void AddChains(const SolverLevel& level, const Layout& layout, const CellRing& around,
               const ChainKind& kind, bool overOwn, std::vector<Layout>& next,
               std::optional<int32_t> feeding = std::nullopt) {
  const std::optional<size_t> palette = PaletteOf(kind.type);
  if (!palette || !level.hasPalette[*palette]) return;
  const size_t count = layout.cells.size();
  constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> cost(count, kUnreached);
  std::vector<int32_t> parent(count, -1);
  std::deque<int32_t> queue;
  for (size_t i = 0; i < count; ++i) {
    if (layout.cells[i] != kind.source) continue;
    cost[i] = 0;
    queue.push_back(static_cast<int32_t>(i));
  }
  // Cells already of the chain's type cost nothing to pass, free cells one island each.
  while (!queue.empty()) {
    const auto at = static_cast<size_t>(queue.front());
    queue.pop_front();
    for (int32_t n : around[at]) {
      const auto cell = static_cast<size_t>(n);
      const IslandType type = layout.cells[cell];
      if (type != IslandType::None && (type != kind.type || !overOwn)) continue;
      const int32_t step = type == IslandType::None ? 1 : 0;
      if (cost[at] + step >= cost[cell]) continue;
      cost[cell] = cost[at] + step;
      parent[cell] = static_cast<int32_t>(at);
      if (step == 0) {
        queue.push_front(n);
      } else {
        queue.push_back(n);
      }
    }
  }
  const auto feeds = [&](size_t cell) {
    return std::any_of(around[cell].begin(), around[cell].end(), [&](int32_t n) {
      if (feeding) return n == *feeding;
      const IslandType type = layout.cells[static_cast<size_t>(n)];
      if (!overOwn && type == kind.type) return true;
      return type != IslandType::None &&
             std::find(kind.ends.begin(), kind.ends.end(), type) != kind.ends.end();
    });
  };
  for (size_t end = 0; end < count; ++end) {
    const IslandType type = layout.cells[end];
    if (type != IslandType::None && type != kind.type) continue;
    if (cost[end] == kUnreached || cost[end] == 0 || !feeds(end)) continue;
    std::vector<bool> onRoute(count, false);
    std::vector<size_t> toFill;
    for (auto cell = static_cast<int32_t>(end); cell >= 0;
         cell = parent[static_cast<size_t>(cell)]) {
      const auto c = static_cast<size_t>(cell);
      onRoute[c] = true;
      if (layout.cells[c] == IslandType::None) toFill.push_back(c);
    }
    Fill(level, layout, kind.type, toFill, onRoute, next);
  }
}

// Every board worth trying next: one move of a palette island or a free island onto a cell next
// to another island, a free island cleared away (back on its palette, or aside), two free islands
// of different types trading cells, a free palette-type island traded for one of another
// palette, a whole river or road laid, a lake filled, or a free workshop moved with its road. A
// trade or a laid line takes several moves; the search counts it as one step, since part of it
// alone often changes nothing.
std::vector<Layout> Successors(const SolverLevel& level, const Layout& layout,
                               const CellRing& around) {
  std::vector<Layout> next;
  const auto play = [&](const SolverMove& move) {
    next.push_back(layout);
    Play(level, next.back(), move);
  };
  for (size_t p = 0; p < kPaletteCount; ++p) {
    if (!level.hasPalette[p] || layout.stock[p] < 1) continue;
    for (int32_t cell : Targets(layout, around, std::nullopt)) play({std::nullopt, p, cell});
  }
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const IslandType type = layout.cells[i];
    if (type == IslandType::None || level.cells[i].locked) continue;
    const auto from = static_cast<int32_t>(i);
    for (int32_t cell : Targets(layout, around, from)) play({from, kForestPalette, cell});
    const std::optional<size_t> palette = PaletteOf(type);
    if (palette && level.hasPalette[*palette]) {
      play({from, *palette, std::nullopt});
    } else if (const std::optional<int32_t> aside = Aside(layout, around, from)) {
      play({from, kForestPalette, *aside});
    }
    for (size_t j = i + 1; j < layout.cells.size(); ++j) {
      if (layout.cells[j] == IslandType::None || layout.cells[j] == type) continue;
      if (level.cells[j].locked) continue;
      next.push_back(layout);
      std::swap(next.back().cells[i], next.back().cells[j]);
    }
    if (!palette || !level.hasPalette[*palette]) continue;
    for (size_t p = 0; p < kPaletteCount; ++p) {
      if (p == *palette || !level.hasPalette[p] || layout.stock[p] < 1) continue;
      next.push_back(layout);
      next.back().cells[i] = kPaletteTypes[p];
      next.back().stock[p] -= 1;
      next.back().stock[*palette] += 1;
    }
  }
  for (const ChainKind& kind : kChainKinds) {
    AddChains(level, layout, around, kind, true, next);
    AddChains(level, layout, around, kind, false, next);
  }
  AddLakes(level, layout, next);
  // A free workshop moved next to other islands, with its road to the city laid at once.
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (!WorkshopRow(layout.cells[i]) || level.cells[i].locked) continue;
    const auto from = static_cast<int32_t>(i);
    for (int32_t cell : Targets(layout, around, from)) {
      Layout moved = layout;
      Play(level, moved, {from, kForestPalette, cell});
      AddChains(level, moved, around, kChainKinds[1], true, next, cell);
    }
  }
  return next;
}

// Weights of the score's parts (shortfall, unrouted, relaxed, missing) in each part of a key;
// keys compare part by part.
using Ordering = std::array<std::array<int32_t, 4>, 3>;
using Key = std::array<int32_t, 3>;

// The searches tried in turn, each with at most its own share of the work: first building what
// would feed the short totals and joining it up, then the plain shortfall with the relaxed parts
// breaking ties, then the same from the bare level start with a narrower beam, for levels whose
// designed layout leads away from every win; the last takes whatever work is left.
struct Pass {
  Ordering ordering;
  // Boards this pass may evaluate at most.
  int64_t most;
  // Whether the search starts from the designed layout rather than the bare level start.
  bool designed = true;
  // The most promising successors of one board that stay open.
  size_t kept = 48;
};
inline constexpr std::array<Pass, 3> kPasses = {{
    {{{{0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}}}, 60000},
    {{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 16, 1}}}, 200000},
    {{{{1, 0, 0, 0}, {0, 0, 16, 1}, {0, 0, 0, 0}}}, std::numeric_limits<int64_t>::max(), false, 16},
}};

// Best-first search from the pass's start layout: each open board is expanded into its successors
// (see `Successors`), the most promising of which stay open; boards seen before are skipped.
class Search {
 public:
  Search(const SolverLevel& level, const Pass& pass, int64_t budget)
      : level_(level),
        pass_(pass),
        ordering_(pass.ordering),
        budget_(budget),
        scorer_(level),
        around_(scorer_.around()) {}

  SolverResult Run() {
    SolverResult result;
    const Layout start = pass_.designed ? DesignedLayout(level_) : StartLayout(level_);
    seen_.insert(HashOf(start));
    Add(start, kNoParent, scorer_.Evaluate(start.cells));
    size_t best = 0;
    while (!open_.empty()) {
      const size_t node = open_.top().node;
      open_.pop();
      if (KeyOf(nodes_[node].score) < KeyOf(nodes_[best].score)) best = node;
      if (nodes_[node].score.shortfall == 0) {
        best = node;
        result.solved = true;
        break;
      }
      if (scorer_.evaluations() >= budget_) break;
      Expand(node);
    }
    result.evaluations = scorer_.evaluations();
    if (result.solved) result.moves = PlanMoves(level_, nodes_[best].layout);
    result.totals =
        result.solved ? TotalsOf(*ApplyMoves(level_, result.moves)) : nodes_[best].score.totals;
    return result;
  }

 private:
  static constexpr size_t kNoParent = static_cast<size_t>(-1);

  struct Node {
    Layout layout;
    Score score;
    int32_t depth;
  };
  struct Open {
    size_t node;
    Key key;
    int32_t depth;
    // Lower keys first; among equals the board found first.
    bool operator<(const Open& other) const {
      return std::tie(key, depth, node) > std::tie(other.key, other.depth, other.node);
    }
  };

  void Add(const Layout& layout, size_t parent, const Score& score) {
    const int32_t depth = parent == kNoParent ? 0 : nodes_[parent].depth + 1;
    nodes_.push_back({layout, score, depth});
    open_.push({nodes_.size() - 1, KeyOf(score), depth});
  }

  void Expand(size_t node) {
    struct Candidate {
      Layout layout;
      Score score;
    };
    std::vector<Candidate> candidates;
    for (Layout& next : Successors(level_, nodes_[node].layout, around_)) {
      if (!seen_.insert(HashOf(next)).second) continue;
      const Score score = scorer_.Evaluate(next.cells);
      candidates.push_back({std::move(next), score});
      if (score.shortfall == 0) break;
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [&](const Candidate& a, const Candidate& b) { return KeyOf(a.score) < KeyOf(b.score); });
    if (candidates.size() > pass_.kept) candidates.resize(pass_.kept);
    for (const Candidate& candidate : candidates) Add(candidate.layout, node, candidate.score);
  }

  Key KeyOf(const Score& score) const {
    Key key = {};
    const std::array<int32_t, 4> parts = score.Parts();
    for (size_t row = 0; row < key.size(); ++row) {
      for (size_t part = 0; part < parts.size(); ++part)
        key[row] += ordering_[row][part] * parts[part];
    }
    return key;
  }

  const SolverLevel& level_;
  const Pass& pass_;
  const Ordering& ordering_;
  int64_t budget_;
  Scorer scorer_;
  const CellRing& around_;
  std::vector<Node> nodes_;
  std::priority_queue<Open> open_;
  std::unordered_set<uint64_t> seen_;
};

}  // namespace

std::optional<size_t> PaletteOf(IslandType type) {
  for (size_t p = 0; p < kPaletteCount; ++p) {
    if (kPaletteTypes[p] == type) return p;
  }
  return std::nullopt;
}

std::string MoveText(const SolverMove& move) {
  std::string text = move.from ? std::to_string(*move.from)
                               : std::string(IslandTypeName(kPaletteTypes[move.palette]));
  text += '>';
  text += move.to ? std::to_string(*move.to) : std::string("palette");
  return text;
}

std::string MovesText(std::span<const SolverMove> moves) {
  std::string text;
  for (const SolverMove& move : moves) {
    if (!text.empty()) text += ';';
    text += MoveText(move);
  }
  return text;
}

std::optional<SolverLevel> ApplyMoves(const SolverLevel& level, std::span<const SolverMove> moves) {
  Layout layout = StartLayout(level);
  for (const SolverMove& move : moves) {
    if (!Play(level, layout, move)) return std::nullopt;
  }
  return WithLayout(level, layout);
}

BoardSnapshot SnapshotOf(const SolverLevel& level) {
  BoardSnapshot board;
  board.tiles = level.tiles;
  for (size_t i = 0; i < level.cells.size(); ++i) {
    if (level.cells[i].type == IslandType::None) continue;
    const SnapshotTile& tile = level.tiles[i];
    board.islands.push_back(PlacedIsland(level.cells[i].type, tile.position, tile.qC, tile.rC));
  }
  return board;
}

std::array<int32_t, 5> TotalsOf(const SolverLevel& level) {
  return Evaluate(SnapshotOf(level)).totals;
}

bool MeetsRequirements(const std::array<int32_t, 5>& totals,
                       const std::array<int32_t, 5>& requirements) {
  return Shortfall(totals, requirements) == 0;
}

SolverResult Solve(const SolverLevel& level, const SolverLimits& limits) {
  SolverResult best;
  int64_t evaluations = 0;
  const auto keep = [&](SolverResult result, bool first) {
    evaluations += result.evaluations;
    if (first || result.solved ||
        Shortfall(result.totals, level.requirements) < Shortfall(best.totals, level.requirements))
      best = std::move(result);
  };
  for (size_t p = 0; p < kPasses.size() && !best.solved; ++p) {
    const int64_t budget = std::min(kPasses[p].most, limits.evaluations - evaluations);
    keep(Search(level, kPasses[p], budget).Run(), p == 0);
  }
  best.evaluations = evaluations;
  return best;
}

}  // namespace tl::rules
