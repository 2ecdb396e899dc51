#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/child_process.h"

namespace tl {
namespace {

// Generated inputs take this much of the disk; read whole, the old reader needed gigabytes.
constexpr size_t kLargeInputBytes = size_t{24} << 20;
// How much more memory a large input may take at its peak than a small one of the same kind.
constexpr long kMemoryAllowanceKilobytes = 8 * 1024;

class EvalLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "tidelands-eval-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A file holding `piece` `count` times.
  std::filesystem::path Repeated(const std::string& name, const std::string& piece, size_t count) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream file(path, std::ios::binary);
    std::string block;
    for (size_t i = 0; i < std::min<size_t>(count, 4096); ++i) block += piece;
    for (size_t done = 0; done < count; done += 4096)
      file.write(block.data(),
                 static_cast<std::streamsize>(piece.size() * std::min<size_t>(4096, count - done)));
    return path;
  }

  std::filesystem::path folder_;
};

// Each large input is refused with its one line and status 2, at a peak memory close to that of a
// small input refused for the same reason: nothing of the input is held beyond what is needed.
TEST_F(EvalLimits, ALargeInputIsRefusedWithoutReadingItIntoMemory) {
  struct Case {
    std::string piece;
    std::string message;
  };
  const Case cases[] = {
      {"0 ", "tidelands: line 1 is longer than 4096 characters, which no board needs\n"},
      {"0\n", "tidelands: expected 73 cell codes, got 74 or more\n"},
      {"req 0,0,0,0,0\n", "tidelands: line 2: a second req line\n"},
  };
  for (const Case& c : cases) {
    const ChildOutcome small = RunProgram({"eval"}, Repeated("small", c.piece, 4096));
    const ChildOutcome large =
        RunProgram({"eval"}, Repeated("large", c.piece, kLargeInputBytes / c.piece.size()));
    for (const ChildOutcome* run : {&small, &large}) {
      EXPECT_EQ(run->status, 2) << c.message;
      EXPECT_EQ(run->err, c.message);
      EXPECT_TRUE(run->out.empty());
    }
    EXPECT_LE(large.peakKilobytes, small.peakKilobytes + kMemoryAllowanceKilobytes)
        << c.message << ": the large input took " << large.peakKilobytes << " kB at its peak, a "
        << "small one " << small.peakKilobytes << " kB";
  }
}

// Blank lines without end, before a board or after a whole one, stop the reading once more has
// come than any board needs.
TEST_F(EvalLimits, EndlessBlankLinesAreRefused) {
  std::string board;
  for (int cell = 0; cell < 73; ++cell) board += cell == 0 ? "C " : "0 ";
  for (const std::string& before : {std::string(), board + "\n"}) {
    SCOPED_TRACE(before.empty() ? "no board" : "after a board");
    const std::filesystem::path pipe = folder_ / "endless";
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Writes until the reader has gone; the broken pipe then ends this process.
      const int fd = open(pipe.c_str(), O_WRONLY);
      const std::string lines = before + std::string(4096, '\n');
      if (write(fd, lines.data(), lines.size()) < 0) _exit(1);
      for (;;)
        if (write(fd, lines.data() + before.size(), 4096) < 0) _exit(0);
    }
    const ChildOutcome run = RunProgram({"eval"}, pipe);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tidelands: the input is longer than 1048576 bytes, which no board needs\n");
    EXPECT_TRUE(run.out.empty());
  }
}

TEST_F(EvalLimits, AFolderOnStandardInputIsAReadError) {
  const ChildOutcome run = RunProgram({"eval"}, folder_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tidelands: cannot read the board: Is a directory\n");
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace tl
