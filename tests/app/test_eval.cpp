/*
 * Feeds board texts to RunEval and checks the JSON it writes: totals, the won flag, and each
 * island's production, links and route to the city. SeaWith builds a board as a list of cell
 * codes, BoardText turns the list into input, and Eval runs it and returns the report, which most
 * checks search for fragments. The last test instead parses the whole island list with a regular
 * expression and compares it with a slower reference evaluation of the same cells.
 */
#include "app/eval_command.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "tests/rules/board_fixture.h"
#include "tests/rules/literal_rules.h"

namespace tl {
namespace {

// A non-zero status is recorded as a failure but does not stop the test, so the text still comes
// back for the caller to print.
std::string Eval(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(RunEval({}, in, out), 0);
  return out.str();
}

// Without a requirement the second line is left blank, which the command accepts.
std::string BoardText(const std::vector<std::string>& cells, const std::string& req = "") {
  std::string text;
  for (const auto& cell : cells) text += cell + " ";
  return text + "\n" + req + "\n";
}

// Positions index the 73 cells unchecked, so they must lie in 0 to 72; a position given twice
// keeps its last code.
std::vector<std::string> SeaWith(std::initializer_list<std::pair<int, const char*>> cells) {
  std::vector<std::string> board(73, "0");
  for (const auto& [position, code] : cells) board[position] = code;
  return board;
}

// The path at 37 joins the crops at 38 to the city at 36, so their 3 reaches the second total and
// meets the requirement of 3. The route reads [37,36]: it leaves out the crops' own cell and ends
// with the city.
TEST(Eval, LevelOneWithItsPathPlacedIsWon) {
  const auto board =
      SeaWith({{28, "WL"}, {36, "C"}, {37, "P"}, {38, "RL"}, {39, "WL"}, {40, "ML"}, {49, "WL"}});
  const std::string out = Eval(BoardText(board, "req 0,3,0,0,0"));
  EXPECT_NE(out.find(R"("totals":[0,3,0,0,0],"won":true)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"({"position":38,"type":"crops","production":3,"isProducing":true,)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("currentCityPath":[37,36]})"), std::string::npos) << out;
}

// The same board with the path as stock ("PS"): cell 37 counts as empty, the crops are cut off,
// and the second total stays 0.
TEST(Eval, StockCodesGoToThePalettesNotTheBoard) {
  const auto board = SeaWith({{28, "WL"},
                              {36, "C"},
                              {37, "PS"},
                              {38, "RL"},
                              {39, "WL"},
                              {40, "ML"},
                              {49, "WL"},
                              {10, "FS"},
                              {11, "VS"}});
  const std::string out = Eval(BoardText(board, "req 0,3,0,0,0"));
  EXPECT_NE(out.find(R"("totals":[0,0,0,0,0],"won":false)"), std::string::npos) << out;
  EXPECT_EQ(out.find(R"("position":37)"), std::string::npos) << out;
  EXPECT_EQ(out.find(R"("type":"forest")"), std::string::npos) << out;
  EXPECT_EQ(out.find(R"("type":"path")"), std::string::npos) << out;
}

TEST(Eval, BoardsWithoutACityOrWithSeveral) {
  struct Case {
    std::vector<std::string> board;
    std::string expected;
  };
  // None of these boards has a req line, so each is won whatever its totals.
  const Case cases[] = {
      {SeaWith({}), R"({"totals":[0,0,0,0,0],"won":true,"islands":[]})"},
      {SeaWith({{37, "R"}, {38, "W"}, {39, "M"}}), R"("totals":[0,0,0,0,0],"won":true)"},
      {SeaWith({{36, "C"}, {37, "N"}, {38, "M"}, {46, "C"}}), R"("totals":[0,0,0,0,1],"won":true)"},
  };
  for (const auto& c : cases) {
    const std::string out = Eval(BoardText(c.board));
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
  }
  // With two cities the mine's route ends at the one it touches.
  const std::string out = Eval(BoardText(SeaWith({{36, "C"}, {37, "N"}, {38, "M"}, {46, "C"}})));
  EXPECT_NE(out.find(R"("position":37,"type":"mine","production":1,"isProducing":true)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(R"("currentCityPath":[36]})"), std::string::npos) << out;
}

// Three codes are too few for a board, and nothing may be written before the error. The second
// board is valid, so there only the unknown option can cause the throw.
TEST(Eval, BadInputIsAUsageError) {
  std::istringstream in("C 0 0\n");
  std::ostringstream out;
  EXPECT_THROW(RunEval({}, in, out), UsageError);
  EXPECT_TRUE(out.str().empty());
  std::istringstream board(BoardText(SeaWith({})));
  EXPECT_THROW(RunEval(std::vector<std::string>{"--fast"}, board, out), UsageError);
}

// Every island's report, checked against the step-by-step reference searches over the same board.
TEST(Eval, AgreesWithTheReferenceSearchesOnRandomBoards) {
  // Repeated codes weight the draw: a path comes up 3 times in 18, a city once.
  static constexpr std::string_view kCodes[] = {"P", "P", "P", "W", "W", "W", "F", "F", "M",
                                                "M", "K", "R", "G", "S", "N", "V", "V", "C"};
  std::mt19937 random(20261222);
  int compared = 0;
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> board(73, "0");
    // Cycles through four fill rates, about 0.2, 0.37, 0.53 and 0.7, from sparse boards to crowded
    // ones.
    const double density = 0.2 + 0.5 * (round % 4) / 3.0;
    for (auto& cell : board)
      if (std::uniform_real_distribution<double>(0, 1)(random) < density)
        cell = kCodes[random() % std::size(kCodes)];
    // The views point into the strings of the board, which must stay unchanged while they are
    // used.
    std::vector<std::string_view> views(board.begin(), board.end());
    const auto reference = rules::literal::Evaluate(rules::test::BoardFromCodes(views), 2'000'000);
    // A search that hit its step limit gives no dependable answer to compare with, so the board is
    // skipped.
    if (reference.capped) continue;
    ++compared;

    const std::string out = Eval(BoardText(board));
    const rules::Evaluation& e = reference.evaluation;
    std::string totals = "\"totals\":[";
    for (size_t k = 0; k < e.totals.size(); ++k)
      totals += (k ? "," : "") + std::to_string(e.totals[k]);
    EXPECT_NE(out.find(totals + "]"), std::string::npos) << out;

    // Islands come in board order in both.
    std::vector<int> positions;
    // Maps an island's index in the reference results to its board cell.
    for (int i = 0; i < 73; ++i)
      if (board[i] != "0") positions.push_back(i);
    const std::regex island(R"re(\{"position":(\d+),"type":"[a-z]*","production":(\d+),)re"
                            R"re("isProducing":(\w+),"isMountainConnected":(\w+),)re"
                            R"re("isRiverConnected":(\w+),"isWorkShopConnected":(\w+),)re"
                            R"re("isVillageConnected":(\w+),"currentCityPath":\[([\d,]*)\]\})re");
    size_t i = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), island);
         it != std::sregex_iterator(); ++it, ++i) {
      const auto& m = *it;
      // Stops before an extra reported island would index past the end of the reference results.
      ASSERT_LT(i, positions.size());
      auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
      const auto& chains = e.chains[i];
      const auto& route = e.routes[i];
      EXPECT_EQ(std::stoi(m[1]), positions[i]);
      EXPECT_EQ(std::stoi(m[2]), e.production[i]) << "at " << positions[i];
      EXPECT_EQ(m[3], flag(route.isProducing)) << "at " << positions[i];
      EXPECT_EQ(m[4], flag(chains.isMountainConnected)) << "at " << positions[i];
      EXPECT_EQ(m[5], flag(chains.isRiverConnected)) << "at " << positions[i];
      EXPECT_EQ(m[6], flag(chains.isWorkShopConnected)) << "at " << positions[i];
      EXPECT_EQ(m[7], flag(chains.isVillageConnected)) << "at " << positions[i];
      std::string path;
      // Reference routes hold island indices, while the report gives board cells.
      for (int step : route.currentCityPath)
        path += (path.empty() ? "" : ",") + std::to_string(positions[step]);
      EXPECT_EQ(m[8], path) << "at " << positions[i];
    }
    // Catches islands missing from the report, and entries the expression failed to match.
    EXPECT_EQ(i, positions.size());
  }
  // Keeps the test from passing with most of its 60 boards skipped.
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace tl
