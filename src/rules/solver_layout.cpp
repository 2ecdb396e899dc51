#include "rules/solver_layout.h"

#include <algorithm>

#include "rules/evaluate.h"
#include "rules/layout_totals.h"
#include "rules/links.h"

namespace tl::rules {
namespace solving {

// Each value is mixed in by an exclusive or and then a multiplication, so order counts: the same
// islands on other cells give another sequence to hash.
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

// Compares every pair of tiles, so the cost grows with the square of the board. Each list comes
// out in rising cell order, and cells at the rim simply get shorter lists.
CellRing CellNeighbours(const std::vector<SnapshotTile>& tiles) {
  CellRing around(tiles.size());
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

Layout StartLayout(const SolverLevel& level) {
  Layout layout;
  layout.cells.reserve(level.cells.size());
  for (const SolverCell& cell : level.cells) layout.cells.push_back(cell.type);
  layout.stock = level.stock;
  return layout;
}

bool Play(const SolverLevel& level, Layout& layout, const Move& move, std::string* why) {
  // Says why the move is refused, when the caller asks; the search never does.
  const auto refuse = [why](auto&& text) {
    if (why) *why = text();
    return false;
  };
  const auto cellOk = [&](int32_t cell) {
    return cell >= 0 && static_cast<size_t>(cell) < layout.cells.size();
  };
  if (move.action != MoveAction::Drag)
    return refuse([&] { return MoveText(move) + " is a step of the move log, not a drag"; });
  if (!move.from && !move.to)
    return refuse([] { return std::string("an island taken from a palette goes to a cell"); });
  IslandType type = IslandType::None;
  if (move.from) {
    const int32_t at = *move.from;
    if (!cellOk(at) || layout.cells[static_cast<size_t>(at)] == IslandType::None)
      return refuse([at] { return "there is no island at " + std::to_string(at); });
    const auto from = static_cast<size_t>(at);
    type = layout.cells[from];
    if (level.cells[from].locked)
      return refuse([type, at] {
        return "the " + std::string(IslandTypeName(type)) + " island at " + std::to_string(at) +
               " is locked";
      });
    layout.cells[from] = IslandType::None;
  } else {
    const size_t from = move.palette.value_or(kPaletteCount);
    if (from >= kPaletteCount || !level.hasPalette[from])
      return refuse([from] {
        const std::string name =
            from < kPaletteCount ? std::string(IslandTypeName(kPaletteTypes[from])) : "such";
        return "there is no " + name + " palette in this level";
      });
    if (layout.stock[from] < 1)
      return refuse([from] {
        return "the " + std::string(IslandTypeName(kPaletteTypes[from])) + " palette is empty";
      });
    layout.stock[from] -= 1;
    type = kPaletteTypes[from];
  }
  if (move.to) {
    const int32_t at = *move.to;
    if (!cellOk(at)) return refuse([at] { return "the board has no cell " + std::to_string(at); });
    if (layout.cells[static_cast<size_t>(at)] != IslandType::None)
      return refuse([at] { return "cell " + std::to_string(at) + " is taken"; });
    layout.cells[static_cast<size_t>(at)] = type;
    return true;
  }
  const std::optional<size_t> palette = PaletteOf(type);
  if (!palette || (move.palette && *move.palette != *palette) || !level.hasPalette[*palette])
    return refuse([type] {
      return "the " + std::string(IslandTypeName(type)) + " island has no palette to go back to";
    });
  layout.stock[*palette] += 1;
  return true;
}

// Works on a copy, so requirements, locks and the other level data carry over unchanged.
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
std::vector<Move> PlanMoves(const SolverLevel& level, const Layout& goal) {
  // `goal` must be reachable from the level's movable islands and stock, because the result of
  // `Play` is not checked while planning.
  Layout now = StartLayout(level);
  struct Need {
    IslandType type;
    int32_t cell;
  };
  std::vector<Need> sources;
  std::vector<Need> targets;
  for (size_t i = 0; i < now.cells.size(); ++i) {
    // A cell whose island changes type enters both lists: its old island has to leave and a new
    // one has to come.
    if (now.cells[i] == goal.cells[i]) continue;
    if (now.cells[i] != IslandType::None)
      sources.push_back({now.cells[i], static_cast<int32_t>(i)});
    if (goal.cells[i] != IslandType::None)
      targets.push_back({goal.cells[i], static_cast<int32_t>(i)});
  }

  std::vector<Move> moves;
  const auto play = [&](const Move& move) {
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
    // Both counts are taken afresh for each source. With three forests to clear and two forest
    // cells to fill, the first goes back (3 > 2) and the other two stay (2 > 2 fails) to be moved
    // later.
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
      // The cell still holds an island that has to leave first, so this target waits for a later
      // round.
      if (now.cells[static_cast<size_t>(target.cell)] != IslandType::None) continue;
      const auto source = std::find_if(sources.begin(), sources.end(),
                                       [&](const Need& need) { return need.type == target.type; });
      if (source != sources.end()) {
        play({source->cell, kForestPalette, target.cell});
        sources.erase(source);
      } else {
        // No island of this type is left to move, so it comes from stock.
        play({std::nullopt, *PaletteOf(target.type), target.cell});
      }
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(t));
      progressed = true;
      // The erase shifted the list and the move may have freed an earlier target's cell, so the
      // scan starts over.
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
    // To swap A on cell 0 with B on cell 1 while cell 2 is free, A is parked on 2, B moves to 0,
    // then A moves from 2 to 1: three moves.
    play({blocked->cell, kForestPalette, spare});
    // The source must follow its island, or the later move would start from the cell it has left.
    blocked->cell = spare;
  }
  return moves;
}

std::vector<Move> UntilWon(const SolverLevel& level, std::vector<Move> moves) {
  LayoutTotals totals;
  return UntilWon(level, std::move(moves), totals);
}

// The designed layout: every stock island on the cell its stock code stands on, where free.
Layout DesignedLayout(const SolverLevel& level) {
  Layout layout = StartLayout(level);
  // From a board in play some designed cells are taken and some stock is spent: only free cells
  // are filled, while the palette still gives.
  for (const auto& [palette, cell] : level.designedStock) {
    // When two stock codes name the same cell, the first fills it and the second finds it taken.
    if (layout.cells[static_cast<size_t>(cell)] == IslandType::None && layout.stock[palette] > 0)
      Play(level, layout, {std::nullopt, palette, cell});
  }
  return layout;
}

// Lifts all free villages before setting any down, so their old cells are candidates too. As many
// are set down as were lifted, and the stock stays as it was.
std::optional<Layout> VillagesAlongRoads(const SolverLevel& level, const Layout& layout,
                                         const CellRing& around) {
  Layout laid = layout;
  size_t lifted = 0;
  for (size_t i = 0; i < laid.cells.size(); ++i) {
    // Locked villages stay in place and still count as neighbours in `gives`.
    if (laid.cells[i] != IslandType::Village || level.cells[i].locked) continue;
    laid.cells[i] = IslandType::None;
    ++lifted;
  }
  if (lifted < 2) return std::nullopt;
  const auto gives = [&](size_t cell) {
    const IslandType type = laid.cells[cell];
    return type == IslandType::Path || type == IslandType::Village;
  };
  for (; lifted > 0; --lifted) {
    size_t best = laid.cells.size();
    // Starting below zero lets a cell with no road or village beside it win when nothing better is
    // free. With 0, 2 and 2 sides on cells 4, 7 and 9, cell 7 is taken.
    std::ptrdiff_t most = -1;
    for (size_t i = 0; i < laid.cells.size(); ++i) {
      if (laid.cells[i] != IslandType::None) continue;
      const std::ptrdiff_t sides =
          std::count_if(around[i].begin(), around[i].end(),
                        [&](int32_t n) { return gives(static_cast<size_t>(n)); });
      if (sides > most) {
        most = sides;
        best = i;
      }
    }
    // Each lifted village left a free cell behind, so a cell is found each time; the check guards
    // the index below.
    if (best == laid.cells.size()) break;
    laid.cells[best] = IslandType::Village;
  }
  return laid;
}

}  // namespace solving

using solving::Layout;
using solving::Play;
using solving::StartLayout;
using solving::WithLayout;

// All or nothing: one refused move discards the whole replay. It does not stop at a winning board,
// and an empty list returns the level as it stands.
std::optional<SolverLevel> ApplyMoves(const SolverLevel& level, std::span<const Move> moves) {
  Layout layout = StartLayout(level);
  for (const Move& move : moves) {
    if (!Play(level, layout, move)) return std::nullopt;
  }
  return WithLayout(level, layout);
}

std::array<int32_t, kTotalCount> TotalsOf(const SolverLevel& level) {
  return Evaluate(SnapshotOf(level)).totals;
}

}  // namespace tl::rules
