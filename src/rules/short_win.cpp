#include "rules/short_win.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "rules/evaluate.h"
#include "rules/links.h"
#include "rules/solver_layout.h"

namespace tl::rules {
namespace {

// More moves than any search here can make.
constexpr int32_t kNever = 1 << 20;
// Road distances are worked out this far; beyond it they stand for "too far".
constexpr int32_t kFar = 4;

// The cell at `offset` from `cell`, or -1 when no cell stands there.
int32_t CellAt(const std::vector<SnapshotTile>& tiles, size_t cell, AxialOffset offset) {
  const SnapshotTile& from = tiles[cell];
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].qC == from.qC + offset.dq && tiles[i].rC == from.rC + offset.dr)
      return static_cast<int32_t>(i);
  return -1;
}

// The islands that feed a workshop of `type` from beside it: rivers crops and fishing lodges,
// forests lumber camps, mountains mines.
IslandType FeedOf(IslandType type) {
  switch (type) {
    case IslandType::Crops:
    case IslandType::Fisher:
      return IslandType::River;
    case IslandType::Lodge:
      return IslandType::Forest;
    default:
      return IslandType::Mountain;
  }
}

// Whether islands of each type can change a total the level asks for. Rivers feed crops, fisher
// lakes and (through forests) lumber camps; forests feed only lumber camps; mountains feed rivers
// and mines; villages add only to the village total; roads and workshops serve every total.
std::array<bool, 12> UsefulTypes(const std::array<int32_t, kTotalCount>& asked) {
  const auto asks = [&](TotalRow row) { return asked[row] > 0; };
  const bool water = asks(kCropsTotal) || asks(kLodgeTotal) || asks(kFisherTotal);
  std::array<bool, 12> useful = {};
  for (const IslandTypeInfo& info : kIslandTypes)
    useful[static_cast<size_t>(info.type)] = info.carriesRoads;
  useful[static_cast<size_t>(IslandType::River)] = water;
  useful[static_cast<size_t>(IslandType::Forest)] = asks(kLodgeTotal);
  useful[static_cast<size_t>(IslandType::Mountain)] = water || asks(kMineTotal);
  useful[static_cast<size_t>(IslandType::Village)] = asks(kVillageTotal);
  return useful;
}

// The exhaustive search of `ShortWin`. Four facts keep it small. An island that ends with no
// island beside it changes no total, and adding an island never lowers one, so a last move onto a
// cell with nothing beside it wins nothing. An island of a type that feeds no total asked for
// matters only for the cell it frees. An island sent back is worth no more than the same island
// moved onto a cell no later move needs. And a lower bound on the moves still needed (the road
// cells a workshop lacks to reach the city, the feeding islands missing beside it) cuts off every
// board that needs more moves than are left.
class ShortWinSearch {
 public:
  explicit ShortWinSearch(const SolverLevel& level)
      : level_(level),
        around_(solving::CellNeighbours(level.tiles)),
        useful_(UsefulTypes(level.requirements)),
        start_(solving::StartLayout(level).cells) {
    board_.tiles = level.tiles;
    sides_.resize(level.tiles.size());
    between_.resize(level.tiles.size());
    for (size_t cell = 0; cell < level.tiles.size(); ++cell) {
      for (size_t k = 0; k < 6; ++k) {
        sides_[cell][k] = CellAt(level.tiles, cell, kSideOffsets[k]);
        between_[cell][k] = CellAt(level.tiles, cell, kBetweenOffsets[k]);
      }
    }
  }

  // True when the board of `layout` meets every requirement.
  bool Wins(const solving::Layout& layout) {
    board_.islands.clear();
    for (size_t i = 0; i < layout.cells.size(); ++i) {
      if (layout.cells[i] == IslandType::None) continue;
      const SnapshotTile& tile = level_.tiles[i];
      board_.islands.push_back(PlacedIsland(layout.cells[i], tile.position, tile.qC, tile.rC));
    }
    return MeetsRequirements(core_.Evaluate(board_).totals, level_.requirements);
  }

  // The fewest moves any win from `layout` can take, as far as the workshops' roads and feeds
  // tell (0 when they tell nothing; anything above `kFar` may stand for more).
  int32_t LowerBound(const solving::Layout& layout) {
    RoadDistances(layout);
    int32_t bound = 0;
    for (TotalRow row : {kCropsTotal, kLodgeTotal, kFisherTotal, kMineTotal}) {
      const int32_t asked = level_.requirements[row];
      if (asked > 0) bound = std::max(bound, WorkshopBound(layout, kTotalTypes[row], asked));
    }
    return bound;
  }

  // Looks for a win in at most `left` moves from `layout`, a board that does not win; on success
  // the moves are in `moves_`.
  bool Find(const solving::Layout& layout, int32_t left) {
    if (left == 1) return FindLast(layout);
    size_t freeCells = 0;
    for (IslandType type : layout.cells) freeCells += type == IslandType::None ? 1 : 0;
    const auto tryMove = [&](const Move& move) {
      solving::Layout next = layout;
      if (!solving::Play(level_, next, move)) return false;
      if (const std::optional<Key> key = KeyOf(next)) {
        const auto [seen, fresh] = explored_.try_emplace(*key, left - 1);
        if (!fresh && seen->second >= left - 1) return false;
        seen->second = left - 1;
      }
      const int32_t bound = LowerBound(next);
      if (bound > left - 1) return false;
      moves_.push_back(move);
      if ((bound == 0 && Wins(next)) || (left > 1 && Find(next, left - 1))) return true;
      moves_.pop_back();
      return false;
    };
    for (size_t palette = 0; palette < kPaletteCount; ++palette) {
      if (layout.stock[palette] < 1 || !Useful(kPaletteTypes[palette])) continue;
      for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
        if (layout.cells[cell] != IslandType::None) continue;
        if (tryMove({std::nullopt, palette, static_cast<int32_t>(cell)})) return true;
      }
    }
    for (size_t from = 0; from < layout.cells.size(); ++from) {
      const IslandType type = layout.cells[from];
      if (type == IslandType::None || level_.cells[from].locked) continue;
      const auto at = static_cast<int32_t>(from);
      const std::optional<size_t> palette = PaletteOf(type);
      const bool sendable = palette && level_.hasPalette[*palette];
      if (Useful(type)) {
        for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
          if (layout.cells[cell] != IslandType::None) continue;
          if (tryMove({at, std::nullopt, static_cast<int32_t>(cell)})) return true;
        }
        // Sent back, it only frees its cell, which a move onto a cell no later move needs does
        // as well while keeping the island; such a cell is there unless the board is nearly full.
        if (left > 1 && sendable && freeCells < static_cast<size_t>(left) &&
            tryMove({at, std::nullopt, std::nullopt}))
          return true;
        continue;
      }
      // An island that changes no total asked for matters only for the cell it frees, and only
      // when a later move fills that cell: wherever it goes, one of `left` free cells will do.
      if (left < 2) continue;
      if (sendable) {
        if (tryMove({at, std::nullopt, std::nullopt})) return true;
        continue;
      }
      int32_t tried = 0;
      for (size_t cell = 0; cell < layout.cells.size() && tried < left; ++cell) {
        if (layout.cells[cell] != IslandType::None) continue;
        ++tried;
        if (tryMove({at, std::nullopt, static_cast<int32_t>(cell)})) return true;
      }
    }
    return false;
  }

  std::vector<Move> moves_;

 private:
  // The last move from `layout`, a board that does not win. Its island must stand beside another
  // one (other than on the cell it leaves), or the board is the one before less an island. A
  // board with an island of a type added on a cell wins at least as much as any move that puts
  // one there, so the moves are tried only where that board wins.
  bool FindLast(const solving::Layout& layout) {
    const auto beside = [&](size_t cell, int32_t leaving) {
      return std::any_of(around_[cell].begin(), around_[cell].end(), [&](int32_t n) {
        return n != leaving && layout.cells[static_cast<size_t>(n)] != IslandType::None;
      });
    };
    const auto wins = [&](const solving::Layout& next) {
      return LowerBound(next) == 0 && Wins(next);
    };
    for (const IslandTypeInfo& info : kIslandTypes) {
      const IslandType type = info.type;
      if (!Useful(type)) continue;
      const std::optional<size_t> palette = PaletteOf(type);
      const bool inStock = palette && layout.stock[*palette] > 0 && level_.hasPalette[*palette];
      std::vector<int32_t> sources;
      for (size_t from = 0; from < layout.cells.size(); ++from)
        if (layout.cells[from] == type && !level_.cells[from].locked)
          sources.push_back(static_cast<int32_t>(from));
      if (!inStock && sources.empty()) continue;
      for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
        if (layout.cells[cell] != IslandType::None || !beside(cell, -1)) continue;
        const auto to = static_cast<int32_t>(cell);
        solving::Layout next = layout;
        next.cells[cell] = type;
        const std::optional<Key> key = KeyOf(next);
        if ((key && !explored_.try_emplace(*key, 0).second) || !wins(next)) continue;
        if (inStock) {
          moves_.push_back({std::nullopt, *palette, to});
          return true;
        }
        for (int32_t from : sources) {
          next.cells[static_cast<size_t>(from)] = IslandType::None;
          if (beside(cell, from) && wins(next)) {
            moves_.push_back({from, std::nullopt, to});
            return true;
          }
          next.cells[static_cast<size_t>(from)] = type;
        }
      }
    }
    return false;
  }

  // A board by the cells where it differs from the level start (at most six after three
  // moves); the palettes' stock follows from the islands on the board. Nothing for a board that
  // differs on more cells than a key holds, which is then searched as if new.
  struct Key {
    std::array<uint16_t, 8> changes = {};
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      uint64_t hash = 1469598103934665603ull;
      for (uint16_t change : key.changes) hash = (hash ^ change) * 1099511628211ull;
      return static_cast<size_t>(hash);
    }
  };
  std::optional<Key> KeyOf(const solving::Layout& layout) const {
    Key key;
    size_t count = 0;
    for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
      if (layout.cells[cell] == start_[cell]) continue;
      if (count == key.changes.size()) return std::nullopt;
      key.changes[count++] =
          static_cast<uint16_t>(((cell + 1) << 4) | static_cast<uint16_t>(layout.cells[cell]));
    }
    return key;
  }

  bool Useful(IslandType type) const { return useful_[static_cast<size_t>(type)]; }

  // Moves needed before `cell` holds an island that `fits`: none when it does, one when it is
  // free (or `vacated`), two when an island that may move is in the way, never otherwise.
  template <typename Fits>
  int32_t CellCost(const solving::Layout& layout, int32_t cell, Fits fits,
                   int32_t vacated = -1) const {
    if (cell < 0) return kNever;
    const IslandType type = layout.cells[static_cast<size_t>(cell)];
    if (type == IslandType::None || cell == vacated) return 1;
    if (fits(type)) return 0;
    return level_.cells[static_cast<size_t>(cell)].locked ? kNever : 2;
  }

  // For every cell, the fewest islands to add so that a road leads from it to a city (the cell
  // itself not counted), up to `kFar`, into `toCity_`.
  void RoadDistances(const solving::Layout& layout) {
    const auto road = [](IslandType type) { return TypeCarriesRoads(type); };
    toCity_.assign(layout.cells.size(), kFar + 1);
    // Every step costs 0, 1 or 2, so cells are settled in rounds of rising distance.
    for (auto& round : rounds_) round.clear();
    for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
      if (layout.cells[cell] != IslandType::City) continue;
      toCity_[cell] = 0;
      rounds_[0].push_back(static_cast<int32_t>(cell));
    }
    for (size_t d = 0; d < rounds_.size(); ++d) {
      for (size_t k = 0; k < rounds_[d].size(); ++k) {
        const auto cell = static_cast<size_t>(rounds_[d][k]);
        if (toCity_[cell] != static_cast<int32_t>(d)) continue;
        // A route from a neighbour passes this cell, which must carry a road (a city ends it).
        const int32_t step =
            layout.cells[cell] == IslandType::City ? 0 : CellCost(layout, rounds_[d][k], road);
        const int32_t reach = static_cast<int32_t>(d) + step;
        if (reach > kFar) continue;
        for (int32_t next : around_[cell]) {
          if (reach >= toCity_[static_cast<size_t>(next)]) continue;
          toCity_[static_cast<size_t>(next)] = reach;
          rounds_[static_cast<size_t>(reach)].push_back(next);
        }
      }
    }
  }

  // The fewest moves before the workshops of `type` give `asked` together: a road from each of
  // those that count, and the feeding islands missing beside them. An island beside several of
  // them feeds each; a workshop that may move could stand anywhere, a move away.
  int32_t WorkshopBound(const solving::Layout& layout, IslandType type, int32_t asked) {
    std::vector<int32_t> workshops;
    for (size_t cell = 0; cell < layout.cells.size(); ++cell)
      if (layout.cells[cell] == type) workshops.push_back(static_cast<int32_t>(cell));
    if (workshops.empty()) return kNever;
    const IslandType feed = FeedOf(type);
    const auto fits = [feed](IslandType t) { return t == feed; };
    if (workshops.size() == 1) {
      // A lone workshop gives the whole total itself; its road and its feed are islands of
      // different types, so different moves. Moved, it may stand on any free cell.
      const int32_t at = workshops.front();
      int32_t fewest = std::min(
          kNever, toCity_[static_cast<size_t>(at)] + FeedCost(layout, at, type, asked, -1));
      if (level_.cells[static_cast<size_t>(at)].locked) return fewest;
      for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
        if (layout.cells[cell] != IslandType::None) continue;
        const auto to = static_cast<int32_t>(cell);
        fewest = std::min(fewest, 1 + toCity_[cell] + FeedCost(layout, to, type, asked, at));
      }
      return fewest;
    }
    struct Workshop {
      int32_t at;
      int32_t road;
      int32_t has;
      int32_t room;
      int32_t moving;
    };
    // A workshop on `at` (with `vacated` free): its road, its feeding islands and the room for
    // more beside it.
    const auto standing = [&](int32_t at, int32_t vacated) {
      Workshop w{at, toCity_[static_cast<size_t>(at)], 0, 0, 0};
      for (int32_t side : sides_[static_cast<size_t>(at)]) {
        const int32_t cost = CellCost(layout, side, fits, vacated);
        w.has += cost == 0 ? 1 : 0;
        w.room += cost > 0 && cost < kNever ? 1 : 0;
      }
      // Lakes are counted as many as the sides allow: two sides and the cell between are one.
      if (type == IslandType::Fisher) {
        w.has = LakesOf(layout, at);
        w.room = 6 - w.has;
      }
      return w;
    };
    std::vector<Workshop> each;
    for (int32_t at : workshops) {
      each.push_back(standing(at, -1));
      if (level_.cells[static_cast<size_t>(at)].locked) continue;
      // Moved, it may stand beside any cell, with the best road, feed and room of any free cell.
      Workshop moved{-1, kNever, 0, 0, 1};
      for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
        if (layout.cells[cell] != IslandType::None) continue;
        const Workshop there = standing(static_cast<int32_t>(cell), at);
        moved.road = std::min(moved.road, there.road);
        moved.has = std::max(moved.has, there.has);
        moved.room = std::max(moved.room, there.room);
      }
      each.push_back(moved);
    }
    if (each.size() > 8) return 0;
    int32_t fewest = kNever;
    for (uint32_t set = 1; set < (1u << each.size()); ++set) {
      int32_t road = 0, has = 0, room = 0, moving = 0, shared = 0;
      for (size_t k = 0; k < each.size(); ++k) {
        if (!(set & (1u << k))) continue;
        road = std::max(road, each[k].road);
        has += each[k].has;
        room += each[k].room;
        moving += each[k].moving;
      }
      // The most of these workshops that one cell stands beside, so one island can feed.
      for (size_t cell = 0; cell < layout.cells.size(); ++cell) {
        int32_t beside = 0;
        for (size_t k = 0; k < each.size(); ++k)
          if ((set & (1u << k)) &&
              (each[k].at < 0 || std::find(around_[cell].begin(), around_[cell].end(),
                                           each[k].at) != around_[cell].end()))
            ++beside;
        shared = std::max(shared, beside);
      }
      const int32_t missing = std::max(0, asked - has);
      if (missing > room) continue;
      // One river may finish two lakes round each fishing lodge (one of their sides) or one (the
      // cell between two sides), lodges it stands two cells from included.
      const int32_t perIsland = type == IslandType::Fisher
                                    ? 2 * static_cast<int32_t>(std::popcount(set))
                                    : std::max(1, shared);
      fewest = std::min(fewest, road + moving + (missing + perIsland - 1) / perIsland);
    }
    return fewest;
  }

  // The lakes round the fishing lodge on `at` whose three cells all hold rivers.
  int32_t LakesOf(const solving::Layout& layout, int32_t at) const {
    int32_t lakes = 0;
    const auto river = [&](int32_t cell) {
      return cell >= 0 && layout.cells[static_cast<size_t>(cell)] == IslandType::River;
    };
    const auto& sides = sides_[static_cast<size_t>(at)];
    for (size_t k = 0; k < 6; ++k)
      lakes += river(sides[k]) && river(sides[(k + 1) % 6]) &&
                       river(between_[static_cast<size_t>(at)][k])
                   ? 1
                   : 0;
    return lakes;
  }

  // The fewest islands to add beside a workshop of `type` on `at` (with `vacated` free) for it
  // to give `asked`: rivers round crops, forests round a lumber camp, mountains round a mine,
  // lakes (two sides and the cell between them, all rivers) round a fishing lodge.
  int32_t FeedCost(const solving::Layout& layout, int32_t at, IslandType type, int32_t asked,
                   int32_t vacated) const {
    const auto& sides = sides_[static_cast<size_t>(at)];
    const IslandType feed = FeedOf(type);
    const auto fits = [feed](IslandType t) { return t == feed; };
    if (type != IslandType::Fisher) {
      std::array<int32_t, 6> costs;
      for (size_t k = 0; k < 6; ++k) costs[k] = CellCost(layout, sides[k], fits, vacated);
      std::sort(costs.begin(), costs.end());
      int32_t cost = 0;
      for (int32_t k = 0; k < asked; ++k)
        cost = std::min(kNever, cost + (k < 6 ? costs[static_cast<size_t>(k)] : kNever));
      return cost;
    }
    int32_t fewest = kNever;
    for (uint32_t lakes = 1; lakes < 64; ++lakes) {
      if (std::popcount(lakes) != asked) continue;
      std::array<int32_t, 18> cells;
      size_t count = 0;
      for (size_t k = 0; k < 6; ++k) {
        if (!(lakes & (1u << k))) continue;
        cells[count++] = sides[k];
        cells[count++] = sides[(k + 1) % 6];
        cells[count++] = between_[static_cast<size_t>(at)][k];
      }
      const auto last = cells.begin() + static_cast<std::ptrdiff_t>(count);
      std::sort(cells.begin(), last);
      const auto unique = std::unique(cells.begin(), last);
      int32_t cost = 0;
      for (auto cell = cells.begin(); cell != unique; ++cell)
        cost = std::min(kNever, cost + CellCost(layout, *cell, fits, vacated));
      fewest = std::min(fewest, cost);
    }
    return fewest;
  }

  const SolverLevel& level_;
  solving::CellRing around_;
  std::array<bool, 12> useful_;
  std::vector<IslandType> start_;
  std::vector<std::array<int32_t, 6>> sides_;
  std::vector<std::array<int32_t, 6>> between_;
  BoardSnapshot board_;
  RulesCore core_;
  // Road distances to the city of the last layout bounded, and the cells at each distance.
  std::vector<int32_t> toCity_;
  std::array<std::vector<int32_t>, kFar + 3> rounds_;
  // The most moves left with which each board has been searched.
  std::unordered_map<Key, int32_t, KeyHash> explored_;
};

}  // namespace

std::optional<std::vector<Move>> ShortWin(const SolverLevel& level, int32_t most) {
  ShortWinSearch search(level);
  const solving::Layout start = solving::StartLayout(level);
  if (search.Wins(start)) return std::vector<Move>{};
  if (most < 1 || search.LowerBound(start) > most || !search.Find(start, most)) return std::nullopt;
  return search.moves_;
}

}  // namespace tl::rules
