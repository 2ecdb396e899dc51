#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/solver.h"

namespace tl::rules::solving {

// The islands on the board cells (by type, `None` for free) and the palettes' stock: all that
// changes while a level is played.
struct Layout {
  std::vector<IslandType> cells;
  std::array<int32_t, kPaletteCount> stock = {};
};

// A hash of the whole layout, for skipping boards seen before.
uint64_t HashOf(const Layout& layout);

// The board cells around each cell, by cell index, found once per level.
using CellRing = std::vector<std::vector<int32_t>>;

// The board cells around each cell, found through the axial side offsets.
CellRing CellNeighbours(const std::vector<SnapshotTile>& tiles);

// The layout of `level` as it stands.
Layout StartLayout(const SolverLevel& level);

// Plays one move on `layout`; false (with `layout` unspecified, and the reason in `why` when
// given) when the player could not make it.
bool Play(const SolverLevel& level, Layout& layout, const Move& move, std::string* why = nullptr);

// `level` with its cells and stock replaced by those of `layout`.
SolverLevel WithLayout(const SolverLevel& level, const Layout& layout);

// Moves that turn the layout of `level` into `goal`, each one a player could make at its turn.
std::vector<Move> PlanMoves(const SolverLevel& level, const Layout& goal);

// `moves` from the board of `level` up to and with the first that leaves a winning board (the
// level ends there); all of them when none does.
std::vector<Move> UntilWon(const SolverLevel& level, std::vector<Move> moves);

// The designed layout: every stock island on the cell its stock code stands on, where free.
Layout DesignedLayout(const SolverLevel& level);

// `layout` with its free villages lifted and set down one by one along the roads: on the free
// cell with the most paths and villages set down before beside it, the first in board order
// among equals. Nothing when fewer than two villages are free: a lone village is one move, which
// the search makes itself, while villages that feed one another must move together.
std::optional<Layout> VillagesAlongRoads(const SolverLevel& level, const Layout& layout,
                                         const CellRing& around);

}  // namespace tl::rules::solving
