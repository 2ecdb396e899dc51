#include "engine/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsJson, WritesEventsAsOneEscapedObject) {
  struct Case {
    AnalyticsEvent event;
    std::string expected;
  };
  const Case cases[] = {
      {GameStartedEvent(0), R"({"event":"game_started","level":"0"})"},
      {GameFinishedEvent(true, 0, 49),
       R"({"event":"game_finished","completed":true,"score":0,"level":"49"})"},
      {{"quote\"d", {{"back\\slash", "a\"b\\c"}}},
       R"({"event":"quote\"d","back\\slash":"a\"b\\c"})"},
      {{"controls", {{"text", std::string("tab\tnl\nnul\0\x01\x1f", 13)}}},
       R"({"event":"controls","text":"tab\tnl\nnul\u0000\u0001\u001f"})"},
      {{"utf8", {{"caf\xc3\xa9", "\xe2\x9c\x93"}}},
       "{\"event\":\"utf8\",\"caf\xc3\xa9\":\"\xe2\x9c\x93\"}"},
      {{"numbers", {{"low", -2147483647 - 1}, {"off", false}, {"text", "12"}}},
       R"({"event":"numbers","low":-2147483648,"off":false,"text":"12"})"},
      {{"bare", {}}, R"({"event":"bare"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToJson(c.event), c.expected) << c.event.name;
}

TEST(AnalyticsJson, TextLiteralsStayText) {
  AnalyticsValue value = "3";
  EXPECT_TRUE(std::holds_alternative<std::string>(value));
}

TEST(MemoryAnalytics, KeepsEventsInOrder) {
  MemoryAnalytics sink;
  sink.Send(GameStartedEvent(2));
  sink.Send(GameFinishedEvent(true, 0, 2));
  ASSERT_EQ(sink.events().size(), 2u);
  EXPECT_EQ(sink.events()[0], GameStartedEvent(2));
  EXPECT_EQ(sink.events()[1].name, "game_finished");
}

class JsonLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tl-analytics-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  WarningCallback Collect() {
    return [this](const std::string& line) { warnings.push_back(line); };
  }
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  std::vector<std::string> warnings;
};

TEST_F(JsonLinesTest, TwoSinksAppendWholeLinesToOneFile) {
  fs::path file = folder / "new" / "analytics.jsonl";  // the folder is made on the first event
  JsonLinesAnalytics first(file, Collect());
  JsonLinesAnalytics second(file, Collect());
  first.Send(GameStartedEvent(3));
  second.Send(GameStartedEvent(4));
  first.Send(GameFinishedEvent(true, 0, 3));
  EXPECT_EQ(ReadFile(file), ToJson(GameStartedEvent(3)) + "\n" + ToJson(GameStartedEvent(4)) +
                                "\n" + ToJson(GameFinishedEvent(true, 0, 3)) + "\n");

  const std::string before = ReadFile(file);
  JsonLinesAnalytics later(file, Collect());  // a later run keeps what is there
  later.Send(GameStartedEvent(5));
  EXPECT_EQ(ReadFile(file), before + ToJson(GameStartedEvent(5)) + "\n");
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST_F(JsonLinesTest, FailedWritesWarnOnceAndGoOn) {
  fs::path file = folder / "analytics.jsonl";
  fs::create_directory(file);  // a folder in its place cannot be written
  JsonLinesAnalytics sink(file, Collect());
  EXPECT_NO_THROW(sink.Send(GameStartedEvent(1)));
  EXPECT_NO_THROW(sink.Send(GameFinishedEvent(true, 0, 1)));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr(file.string()));
}

// Only a regular file is appended to: a pipe with a reader or without, or a link to a device, is
// written to never and warned of once, and the event goes on without holding the game up.
TEST_F(JsonLinesTest, PipesAndDevicesAreNotWrittenTo) {
  const fs::path file = folder / "analytics.jsonl";
  const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
      {"pipe without a reader", [&] { return ::mkfifo(file.c_str(), 0600) == 0; }},
      {"link to a device",
       [&] {
         fs::create_symlink("/dev/full", file);
         return true;
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove(file);
    warnings.clear();
    ASSERT_TRUE(make());
    JsonLinesAnalytics sink(file, Collect());
    ::alarm(20);  // an open that waited for a reader would never return
    sink.Send(GameStartedEvent(1));
    sink.Send(GameStartedEvent(2));
    ::alarm(0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("not a regular file"));
  }
  // A pipe someone reads: still no line goes into it.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  warnings.clear();
  JsonLinesAnalytics sink(file, Collect());
  sink.Send(GameStartedEvent(3));
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  EXPECT_EQ(warnings.size(), 1u);
}

// A link to a regular file is followed and the file it leads to grows.
TEST_F(JsonLinesTest, ALinkIsFollowedToItsFile) {
  fs::create_directory(folder / "real");
  fs::create_symlink("real/events", folder / "analytics.jsonl");
  JsonLinesAnalytics sink(folder / "analytics.jsonl", Collect());
  sink.Send(GameStartedEvent(7));
  EXPECT_EQ(ReadFile(folder / "real" / "events"), ToJson(GameStartedEvent(7)) + "\n");
  EXPECT_TRUE(fs::is_symlink(folder / "analytics.jsonl"));
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

// An event is a line of its own even when the file's last line has no line break.
TEST_F(JsonLinesTest, AnEventAfterALastLineWithoutItsBreakStartsANewLine) {
  const fs::path file = folder / "analytics.jsonl";
  const std::string event = ToJson(GameStartedEvent(2));
  const std::pair<std::string, std::string> cases[] = {
      {"{\"event\":\"cut", "{\"event\":\"cut\n" + event + "\n"},
      {"{\"event\":\"whole\"}\n", "{\"event\":\"whole\"}\n" + event + "\n"},
      {"", event + "\n"},
  };
  for (const auto& [before, after] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    JsonLinesAnalytics(file, Collect()).Send(GameStartedEvent(2));
    EXPECT_EQ(ReadFile(file), after) << before;
  }
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

// The file never grows past its bound: an event that would take it there first drops the oldest
// half, keeping the newest lines whole, whatever size an older file had grown to.
TEST_F(JsonLinesTest, TheFileStaysWithinItsBoundKeepingTheNewestLines) {
  const fs::path file = folder / "analytics.jsonl";
  for (const size_t start : {kMaxAnalyticsBytes - 10, 3 * kMaxAnalyticsBytes}) {
    SCOPED_TRACE(start);
    std::string lines;
    for (int n = 0; lines.size() < start; ++n)
      lines += "{\"event\":\"old\",\"n\":" + std::to_string(n) + "}\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << lines;
    const std::string event = ToJson(GameFinishedEvent(true, 3, 9));
    JsonLinesAnalytics(file, Collect()).Send(GameFinishedEvent(true, 3, 9));
    const std::string after = ReadFile(file);
    EXPECT_LE(after.size(), kMaxAnalyticsBytes / 2 + event.size() + 1);
    EXPECT_GE(after.size(), kMaxAnalyticsBytes / 2 - 64);
    // Whole lines, the newest of the old ones last before the event.
    EXPECT_EQ(after.rfind("{\"event\":\"old\",\"n\":", 0), 0u) << after.substr(0, 40);
    ASSERT_GE(after.size(), event.size() + 1);
    EXPECT_EQ(after.substr(after.size() - event.size() - 1), event + "\n");
    const std::string before = after.substr(0, after.size() - event.size() - 1);
    EXPECT_EQ(lines.substr(lines.size() - before.size()), before);
    EXPECT_EQ(lines[lines.size() - before.size() - 1], '\n');
  }
  // Far below the bound, nothing is dropped.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"event\":\"kept\"}\n";
  JsonLinesAnalytics(file, Collect()).Send(GameStartedEvent(1));
  EXPECT_EQ(ReadFile(file), "{\"event\":\"kept\"}\n" + ToJson(GameStartedEvent(1)) + "\n");
  EXPECT_THAT(warnings, ::testing::IsEmpty());
  // No temporary of the cut is left beside the file.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace tl
