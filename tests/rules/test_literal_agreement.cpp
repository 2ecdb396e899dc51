/*
 * Checks Evaluate against a second, literal implementation of the same rules on thousands of
 * random boards. Each seed becomes a board plus a printable description of it. The literal search
 * runs first under a call budget and, unless it reports that it was capped, Evaluate runs on the
 * same board and the two results are compared field by field. The seed drives every random choice,
 * so the seed printed with a failure rebuilds that board under the same standard library. Closing
 * counts guard against a run that skipped too many boards or met too few routes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "board_fixture.h"
#include "literal_rules.h"
#include "rules/evaluate.h"

namespace tl::rules {
namespace {

// Which island types a random board draws, by weight; index = IslandType value.
struct Profile {
  const char* name;
  // A type is drawn with the chance weight / sum, and a zero weight is never drawn. In "water" the
  // weights add up to 15, so index 2 comes up 5 times in 15. Reordering IslandType shifts what
  // each column means without any compile error.
  std::array<int, 12> weights;
};

constexpr Profile kProfiles[] = {
    {"mixed", {1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1}},
    {"roads", {0, 6, 0, 0, 2, 1, 1, 1, 1, 3, 1, 2}},
    {"water", {0, 1, 5, 2, 2, 1, 1, 1, 2, 0, 0, 0}},
    {"villages", {0, 3, 0, 0, 0, 1, 1, 0, 0, 1, 5, 1}},
    {"economy", {0, 6, 2, 1, 3, 0, 1, 1, 1, 3, 1, 2}},
    {"tangle", {0, 10, 0, 0, 2, 0, 0, 0, 0, 3, 0, 1}},
};

// A random board: islands on some cells of a small hexagon in shuffled list order, plus the
// odd island without a tile, held, off the board on a palette cell, with far-off coordinates,
// doubled on one cell, jittered off its cell centre, or carrying a bridge.
struct RandomBoard {
  // Results refer to islands by their position in board.islands, so the list must not be reordered
  // once the description is written.
  BoardSnapshot board;
  std::string description;
};

RandomBoard MakeRandomBoard(uint32_t seed) {
  // All draws below advance this one engine. Adding, removing or reordering a draw therefore
  // changes the boards that existing seeds give.
  std::mt19937 rng(seed);
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  // uniform includes both ends, hence the - 1: with six profiles it draws 0 to 5.
  const Profile& profile = kProfiles[uniform(0, std::size(kProfiles) - 1)];
  std::discrete_distribution<int> drawType(profile.weights.begin(), profile.weights.end());
  const int radius = chance(0.6) ? 2 : 3;
  // The larger hexagon is filled more thinly, which holds down the number of islands the literal
  // search has to walk.
  const double fill = radius == 2 ? 0.85 : 0.6;
  // jitter and freeFlags are drawn once per board, so they apply to all of its cells or to none.
  const bool jitter = chance(0.25);
  const bool freeFlags = chance(0.1);

  RandomBoard out;
  BoardSnapshot& board = out.board;
  board.tiles = test::HexagonTiles(radius);
  std::shuffle(board.tiles.begin(), board.tiles.end(), rng);
  for (const SnapshotTile& tile : board.tiles) {
    if (!chance(fill)) continue;
    const auto type = static_cast<IslandType>(drawType(rng));
    SnapshotIsland island = PlacedIsland(type, tile.position, tile.qC, tile.rC);
    if (jitter) {
      // Only the position moves, by less than a quarter or exactly a quarter on each axis; qC and
      // rC still name the original cell.
      std::uniform_real_distribution<float> shift(-0.25f, 0.25f);
      island.position.x += shift(rng);
      island.position.z += shift(rng);
    }
    if (chance(0.04)) island.hasTile = false;
    if (chance(0.04)) {
      island.isDragging = true;
      // This overrides the draw above: a held island keeps a tile three times in ten, even if it
      // had just lost it.
      island.hasTile = chance(0.3);
    }
    if (chance(0.03)) {
      // The new position replaces any jitter and takes one of four x values, 20 to 23, so two such
      // islands can coincide. qC and rC are left as they were.
      island.position = {20.0f + static_cast<float>(uniform(0, 3)), 0.0f};
    }
    if (chance(0.02)) {
      // Far-off coordinates, as a palette cell may have: nothing links to them.
      island.qC = uniform(-1'000'000, 1'000'000);
      island.rC = uniform(-1'000'000, 1'000'000);
    }
    if (chance(0.05)) island.isBridge = true;
    if (freeFlags) {
      // The flags are drawn without regard to type and replace what PlacedIsland set, so an island
      // can be a road and a workshop at once. Both evaluations then have to agree on boards where
      // flag and type do not match.
      island.isPath = chance(0.5);
      island.isWorkshop = chance(0.3);
    }
    board.islands.push_back(island);
    if (chance(0.03)) {
      // The twin draws its own type and starts afresh from the tile, so it has none of the jitter,
      // flags or odd states given to the first island.
      SnapshotIsland twin =
          PlacedIsland(static_cast<IslandType>(drawType(rng)), tile.position, tile.qC, tile.rC);
      board.islands.push_back(twin);
    }
  }
  // Without this second shuffle, list order would follow tile order and twins would sit side by
  // side, hiding differences that depend on the order of the list.
  std::shuffle(board.islands.begin(), board.islands.end(), rng);

  // Written after the last shuffle, so "#3" here is the same island as "island #3" in a
  // SameEvaluation failure.
  std::ostringstream text;
  text << "seed " << seed << " profile " << profile.name << " radius " << radius << ":";
  for (size_t i = 0; i < board.islands.size(); ++i) {
    const SnapshotIsland& s = board.islands[i];
    text << "\n  #" << i << " " << IslandTypeName(s.type) << " (" << s.qC << "," << s.rC << ")"
         << " at " << s.position.x << "," << s.position.z << (s.hasTile ? "" : " no-tile")
         << (s.isDragging ? " held" : "") << (s.isPath ? " road" : "")
         << (s.isWorkshop ? " workshop" : "") << (s.isBridge ? " bridge" : "");
  }
  out.description = text.str();
  return out;
}

std::string Slots(const SideSlots& slots) {
  std::string text;
  for (int32_t s : slots) text += std::to_string(s) + " ";
  return text;
}

std::string Route(const std::vector<int32_t>& route) {
  std::string text = "[";
  for (int32_t s : route) text += std::to_string(s) + " ";
  return text + "]";
}

// Compares every output of two evaluations, naming the first field that differs.
testing::AssertionResult SameEvaluation(const Evaluation& core, const Evaluation& literal) {
  const size_t count = core.links.size();
  // All sizes are checked against one count first, because the loop below indexes all eight lists
  // with the same i.
  if (core.chains.size() != count || core.production.size() != count ||
      core.routes.size() != count || literal.links.size() != count ||
      literal.chains.size() != count || literal.production.size() != count ||
      literal.routes.size() != count) {
    return testing::AssertionFailure() << "island counts differ";
  }
  const auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
  // Within an island, links come before chains, production and routes, so the earliest stage that
  // differs is named. Across islands the lowest index wins: a chain difference on island 0 is
  // reported before a link difference on island 3.
  for (size_t i = 0; i < count; ++i) {
    const auto differ = [&](const char* what, const std::string& x, const std::string& y) {
      return testing::AssertionFailure()
             << "island #" << i << " " << what << ": core " << x << " literal " << y;
    };
    const IslandLinks& la = core.links[i];
    const IslandLinks& lb = literal.links[i];
    if (la.neighbourIslands != lb.neighbourIslands) {
      return differ("neighbourIslands", Slots(la.neighbourIslands), Slots(lb.neighbourIslands));
    }
    if (la.neighbourIslands2 != lb.neighbourIslands2) {
      return differ("neighbourIslands2", Slots(la.neighbourIslands2), Slots(lb.neighbourIslands2));
    }
    if (la.neighbourIslands2_2 != lb.neighbourIslands2_2) {
      return differ("neighbourIslands2_2", Slots(la.neighbourIslands2_2),
                    Slots(lb.neighbourIslands2_2));
    }
    if (la.neighbourHexes != lb.neighbourHexes) {
      return differ("neighbourHexes", Slots(la.neighbourHexes), Slots(lb.neighbourHexes));
    }
    const IslandChains& ca = core.chains[i];
    const IslandChains& cb = literal.chains[i];
    if (ca.isMountainConnected != cb.isMountainConnected) {
      return differ("isMountainConnected", flag(ca.isMountainConnected),
                    flag(cb.isMountainConnected));
    }
    if (ca.isRiverConnected != cb.isRiverConnected) {
      return differ("isRiverConnected", flag(ca.isRiverConnected), flag(cb.isRiverConnected));
    }
    if (ca.isWorkShopConnected != cb.isWorkShopConnected) {
      return differ("isWorkShopConnected", flag(ca.isWorkShopConnected),
                    flag(cb.isWorkShopConnected));
    }
    if (ca.isVillageConnected != cb.isVillageConnected) {
      return differ("isVillageConnected", flag(ca.isVillageConnected), flag(cb.isVillageConnected));
    }
    if (core.production[i] != literal.production[i]) {
      return differ("production", std::to_string(core.production[i]),
                    std::to_string(literal.production[i]));
    }
    const CityRoute& ra = core.routes[i];
    const CityRoute& rb = literal.routes[i];
    if (ra.hasCityPath != rb.hasCityPath) {
      return differ("hasCityPath", flag(ra.hasCityPath), flag(rb.hasCityPath));
    }
    if (ra.isProducing != rb.isProducing) {
      return differ("isProducing", flag(ra.isProducing), flag(rb.isProducing));
    }
    // The order of the entries counts, so another route of the same length is still a difference.
    if (ra.currentCityPath != rb.currentCityPath) {
      return differ("currentCityPath", Route(ra.currentCityPath), Route(rb.currentCityPath));
    }
  }
  // Reached only when all islands agree, so a failure here lies in the totals themselves.
  if (core.totals != literal.totals) return testing::AssertionFailure() << "totals differ";
  return testing::AssertionSuccess();
}

TEST(LiteralAgreementTest, CoreMatchesTheLiteralSearchesOnRandomBoards) {
  constexpr uint32_t kBoards = 4000;
  constexpr int64_t kCallBudget = 100'000;
  uint32_t compared = 0;
  uint32_t producing = 0;
  uint32_t routesLongerThanOne = 0;
  for (uint32_t seed = 1; seed <= kBoards; ++seed) {
    const RandomBoard random = MakeRandomBoard(seed);
    const literal::Outcome reference = literal::Evaluate(random.board, kCallBudget);
    if (reference.capped) continue;
    ++compared;
    const Evaluation core = Evaluate(random.board);
    // ASSERT ends the test at the first board that differs, and only then is the description
    // printed.
    ASSERT_TRUE(SameEvaluation(core, reference.evaluation)) << random.description;
    for (const CityRoute& route : core.routes) {
      // Counting the core routes is enough, since they have just been shown equal to the literal
      // ones.
      producing += route.isProducing ? 1 : 0;
      routesLongerThanOne += route.currentCityPath.size() > 1 ? 1 : 0;
    }
  }
  // Nearly every board must be small enough for the literal searches, and the boards must
  // exercise the routes, or the comparison proves little.
  EXPECT_GE(compared, kBoards * 99 / 100);
  // For 4000 boards the floors are 3960 compared, 800 producing and 400 longer routes. The last
  // two count routes, not boards, so one board can add several.
  EXPECT_GE(producing, kBoards / 5);
  EXPECT_GE(routesLongerThanOne, kBoards / 10);
  std::printf("compared %u boards, %u producing workshops, %u longer routes\n", compared, producing,
              routesLongerThanOne);
}

}  // namespace
}  // namespace tl::rules
