/*
 * Checks the four connection flags that FindChains gives each island, written as short masks so
 * that a whole board's result reads as one list. Masks links a board with LinkNeighbours, hands
 * board and links to FindChains and turns every record into text through Mask. The table test runs
 * that path over small columns of islands. The last test skips LinkNeighbours and feeds FindChains
 * links made by hand, which lets it cut a link in one direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "rules/chains.h"

namespace tl::rules {
namespace {

using enum IslandType;
using test::Stand;

// The four flags as a mask: m(ountain), r(iver), w(orkshop road), v(illage), '-' when clear.
std::string Mask(const IslandChains& c) {
  // Each flag has a fixed position and a clear one still takes up a character, so a mask is four
  // characters long: fed and river-joined gives "mr--", road and village gives "--wv".
  return std::string{c.isMountainConnected ? 'm' : '-', c.isRiverConnected ? 'r' : '-',
                     c.isWorkShopConnected ? 'w' : '-', c.isVillageConnected ? 'v' : '-'};
}

std::vector<std::string> Masks(const BoardSnapshot& board) {
  // The links hold indices into this same board's islands, so both arguments have to come from one
  // board; the masks then come out in island order.
  const std::vector<IslandChains> chains = FindChains(board, LinkNeighbours(board));
  std::vector<std::string> masks;
  for (const IslandChains& c : chains) masks.push_back(Mask(c));
  return masks;
}

struct Case {
  const char* name;
  BoardSnapshot board;
  // One mask per island, in the order the islands are listed in `board`.
  std::vector<std::string> masks;
};

// Boards run along a column, (0, 0), (0, 1), … so consecutive islands touch.
TEST(ChainsTest, FlagsFollowTheChainRules) {
  // The road rows turn on what counts as being reached. In path, path, city the city is the one
  // start, so the paths get 'w' and the city, reached by no other start, stays "----". In lodge,
  // city both are starts and reach each other, so both show "--w-".
  const Case cases[] = {
      {"a lone mountain is fed", test::SmallBoard({{Mountain, 0, 0}}), {"m---"}},
      {"rivers along a mountain are fed; fed rivers that touch feed each other",
       test::SmallBoard({{Mountain, 0, 0}, {River, 0, 1}, {River, 0, 2}, {River, 0, 3}}),
       {"m---", "mr--", "mr--", "mr--"}},
      {"a lone fed river is not joined to another one",
       test::SmallBoard({{Mountain, 0, 0}, {River, 0, 1}}),
       {"m---", "m---"}},
      {"rivers away from mountains stay unfed",
       test::SmallBoard({{River, 0, 0}, {River, 0, 1}, {Mountain, 0, 3}}),
       {"----", "----", "m---"}},
      {"forests joined to a fed river grow, through other forests",
       test::SmallBoard({{Mountain, 0, 0}, {River, 0, 1}, {Forest, 0, 2}, {Forest, 0, 3}}),
       {"m---", "m---", "-r--", "-r--"}},
      {"forests touching only unfed rivers do not",
       test::SmallBoard({{River, 0, 0}, {Forest, 0, 1}, {Forest, 0, 2}}),
       {"----", "----", "----"}},
      {"paths touching only paths are not road-connected",
       test::SmallBoard({{Path, 0, 0}, {Path, 0, 1}}),
       {"----", "----"}},
      {"paths leading to the city are road- and village-connected; a lone city is not",
       test::SmallBoard({{Path, 0, 0}, {Path, 0, 1}, {City, 0, 2}}),
       {"--wv", "--wv", "----"}},
      {"a lone workshop is not road-connected", test::SmallBoard({{Crops, 0, 0}}), {"----"}},
      {"two touching workshops are",
       test::SmallBoard({{Crops, 0, 0}, {Mine, 0, 1}}),
       {"--w-", "--w-"}},
      {"a workshop next to the city is, and so is the city",
       test::SmallBoard({{Lodge, 0, 0}, {City, 0, 1}}),
       {"--w-", "--w-"}},
      {"villages next to the city, or through villages, are village-connected",
       test::SmallBoard({{Village, 0, 0}, {Village, 0, 1}, {City, 0, 2}}),
       {"---v", "---v", "----"}},
      {"a village next to a workshop without a road is village-connected",
       test::SmallBoard({{Village, 0, 0}, {Fisher, 0, 1}}),
       {"---v", "----"}},
      {"villages behind a path that leads nowhere are not",
       test::SmallBoard({{Village, 0, 0}, {Path, 0, 1}, {Path, 0, 2}}),
       {"----", "----", "----"}},
      {"a village chain runs through road-connected paths",
       test::SmallBoard({{Village, 0, 0}, {Path, 0, 1}, {City, 0, 2}}),
       {"---v", "--wv", "----"}},
      {"a bridge carries the road",
       test::SmallBoard({{Mine, 0, 0}, {None, 0, 1, Stand::Bridge}, {City, 0, 2}}),
       {"--w-", "--w-", "--w-"}},
      {"a held island breaks every chain through its cell",
       test::SmallBoard({{Mountain, 0, 0},
                         {River, 0, 1, Stand::Held},
                         {River, 0, 2},
                         {Crops, 1, 0},
                         {Path, 1, 1, Stand::Held},
                         {City, 1, 2}}),
       {"m---", "----", "----", "----", "----", "----"}},
      {"rocks carry nothing",
       test::SmallBoard({{Mountain, 0, 0}, {Rocks, 0, 1}, {River, 0, 2}}),
       {"m---", "----", "----"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also catches a missing or surplus record, and EXPECT lets the
    // remaining rows run after a failure.
    EXPECT_EQ(Masks(c.board), c.masks);
  }
}

// No two of these cells are adjacent, so a result can come from nothing but the links set below.
TEST(ChainsTest, AStartIsFlaggedOnlyWhenAnotherStartReachesIt) {
  // Road chain on hand-made links: two workshops start and pass, a path only passes, and a
  // city without roads starts but does not pass.
  BoardSnapshot board = test::SmallBoard({{Crops, 0, 0}, {Mine, 5, 5}, {Path, 9, 9}, {City, 1, 1}});
  // The city type carries roads by default; clearing the flag leaves a city that the chain may not
  // enter, even though island 0 links to it.
  board.islands[3].isPath = false;
  // Untouched slots must mean "no neighbour": if they defaulted to 0 they would be links to island
  // 0, and the second expectation could not hold.
  std::vector<IslandLinks> links(4);
  links[0].neighbourIslands = {1, 2, 3, kEmptySlot, kEmptySlot, kEmptySlot};
  links[1].neighbourIslands[5] = 0;
  links[3].neighbourIslands[4] = 0;
  // Captures by reference, so the second call sees the links as edited in between.
  const auto roadFlags = [&] {
    std::vector<bool> flags;
    for (const IslandChains& c : FindChains(board, links)) flags.push_back(c.isWorkShopConnected);
    return flags;
  };
  // Island 0 is reached back from 1, islands 1 and 2 are reached from 0, and 3 stays clear because
  // it does not carry the road.
  EXPECT_EQ(roadFlags(), (std::vector<bool>{true, true, true, false}));
  // Links are followed one way only: with the links into 0 gone, nothing reaches 0.
  links[1].neighbourIslands[5] = kEmptySlot;
  // Both links have to go, since either one left in place could still lead another start to island
  // 0.
  links[3].neighbourIslands[4] = kEmptySlot;
  // Island 0 is still a start and still reaches 1 and 2, but being a start does not flag it.
  EXPECT_EQ(roadFlags(), (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace tl::rules
