#include "rules/level_design.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "rules/links.h"
#include "rules/solver_layout.h"

namespace tl::rules::generating {
namespace {

constexpr int32_t kCells = kBoardCellCount;
constexpr int32_t kCentre = 36;
// How far from the centre the city may stand: as far as the stored levels' cities stand.
constexpr int32_t kCityReach = 5;

// What a difficulty asks of a design; ranges include both ends.
struct DesignPlan {
  int32_t goalsLow, goalsHigh;
  // How far from the city a workshop stands, in cells.
  int32_t reachLow, reachHigh;
  // How many islands feed one workshop (rivers round a mill, forests round a camp, ...).
  int32_t feedLow, feedHigh;
  // The share of the feeding islands that are given on the board rather than kept in stock.
  int32_t givenPercent;
  // Extra islands in stock that the design does not need.
  int32_t sparesLow, sparesHigh;
  // How far below the design's totals the requirements sit, in percent.
  int32_t slackPercent;
  int32_t rockClustersLow, rockClustersHigh;
};

constexpr std::array<DesignPlan, 4> kPlans = {{
    {1, 2, 2, 3, 2, 4, 30, 0, 1, 20, 1, 2},
    {2, 2, 2, 4, 3, 4, 15, 1, 2, 10, 1, 3},
    {2, 3, 3, 4, 3, 5, 10, 2, 3, 0, 2, 3},
    {3, 4, 3, 5, 4, 6, 5, 3, 5, 0, 2, 4},
}};

// What a design can centre on, numbered by the total each adds to.
enum class Goal { Village = 0, Crops = 1, Lodge = 2, Fisher = 3, Mine = 4 };

// The cell on side `side` of `cell`, or -1 off the board.
int32_t SideCell(int32_t cell, int32_t side) {
  const SnapshotTile& tile = BoardTiles()[static_cast<size_t>(cell)];
  const AxialOffset& step = kSideOffsets[static_cast<size_t>(((side % 6) + 6) % 6)];
  return BoardPositionAt(tile.qC + step.dq, tile.rC + step.dr);
}

// The second-ring cell between sides `side` and `side` + 1 of `cell`, or -1 off the board.
int32_t BetweenCell(int32_t cell, int32_t side) {
  const SnapshotTile& tile = BoardTiles()[static_cast<size_t>(cell)];
  const AxialOffset& step = kBetweenOffsets[static_cast<size_t>(((side % 6) + 6) % 6)];
  return BoardPositionAt(tile.qC + step.dq, tile.rC + step.dr);
}

// A design in the making: the code on every cell and the island the finished design puts there.
class Sketch {
 public:
  explicit Sketch(LevelRandom& random) : random_(random) {
    codes_.fill("0");
    layout_.fill(IslandType::None);
  }

  bool Free(int32_t cell) const {
    return cell >= 0 && layout_[static_cast<size_t>(cell)] == IslandType::None;
  }
  IslandType At(int32_t cell) const { return layout_[static_cast<size_t>(cell)]; }

  // Puts an island of `type` on `cell` in the design; `state` is 'L' locked, 'S' in stock (the
  // cell stays sea at the level start), 0 placed.
  void Put(int32_t cell, IslandType type, char state) {
    layout_[static_cast<size_t>(cell)] = type;
    if (state == 'S') {
      stock_.emplace_back(*PaletteOf(type), cell);
      return;
    }
    std::string code(1, TypeLetter(type));
    if (state) code += state;
    codes_[static_cast<size_t>(cell)] = code;
  }

  // Where the design puts each stock island: its palette and its cell.
  const std::vector<std::pair<size_t, int32_t>>& Stock() const { return stock_; }

  // The cell codes with a stock mark for every stock island on a sea cell of the level start
  // drawn at random (one the design fills as likely as any other), so the marks tell nothing of
  // where the islands go. Every stock island's own cell is sea, so there is room for them all.
  std::array<std::string, kCells> MarkedCodes() const {
    std::array<std::string, kCells> codes = codes_;
    std::vector<int32_t> sea;
    for (int32_t cell = 0; cell < kCells; ++cell)
      if (codes_[static_cast<size_t>(cell)] == "0") sea.push_back(cell);
    random_.Shuffle(sea);
    for (size_t k = 0; k < stock_.size(); ++k)
      codes[static_cast<size_t>(sea[k])] =
          std::string(1, TypeLetter(kPaletteTypes[stock_[k].first])) + 'S';
    return codes;
  }

  // A feeding island of a palette type: in stock, or given (mostly locked) as often as the plan
  // says.
  void Feed(int32_t cell, IslandType type, int32_t givenPercent) {
    if (random_.Chance(givenPercent)) {
      Put(cell, type, random_.Chance(70) ? 'L' : 0);
    } else {
      Put(cell, type, 'S');
    }
  }

  // Terrain that feeds: locked mostly, sometimes placed loose.
  void Terrain(int32_t cell, IslandType type) { Put(cell, type, random_.Chance(80) ? 'L' : 0); }

  // Free cells among `cells`, in a random order.
  std::vector<int32_t> FreeOf(std::vector<int32_t> cells) const {
    std::erase_if(cells, [&](int32_t cell) { return !Free(cell); });
    random_.Shuffle(cells);
    return cells;
  }

  // Free cells beside `cell`, in a random order.
  std::vector<int32_t> FreeAround(int32_t cell) const {
    return FreeOf(BoardNeighbours()[static_cast<size_t>(cell)]);
  }

  // `count` free cells on consecutive sides of `cell`, or nothing when no run of sides is free.
  std::vector<int32_t> Arc(int32_t cell, int32_t count) const {
    std::vector<int32_t> starts = {0, 1, 2, 3, 4, 5};
    random_.Shuffle(starts);
    for (int32_t start : starts) {
      std::vector<int32_t> arc;
      for (int32_t k = 0; k < count && Free(SideCell(cell, start + k)); ++k)
        arc.push_back(SideCell(cell, start + k));
      if (static_cast<int32_t>(arc.size()) == count) return arc;
    }
    return {};
  }

  // Lays a road of stock paths from `from` to the city or a road already joined to it, through
  // free cells by a shortest way; false when there is none.
  bool Road(int32_t from, const std::vector<int32_t>& joined) {
    std::array<int32_t, kCells> cameFrom;
    cameFrom.fill(-2);
    cameFrom[static_cast<size_t>(from)] = -1;
    std::vector<int32_t> frontier = {from};
    for (size_t head = 0; head < frontier.size(); ++head) {
      const int32_t cell = frontier[head];
      std::vector<int32_t> around = BoardNeighbours()[static_cast<size_t>(cell)];
      random_.Shuffle(around);
      for (int32_t next : around) {
        if (next != from && std::find(joined.begin(), joined.end(), next) != joined.end()) {
          for (int32_t step = cell; step != from; step = cameFrom[static_cast<size_t>(step)])
            Put(step, IslandType::Path, 'S');
          return true;
        }
        if (!Free(next) || cameFrom[static_cast<size_t>(next)] != -2) continue;
        cameFrom[static_cast<size_t>(next)] = cell;
        frontier.push_back(next);
      }
    }
    return false;
  }

  // Every cell whose designed island carries roads.
  std::vector<int32_t> RoadCells() const {
    std::vector<int32_t> cells;
    for (int32_t cell = 0; cell < kCells; ++cell)
      if (TypeCarriesRoads(At(cell))) cells.push_back(cell);
    return cells;
  }

 private:
  LevelRandom& random_;
  std::array<std::string, kCells> codes_;
  std::array<IslandType, kCells> layout_;
  std::vector<std::pair<size_t, int32_t>> stock_;
};

// A free cell for a workshop within the plan's reach of the city with at least `room` free
// cells beside it, or -1.
int32_t WorkshopCell(const Sketch& sketch, LevelRandom& random, const DesignPlan& plan,
                     int32_t city, int32_t room) {
  std::vector<int32_t> cells;
  for (int32_t cell = 0; cell < kCells; ++cell) {
    const int32_t away = CellsApart(cell, city);
    if (sketch.Free(cell) && away >= plan.reachLow && away <= plan.reachHigh &&
        static_cast<int32_t>(sketch.FreeAround(cell).size()) >= room)
      cells.push_back(cell);
  }
  return cells.empty() ? -1 : random.Pick(cells);
}

// A mountain beside one of `rivers`, so the rivers' chain is fed; false when none fits.
bool FeedFromMountain(Sketch& sketch, const std::vector<int32_t>& rivers) {
  for (int32_t river : rivers) {
    const std::vector<int32_t> room = sketch.FreeAround(river);
    if (room.empty()) continue;
    sketch.Terrain(room.front(), IslandType::Mountain);
    return true;
  }
  return false;
}

// Lays one workshop of `goal` with what feeds it; false when it does not fit.
bool LayGoal(Sketch& sketch, LevelRandom& random, const DesignPlan& plan, int32_t city, Goal goal) {
  const int32_t feed = random.Between(plan.feedLow, plan.feedHigh);
  if (goal == Goal::Village) {
    // Villages grow beside the city and along each other.
    std::vector<int32_t> cluster;
    std::vector<int32_t> edge = sketch.FreeAround(city);
    while (static_cast<int32_t>(cluster.size()) < feed + 1 && !edge.empty()) {
      const int32_t cell = edge.front();
      sketch.Feed(cell, IslandType::Village, plan.givenPercent);
      cluster.push_back(cell);
      edge = sketch.FreeAround(cell);
    }
    return !cluster.empty();
  }
  const int32_t room = goal == Goal::Fisher ? feed + 2 : feed + 1;
  const int32_t cell = WorkshopCell(sketch, random, plan, city, room);
  if (cell < 0) return false;
  switch (goal) {
    case Goal::Crops: {
      const std::vector<int32_t> rivers = sketch.Arc(cell, feed);
      if (rivers.empty()) return false;
      sketch.Put(cell, IslandType::Crops, random.Chance(85) ? 'L' : 0);
      for (int32_t river : rivers) sketch.Feed(river, IslandType::River, plan.givenPercent);
      if (!FeedFromMountain(sketch, rivers)) return false;
      break;
    }
    case Goal::Lodge: {
      const std::vector<int32_t> forests = sketch.Arc(cell, feed);
      if (forests.empty()) return false;
      sketch.Put(cell, IslandType::Lodge, random.Chance(85) ? 'L' : 0);
      for (int32_t forest : forests) sketch.Feed(forest, IslandType::Forest, plan.givenPercent);
      std::vector<int32_t> rivers;
      for (int32_t forest : forests) {
        const std::vector<int32_t> around = sketch.FreeAround(forest);
        if (around.empty()) continue;
        sketch.Feed(around.front(), IslandType::River, plan.givenPercent);
        rivers.push_back(around.front());
        break;
      }
      if (rivers.empty() || !FeedFromMountain(sketch, rivers)) return false;
      break;
    }
    case Goal::Mine: {
      const std::vector<int32_t> mountains = sketch.Arc(cell, feed);
      if (mountains.empty()) return false;
      sketch.Put(cell, IslandType::Mine, random.Chance(85) ? 'L' : 0);
      for (int32_t mountain : mountains) sketch.Terrain(mountain, IslandType::Mountain);
      break;
    }
    case Goal::Fisher: {
      // Lakes on consecutive sides share their rivers: `lakes` of them take 2 * lakes + 1.
      const int32_t lakes = std::max(1, feed / 2);
      std::vector<int32_t> starts = {0, 1, 2, 3, 4, 5};
      random.Shuffle(starts);
      std::vector<int32_t> rivers;
      for (int32_t start : starts) {
        rivers.clear();
        for (int32_t k = 0; k <= lakes; ++k) {
          rivers.push_back(SideCell(cell, start + k));
          if (k < lakes) rivers.push_back(BetweenCell(cell, start + k));
        }
        if (std::all_of(rivers.begin(), rivers.end(), [&](int32_t c) { return sketch.Free(c); }))
          break;
        rivers.clear();
      }
      if (rivers.empty()) return false;
      sketch.Put(cell, IslandType::Fisher, random.Chance(85) ? 'L' : 0);
      for (int32_t river : rivers) sketch.Feed(river, IslandType::River, plan.givenPercent);
      if (!FeedFromMountain(sketch, rivers)) return false;
      break;
    }
    case Goal::Village:
      break;
  }
  return sketch.Road(cell, sketch.RoadCells());
}

// Rocks in small clusters along the coast, each mirrored or turned about the centre where the
// cell there is free, as the designed levels lay them.
void LayRocks(Sketch& sketch, LevelRandom& random, const DesignPlan& plan) {
  const bool mirrored = random.Chance(50);
  const int32_t clusters = random.Between(plan.rockClustersLow, plan.rockClustersHigh);
  std::vector<int32_t> coast;
  for (int32_t cell = 0; cell < kCells; ++cell)
    if (BoardNeighbours()[static_cast<size_t>(cell)].size() < 6) coast.push_back(cell);
  for (int32_t k = 0; k < clusters; ++k) {
    const std::vector<int32_t> free = sketch.FreeOf(coast);
    if (free.empty()) return;
    int32_t cell = free.front();
    const int32_t size = random.Between(1, 3);
    for (int32_t piece = 0; piece < size && cell >= 0; ++piece) {
      sketch.Put(cell, IslandType::Rocks, 0);
      const int32_t image = mirrored ? MirroredAcross(cell) : TurnedHalfway(cell);
      if (sketch.Free(image)) sketch.Put(image, IslandType::Rocks, 0);
      const std::vector<int32_t> next = sketch.FreeAround(cell);
      cell = next.empty() ? -1 : next.front();
    }
  }
}

// Extra islands in stock, of types the level already uses, each given a free cell of its own.
void LaySpares(Sketch& sketch, LevelRandom& random, const DesignPlan& plan) {
  std::vector<IslandType> used;
  for (IslandType type : kPaletteTypes) {
    if (std::any_of(sketch.Stock().begin(), sketch.Stock().end(),
                    [&](const auto& island) { return kPaletteTypes[island.first] == type; }))
      used.push_back(type);
  }
  if (used.empty()) return;
  std::vector<int32_t> all(kCells);
  for (int32_t cell = 0; cell < kCells; ++cell) all[static_cast<size_t>(cell)] = cell;
  const int32_t spares = random.Between(plan.sparesLow, plan.sparesHigh);
  for (int32_t k = 0; k < spares; ++k) {
    const std::vector<int32_t> free = sketch.FreeOf(all);
    if (free.empty()) return;
    sketch.Put(free.front(), random.Pick(used), 'S');
  }
}

}  // namespace

SolverLevel Design::Start() const {
  SolverLevel start = SolverLevelOf(level);
  start.designedStock = stockPlaces;
  return start;
}

std::optional<Design> DesignLevel(LevelRandom& random, Difficulty difficulty) {
  const DesignPlan& plan = kPlans[static_cast<size_t>(difficulty)];
  Sketch sketch(random);
  std::vector<int32_t> middle;
  for (int32_t cell = 0; cell < kCells; ++cell)
    if (CellsApart(cell, kCentre) <= kCityReach) middle.push_back(cell);
  const int32_t city = random.Pick(middle);
  sketch.Put(city, IslandType::City, 0);

  // Workshops of one kind may come more than once; villages grow round the city only once.
  std::vector<Goal> kinds = {Goal::Crops, Goal::Lodge, Goal::Mine};
  if (difficulty >= Difficulty::Normal) kinds.push_back(Goal::Fisher);
  std::vector<Goal> goals;
  if (difficulty >= Difficulty::Hard && random.Chance(50)) goals.push_back(Goal::Village);
  const int32_t count = random.Between(plan.goalsLow, plan.goalsHigh);
  while (static_cast<int32_t>(goals.size()) < count) goals.push_back(random.Pick(kinds));
  random.Shuffle(goals);
  for (Goal goal : goals)
    if (!LayGoal(sketch, random, plan, city, goal)) return std::nullopt;
  LayRocks(sketch, random, plan);
  LaySpares(sketch, random, plan);

  Design design;
  design.level.cells = sketch.MarkedCodes();
  design.stockPlaces = sketch.Stock();
  const SolverLevel start = design.Start();
  const std::array<int32_t, kTotalCount> totals =
      TotalsOf(solving::WithLayout(start, solving::DesignedLayout(start)));
  for (Goal goal : goals) {
    const size_t k = static_cast<size_t>(goal);
    if (totals[k] == 0) return std::nullopt;
    design.level.requirements[k] = std::max(1, totals[k] - totals[k] * plan.slackPercent / 100);
  }
  return design;
}

}  // namespace tl::rules::generating
