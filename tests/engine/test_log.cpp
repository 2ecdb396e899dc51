/*
 * Writes four lines into a log holding three, so the oldest drops out; warnings get a prefix, echo
 * starts off and clearing empties the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"

namespace tl {
namespace {

using ::testing::ElementsAre;

TEST(DiagnosticLog, KeepsTheLastLinesAndMarksWarnings) {
  DiagnosticLog log(3);
  log.Write("Clearing grid...");
  log.Write("one");
  log.Warning("bad value");
  log.Write("WIN");
  EXPECT_THAT(log.lines(), ElementsAre("one", "warning: bad value", "WIN"));
  EXPECT_TRUE(log.Contains("WIN"));
  EXPECT_FALSE(log.Contains("Clearing grid..."));
  EXPECT_FALSE(log.echo());
  log.Clear();
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tl
