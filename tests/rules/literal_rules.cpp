/*
 * Evaluates a board by plain recursion over copied island records, with types compared as text.
 * The steps build on each other: neighbour links first, then four walks that set the connection
 * flags, then production from those flags, then routes to a city, and last the totals. Islands are
 * named by their index in the board throughout. The recursive walks share one budget of calls;
 * once it is spent they stop, and the outcome is marked as capped and holds partial results.
 */
#include "literal_rules.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace tl::rules::literal {
namespace {

using IslandList = std::vector<int32_t>;
using Slots = std::array<int32_t, 6>;

// Indices start at 0, so -1 can stand for an empty slot.
constexpr int32_t kNone = -1;
constexpr Slots kNoSlots = {kNone, kNone, kNone, kNone, kNone, kNone};

// The offset tables written out again from the rules, so a slip in the core's tables shows.
constexpr std::array<std::array<int32_t, 2>, 6> kSide = {
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};
// Slot k lies two steps straight out along side k.
constexpr std::array<std::array<int32_t, 2>, 6> kRing2 = {
    {{0, 2}, {2, 0}, {2, -2}, {0, -2}, {-2, 0}, {-2, 2}}};
// Slot k is the sum of sides k and k + 1, the cell that touches both: (0, 1) + (1, 0) = (1, 1).
// The fisher rule depends on this numbering.
constexpr std::array<std::array<int32_t, 2>, 6> kRing2Between = {
    {{1, 1}, {2, -1}, {1, -2}, {-1, -1}, {-2, 1}, {-1, 2}}};

// The island record fields the rules read and write, with the type as its text.
struct Record {
  std::string type;
  bool hasTile = false;
  glm::vec3 tilePosition{0.0f};
  int32_t qC = 0;
  int32_t rC = 0;
  bool isDragging = false;
  bool isPath = false;
  bool isWorkshop = false;
  bool isBridge = false;
  // The four connection flags start false and are only ever raised, so each walk can add to what
  // an earlier one found.
  bool isMountainConnected = false;
  bool isRiverConnected = false;
  bool isWorkShopConnected = false;
  bool isVillageConnected = false;
  Slots neighbourIslands = kNoSlots;
  Slots neighbourIslands2 = kNoSlots;
  Slots neighbourIslands2_2 = kNoSlots;
  // Holds indices into the board's tiles, unlike the three arrays above, which hold island
  // indices.
  Slots neighbourHexes = kNoSlots;
  int32_t production = 0;
  // Each route starts with the workshop itself and ends with a city.
  std::vector<IslandList> cityPaths;
  IslandList currentCityPath;
  bool isProducing = false;
};

// Subtracts as unsigned numbers, because signed overflow is undefined. Extreme coordinates wrap
// around: the largest value minus -1 gives the smallest.
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

bool Contains(const IslandList& list, int32_t island) {
  return std::find(list.begin(), list.end(), island) != list.end();
}

class Pass {
 public:
  Pass(const BoardSnapshot& board, int64_t maxCalls) : board_(board), maxCalls_(maxCalls) {
    for (const SnapshotIsland& island : board.islands) {
      Record record;
      record.type = std::string(IslandTypeName(island.type));
      record.hasTile = island.hasTile;
      record.tilePosition = glm::vec3(island.position.x, 0.0f, island.position.z);
      record.qC = island.qC;
      record.rC = island.rC;
      record.isDragging = island.isDragging;
      record.isPath = island.isPath;
      record.isWorkshop = island.isWorkshop;
      record.isBridge = island.isBridge;
      records_.push_back(record);
    }
  }

  Outcome Run() {
    const auto count = static_cast<int32_t>(records_.size());
    // Every island needs its links before the first walk, since a walk moves on through the links
    // of others.
    for (int32_t i = 0; i < count; ++i) SetNeighbours(i);
    for (int32_t i = 0; i < count && !capped_; ++i) {
      if (records_[i].type == "mountain") {
        // CheckPath flags only the islands it steps onto, so the starting mountain is flagged
        // here.
        records_[i].isMountainConnected = true;
        CheckPath(
            {i}, [&](const Record& n) { return n.type == "mountain" || n.type == "river"; },
            &Record::isMountainConnected);
      }
    }
    for (int32_t i = 0; i < count && !capped_; ++i) {
      // Needs the finished mountain walks: a river without a mountain behind it neither starts nor
      // carries this one.
      if (records_[i].type == "river" && records_[i].isMountainConnected) {
        CheckPath(
            {i},
            [&](const Record& n) {
              // Forests pass without a condition, so the flag spreads from forest to forest.
              return (n.type == "river" && n.isMountainConnected) || n.type == "forest";
            },
            &Record::isRiverConnected);
      }
    }
    for (int32_t i = 0; i < count && !capped_; ++i) {
      if (records_[i].isWorkshop || records_[i].type == "city") {
        CheckPath(
            {i}, [&](const Record& n) { return n.isPath || n.isBridge; },
            &Record::isWorkShopConnected);
      }
    }
    for (int32_t i = 0; i < count && !capped_; ++i) {
      if (records_[i].isWorkshop || records_[i].type == "city") {
        CheckPath(
            {i},
            [&](const Record& n) {
              // Tests the type, not isPath, so a bridge of another type carries the workshop flag
              // but does not carry this walk.
              return (n.type == "path" && n.isWorkShopConnected) || n.type == "village";
            },
            &Record::isVillageConnected);
      }
    }
    // Runs even when the budget is spent, and then counts from whatever flags were set by that
    // time.
    for (int32_t i = 0; i < count; ++i) CheckNeighbours(i);
    for (int32_t i = 0; i < count && !capped_; ++i) CheckPaths(i);
    return Collect();
  }

 private:
  void SetNeighbours(int32_t self) {
    Record& me = records_[self];
    me.neighbourIslands = kNoSlots;
    me.neighbourIslands2 = kNoSlots;
    me.neighbourIslands2_2 = kNoSlots;
    me.neighbourHexes = kNoSlots;
    for (int32_t o = 0; o < static_cast<int32_t>(records_.size()); ++o) {
      const Record& other = records_[o];
      // An island without a tile has no links and appears in nobody else's.
      if (o == self || !other.hasTile || !me.hasTile) continue;
      // On a board of radius 1, touching cells lie about 1.73 apart, the cells between two
      // directions 3, and those straight out about 3.46. An offset counts only if the distance
      // agrees, and a distance of exactly 2 fits neither band.
      const float d = glm::distance(me.tilePosition, other.tilePosition);
      const int32_t dq = WrappingSub(other.qC, me.qC);
      const int32_t dr = WrappingSub(other.rC, me.rC);
      for (int k = 0; k < 6; ++k) {
        // If two islands share a cell, the later one in board order takes the slot.
        if (d < 2 && dq == kSide[k][0] && dr == kSide[k][1]) me.neighbourIslands[k] = o;
        if (d > 2 && d < 4) {
          if (dq == kRing2[k][0] && dr == kRing2[k][1]) me.neighbourIslands2[k] = o;
          if (dq == kRing2Between[k][0] && dr == kRing2Between[k][1]) {
            me.neighbourIslands2_2[k] = o;
          }
        }
      }
    }
    // Clears only the touching islands; the second ring stays, and others may still link to this
    // island.
    if (me.isDragging) me.neighbourIslands = kNoSlots;
    if (!me.hasTile) return;
    for (int32_t t = 0; t < static_cast<int32_t>(board_.tiles.size()); ++t) {
      const SnapshotTile& tile = board_.tiles[t];
      const float d =
          glm::distance(me.tilePosition, glm::vec3(tile.position.x, 0.0f, tile.position.z));
      const int32_t dq = WrappingSub(tile.qC, me.qC);
      const int32_t dr = WrappingSub(tile.rC, me.rC);
      for (int k = 0; k < 6; ++k) {
        if (d < 2 && dq == kSide[k][0] && dr == kSide[k][1]) me.neighbourHexes[k] = t;
      }
    }
  }

  // Counts one recursive call; false once the budget is spent.
  bool Count() {
    // With a budget of 3, the fourth call sets the cap and does no work. The callers then unwind,
    // so the count ends one above the budget.
    if (++calls_ > maxCalls_) capped_ = true;
    return !capped_;
  }

  // Raises the given flag on every island it can reach through neighbours that pass the test. The
  // list never repeats an island, which bounds the depth of the recursion.
  template <typename Test>
  void CheckPath(const IslandList& currentPath, const Test& passes, bool Record::*flag) {
    if (!Count()) return;
    IslandList w = currentPath;
    // Taken before the loop, because pushing neighbours changes the back of the list while the
    // sides of this island are still being tried.
    const int32_t last = w.back();
    for (int k = 0; k < 6; ++k) {
      const int32_t n = records_[last].neighbourIslands[k];
      if (n == kNone || Contains(w, n) || !passes(records_[n])) continue;
      // The neighbour stays in the list after its recursion returns, so walks from the later sides
      // do not enter it again.
      w.push_back(n);
      records_[n].*flag = true;
      CheckPath(w, passes, flag);
      if (capped_) return;
    }
  }

  void CheckNeighbours(int32_t self) {
    Record& me = records_[self];
    me.production = 0;
    for (int k = 0; k < 6; ++k) {
      const int32_t slot = me.neighbourIslands[k];
      if (slot == kNone || records_[slot].type == "rocks") continue;
      const Record& n = records_[slot];
      if (me.type == "crops" && n.type == "river" && n.isMountainConnected) me.production += 1;
      // A side adds at most 1 however many of these conditions hold, so a village produces 6 at
      // best.
      if (me.type == "village" && (n.isWorkShopConnected || n.isWorkshop || n.type == "city" ||
                                   (n.type == "village" && n.isVillageConnected))) {
        me.production += 1;
      }
      if (me.type == "lodge" && n.type == "forest" && n.isRiverConnected) me.production += 1;
      if (me.type == "mine" && n.type == "mountain") me.production += 1;
    }
    if (me.type == "fisher") {
      me.production = 0;
      const auto fed = [&](int32_t slot) {
        return slot != kNone && records_[slot].type == "river" &&
               records_[slot].isMountainConnected;
      };
      for (int i = 0; i < 6; ++i) {
        // Counts triangles of fed rivers: sides i and i + 1 plus the cell between them. For i = 0
        // these are (0, 1), (1, 0) and (1, 1); side 5 pairs with side 0.
        if (fed(me.neighbourIslands[i]) && fed(me.neighbourIslands[(i + 1) % 6]) &&
            fed(me.neighbourIslands2_2[i])) {
          me.production += 1;
        }
      }
    }
  }

  // Collects routes from the workshop by trying every path without repeats. Their number can grow
  // very fast on dense boards, which is what the budget holds in check.
  void CheckCityPath(int32_t self, const IslandList& currentPath) {
    if (!Count()) return;
    IslandList path = currentPath;
    const int32_t last = path.back();
    for (int i = 0; i < 6; ++i) {
      const int32_t n = records_[last].neighbourIslands[i];
      // This test comes before the one for a city, so a city ends a route only if it has isPath or
      // isBridge set.
      if (n == kNone || Contains(path, n) || !(records_[n].isPath || records_[n].isBridge)) {
        continue;
      }
      path.push_back(n);
      if (records_[n].type == "city") {
        records_[self].cityPaths.push_back(path);
        // Leaves the remaining sides untried, so one path up to this point yields no more than one
        // city.
        return;
      }
      CheckCityPath(self, path);
      if (capped_) return;
      // Takes the neighbour out again, so a route through a later side may still pass over it.
      path.erase(std::find(path.begin(), path.end(), n));
    }
  }

  void CheckPaths(int32_t self) {
    Record& me = records_[self];
    if (!me.isWorkshop) return;
    me.cityPaths.clear();
    // Searched even when production is 0, because Collect reports whether a route exists apart
    // from whether the island produces.
    CheckCityPath(self, {self});
    if (me.cityPaths.empty() || me.production < 1) {
      me.currentCityPath.clear();
      me.isProducing = false;
      return;
    }
    me.isProducing = true;
    // The stable sort keeps routes of equal length in the order they were found, so the one
    // through the lower side wins a tie.
    std::stable_sort(me.cityPaths.begin(), me.cityPaths.end(),
                     [](const IslandList& a, const IslandList& b) { return a.size() < b.size(); });
    IslandList best = me.cityPaths.front();
    // Drops the workshop itself: {5, 2, 7} becomes {2, 7}, ending at the city.
    best.erase(best.begin());
    me.currentCityPath = best;
  }

  Outcome Collect() const {
    Outcome outcome;
    outcome.calls = calls_;
    outcome.capped = capped_;
    Evaluation& evaluation = outcome.evaluation;
    // Adds one entry per island to each list, in board order, so the results can be matched by
    // index.
    for (const Record& r : records_) {
      evaluation.links.push_back(
          {r.neighbourIslands, r.neighbourIslands2, r.neighbourIslands2_2, r.neighbourHexes});
      evaluation.chains.push_back(
          {r.isMountainConnected, r.isRiverConnected, r.isWorkShopConnected, r.isVillageConnected});
      evaluation.production.push_back(r.production);
      evaluation.routes.push_back({!r.cityPaths.empty(), r.isProducing, r.currentCityPath});
      // Villages count toward their total without a route; the four kinds below count only while
      // producing.
      if (r.type == "village") evaluation.totals[0] += r.production;
      if (!r.isProducing) continue;
      if (r.type == "crops") evaluation.totals[1] += r.production;
      if (r.type == "lodge") evaluation.totals[2] += r.production;
      if (r.type == "fisher") evaluation.totals[3] += r.production;
      if (r.type == "mine") evaluation.totals[4] += r.production;
    }
    return outcome;
  }

  const BoardSnapshot& board_;
  std::vector<Record> records_;
  int64_t maxCalls_;
  int64_t calls_ = 0;
  bool capped_ = false;
};

}  // namespace

// The pass keeps a reference to the board, which therefore has to live only until this call
// returns.
Outcome Evaluate(const BoardSnapshot& board, int64_t maxCalls) {
  return Pass(board, maxCalls).Run();
}

}  // namespace tl::rules::literal
