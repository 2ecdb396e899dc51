#include "rules/solver_search.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <queue>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/links.h"
#include "rules/solver_layout.h"
#include "rules/solver_score.h"

namespace tl::rules::solving {
namespace {

bool Occupied(const Layout& layout, int32_t cell) {
  return layout.cells[static_cast<size_t>(cell)] != IslandType::None;
}

// Whether an island of `type` can work with a neighbour of type `other`: feed it, be fed by it,
// or carry a road or a chain on to it.
bool Works(IslandType type, IslandType other) {
  using enum IslandType;
  const auto roadEnd = [](IslandType t) { return TypeCarriesRoads(t) || t == Village; };
  switch (type) {
    case Path:
    case Village:
      return roadEnd(other);
    case River:
      return other == Mountain || other == River || other == Crops || other == Forest ||
             other == Fisher;
    case Forest:
      return other == River || other == Forest || other == Lodge;
    case Crops:
    case Fisher:
      return other == River || roadEnd(other);
    case Lodge:
      return other == Forest || roadEnd(other);
    case Mine:
      return other == Mountain || roadEnd(other);
    case Mountain:
      return other == River || other == Mine;
    default:
      return other != None;
  }
}

// Free cells where an island of `type` could matter: next to an island other than the one
// leaving that it works with.
std::vector<int32_t> Targets(const Layout& layout, const CellRing& around,
                             std::optional<int32_t> leaving, IslandType type) {
  std::vector<int32_t> cells;
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    if (layout.cells[i] != IslandType::None) continue;
    const bool nearIsland = std::any_of(around[i].begin(), around[i].end(), [&](int32_t n) {
      return n != leaving && Works(type, layout.cells[static_cast<size_t>(n)]);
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
  const auto play = [&](const Move& move) {
    next.push_back(layout);
    Play(level, next.back(), move);
  };
  for (size_t p = 0; p < kPaletteCount; ++p) {
    if (!level.hasPalette[p] || layout.stock[p] < 1) continue;
    for (int32_t cell : Targets(layout, around, std::nullopt, kPaletteTypes[p]))
      play({std::nullopt, p, cell});
  }
  for (size_t i = 0; i < layout.cells.size(); ++i) {
    const IslandType type = layout.cells[i];
    if (type == IslandType::None || level.cells[i].locked) continue;
    const auto from = static_cast<int32_t>(i);
    for (int32_t cell : Targets(layout, around, from, type)) play({from, kForestPalette, cell});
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
    for (int32_t cell : Targets(layout, around, from, layout.cells[i])) {
      Layout moved = layout;
      Play(level, moved, {from, kForestPalette, cell});
      AddChains(level, moved, around, kChainKinds[1], true, next, cell);
    }
  }
  return next;
}

// The hashes of the boards a search has seen, in one open table: a search asks for every
// successor of every board it expands, so the set is the busiest structure after the rules.
class SeenBoards {
 public:
  // Adds `hash`; false when it was there already.
  bool Insert(uint64_t hash) {
    // Zero marks an empty slot, so a zero hash is kept as one.
    hash = hash == 0 ? 1 : hash;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    if (!Place(slots_, hash)) return false;
    ++count_;
    return true;
  }

 private:
  static bool Place(std::vector<uint64_t>& slots, uint64_t hash) {
    const size_t mask = slots.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      if (slots[at] == hash) return false;
      if (slots[at] == 0) {
        slots[at] = hash;
        return true;
      }
    }
  }

  void Grow() {
    std::vector<uint64_t> larger(std::max<size_t>(1024, slots_.size() * 2), 0);
    for (uint64_t hash : slots_) {
      if (hash != 0) Place(larger, hash);
    }
    slots_ = std::move(larger);
  }

  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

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

  // Evaluates the start layout; the search then goes on in `Advance`.
  void Begin() {
    Layout start = pass_.designed ? DesignedLayout(level_) : StartLayout(level_);
    if (pass_.villagesFirst) {
      // Without villages to move together the pass has nothing to add: it ends on its start.
      std::optional<Layout> along = VillagesAlongRoads(level_, start, around_);
      ended_ = !along;
      if (along) start = std::move(*along);
    }
    seen_.Insert(HashOf(start));
    Add(start, kNoParent, scorer_.Evaluate(start.cells));
  }

  // Expands boards until `limit` evaluations are reached or the search ends; true once ended.
  bool Advance(int64_t limit) {
    while (!ended_ && !open_.empty()) {
      if (scorer_.evaluations() >= limit) return false;
      const size_t node = open_.top().node;
      open_.pop();
      if (KeyOf(nodes_[node].score) < KeyOf(nodes_[best_].score)) {
        best_ = node;
        bettered_ = scorer_.evaluations();
      }
      if (nodes_[node].score.shortfall == 0) {
        best_ = node;
        solved_ = true;
        break;
      }
      if (scorer_.evaluations() >= budget_) break;
      if (scorer_.evaluations() - bettered_ >= pass_.stale) break;
      Expand(node);
    }
    ended_ = true;
    return true;
  }

  int64_t evaluations() const { return scorer_.evaluations(); }

  // What the search found: the moves to its winning board, or the best board's totals.
  SolverResult Result() const {
    SolverResult result;
    result.solved = solved_;
    result.evaluations = scorer_.evaluations();
    if (solved_) result.moves = UntilWon(level_, PlanMoves(level_, nodes_[best_].layout));
    result.totals =
        solved_ ? TotalsOf(*ApplyMoves(level_, result.moves)) : nodes_[best_].score.totals;
    return result;
  }

  // The winning board; only once solved.
  const Layout& Goal() const { return nodes_[best_].layout; }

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
      if (!seen_.Insert(HashOf(next))) continue;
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
  SeenBoards seen_;
  size_t best_ = 0;
  // Boards evaluated when the best board was last bettered.
  int64_t bettered_ = 0;
  bool solved_ = false;
  bool ended_ = false;
};

}  // namespace

// Built in place: the search refers to its own members.
struct PassSearch::State {
  State(const SolverLevel& level, const Pass& pass, int64_t budget) : search(level, pass, budget) {}
  Search search;
};

PassSearch::PassSearch(const SolverLevel& level, const Pass& pass, int64_t budget)
    : state_(std::make_unique<State>(level, pass, budget)) {
  state_->search.Begin();
}
PassSearch::~PassSearch() = default;

bool PassSearch::Advance(int64_t limit) {
  return state_->search.Advance(limit);
}

int64_t PassSearch::Evaluations() const {
  return state_->search.evaluations();
}

SolverResult PassSearch::Result() const {
  return state_->search.Result();
}

const Layout& PassSearch::Goal() const {
  return state_->search.Goal();
}

SolverResult RunSearch(const SolverLevel& level, const Pass& pass, int64_t budget) {
  PassSearch search(level, pass, budget);
  search.Advance(std::numeric_limits<int64_t>::max());
  return search.Result();
}

}  // namespace tl::rules::solving
