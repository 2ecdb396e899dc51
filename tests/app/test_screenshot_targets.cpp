#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/app/child_process.h"
#include "tests/app/command_outcome.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// Everything below `folder`, without following links: each path with what stands there.
std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    std::string what = "something else";
    if (fs::is_symlink(status)) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      const std::string text = ReadWholeFile(entry.path());
      what = text.rfind(kPngSignature, 0) == 0 ? "picture" : "file " + text;
    } else if (fs::is_directory(status)) {
      what = "folder";
    } else if (fs::is_fifo(status)) {
      what = "pipe";
    } else if (fs::is_character_file(status)) {
      what = "device";
    }
    listing[entry.path().lexically_relative(folder).string()] = what;
  }
  return listing;
}

class ScreenshotTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "tidelands-targets-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root_ = name;
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      if (!entry.is_symlink() && entry.is_directory())
        fs::permissions(entry.path(), fs::perms::all);
    fs::remove_all(root_);
  }

  fs::path root_;
};

using Prepare = std::function<bool(const fs::path&)>;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Table entries: what a folder holds before the screenshot is written into it.
const Prepare kNothing = [](const fs::path&) { return true; };
const Prepare kOldFile = [](const fs::path& at) {
  Write(at / "shot.png", "old");
  return true;
};
const Prepare kLinkToOldFile = [](const fs::path& at) {
  fs::create_directory(at / "pics");
  Write(at / "pics" / "real.png", "old");
  fs::create_symlink("pics/real.png", at / "shot.png");
  return true;
};
const Prepare kLinkToNothing = [](const fs::path& at) {
  fs::create_symlink("new.png", at / "shot.png");
  return true;
};
const Prepare kPipe = [](const fs::path& at) { return mkfifo((at / "pipe").c_str(), 0644) == 0; };
const Prepare kLinkToPipe = [](const fs::path& at) {
  fs::create_symlink("pipe", at / "shot.png");
  return mkfifo((at / "pipe").c_str(), 0644) == 0;
};
const Prepare kLinkLoop = [](const fs::path& at) {
  fs::create_symlink("b", at / "a");
  fs::create_symlink("a", at / "b");
  return true;
};
// A device like /dev/null of our own, which only root may make.
const Prepare kDevice = [](const fs::path& at) {
  return mknod((at / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
};
const Prepare kFolder = [](const fs::path& at) { return fs::create_directory(at / "shots"); };
// A folder this process may not write in; root may write everywhere, so it cannot be tried then.
const Prepare kLockedFolder = [](const fs::path& at) {
  fs::create_directory(at / "locked");
  fs::permissions(at / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  return access((at / "locked").c_str(), W_OK) != 0;
};

// One output target: what the folder holds before, the path written, and what must come of it.
struct Target {
  std::string name;
  Prepare prepare;
  std::string out;
  int status;
  std::string message;
  // Everything that stands in the folder afterwards, so a replaced pipe, a stray temporary file
  // or a written link shows.
  std::map<std::string, std::string> after;
};

// Writes a screenshot to `target` in a folder of its own below `root`; false when this user
// cannot make the target.
bool TryTarget(const fs::path& root, const Target& target) {
  SCOPED_TRACE(target.name);
  const fs::path folder = root / target.name;
  fs::create_directory(folder);
  if (!target.prepare(folder)) return false;
  // A refused target comes before the game is played: a move that cannot be made would be
  // reported first otherwise.
  const CommandOutcome run =
      RunCommand({"screenshot", "--level", "0", "--out", (folder / target.out).string(), "--size",
                  "16x16", "--time", "0", "--moves", target.status == 0 ? "" : "3>4"});
  EXPECT_EQ(run.status, target.status) << run.err;
  if (target.status == 0) {
    EXPECT_EQ(run.out.rfind("wrote " + (folder / target.out).string(), 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(target.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(Listing(folder), target.after);
  return true;
}

TEST_F(ScreenshotTargets, OnlyRegularFilesAndNewPathsAreWritten) {
  const Target targets[] = {
      {"new file", kNothing, "shot.png", 0, "", {{"shot.png", "picture"}}},
      {"existing file", kOldFile, "shot.png", 0, "", {{"shot.png", "picture"}}},
      {"link to a file",
       kLinkToOldFile,
       "shot.png",
       0,
       "",
       {{"shot.png", "link to pics/real.png"}, {"pics", "folder"}, {"pics/real.png", "picture"}}},
      {"link to nothing yet",
       kLinkToNothing,
       "shot.png",
       0,
       "",
       {{"shot.png", "link to new.png"}, {"new.png", "picture"}}},
      {"named pipe",
       kPipe,
       "pipe",
       2,
       "pipe is a named pipe, not a regular file",
       {{"pipe", "pipe"}}},
      {"link to a named pipe",
       kLinkToPipe,
       "shot.png",
       2,
       "shot.png leads to ",
       {{"shot.png", "link to pipe"}, {"pipe", "pipe"}}},
      {"link loop",
       kLinkLoop,
       "a",
       2,
       "too many symbolic links",
       {{"a", "link to b"}, {"b", "link to a"}}},
      {"folder",
       kFolder,
       "shots",
       2,
       "shots is a folder, not a regular file",
       {{"shots", "folder"}}},
      {"path ending in a slash", kNothing, "shots/", 2, "names a folder, not a file", {}},
      {"missing folder", kNothing, "nowhere/shot.png", 2, "nowhere does not exist", {}},
  };
  for (const Target& target : targets) EXPECT_TRUE(TryTarget(root_, target)) << target.name;
}

TEST_F(ScreenshotTargets, ADeviceIsRefused) {
  const Target device{
      "device", kDevice, "null", 2, "null is a character device", {{"null", "device"}}};
  if (!TryTarget(root_, device)) GTEST_SKIP() << "only root may make a device";
}

TEST_F(ScreenshotTargets, AnUnwritableFolderIsRefused) {
  const Target locked{"unwritable folder",          kLockedFolder,         "locked/shot.png", 2,
                      "cannot write in the folder", {{"locked", "folder"}}};
  if (!TryTarget(root_, locked)) GTEST_SKIP() << "root may write in every folder";
}

TEST_F(ScreenshotTargets, AnEmptyPathIsRefused) {
  const CommandOutcome run = RunCommand({"screenshot", "--level", "0", "--out", ""});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tidelands: --out must name a path, not be empty\n");
}

// What a killed screenshot left beside its picture goes with the next one written there; the
// temporary of a screenshot still being written (it holds it locked) and other files stay.
TEST_F(ScreenshotTargets, TemporariesOfKilledScreenshotsAreClearedByTheNext) {
  const fs::path folder = root_ / "shots";
  fs::create_directory(folder);
  for (const char* name : {".shot.png.Ab12Cd", ".shot.png.zz0099", ".shot.png.Held00",
                           ".shot.png.toolong", "shot.png.Ab12Cd", ".other.png.Ab12Cd"})
    Write(folder / name, "part of a picture");
  const int held = open((folder / ".shot.png.Held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const CommandOutcome run =
      RunCommand({"screenshot", "--level", "0", "--out", (folder / "shot.png").string(), "--size",
                  "16x16", "--time", "0"});
  close(held);
  EXPECT_EQ(run.status, 0) << run.err;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"shot.png", ".shot.png.Held00", ".shot.png.toolong",
                                          "shot.png.Ab12Cd", ".other.png.Ab12Cd"}));
}

// A replaced picture keeps its permission bits, through a link too; a new one gets the usual
// bits of a new file.
TEST_F(ScreenshotTargets, AReplacedPictureKeepsItsMode) {
  struct Case {
    std::string name;
    Prepare prepare;
    std::string real;
    mode_t mode;
  };
  const mode_t mask = umask(0);
  umask(mask);
  const Case cases[] = {
      {"private file", kOldFile, "shot.png", 0600},
      {"group readable", kOldFile, "shot.png", 0640},
      {"through a link", kLinkToOldFile, "pics/real.png", 0604},
      {"new file", kNothing, "shot.png", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root_ / c.name;
    fs::create_directory(folder);
    ASSERT_TRUE(c.prepare(folder));
    if (c.mode != 0) {
      ASSERT_EQ(chmod((folder / c.real).c_str(), c.mode), 0);
    }
    const CommandOutcome run =
        RunCommand({"screenshot", "--level", "0", "--out", (folder / "shot.png").string(), "--size",
                    "16x16", "--time", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(stat((folder / c.real).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode != 0 ? c.mode : 0666 & ~mask);
    EXPECT_EQ(ReadWholeFile(folder / c.real).rfind(kPngSignature, 0), 0u);
  }
}

// `--out -` puts the picture, whole and alone, on standard output and writes no file.
TEST_F(ScreenshotTargets, ADashWritesThePictureToStandardOutput) {
  const fs::path folder = root_ / "work";
  fs::create_directory(folder);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const ChildOutcome run = RunProgram(
      {"screenshot", "--level", "0", "--out", "-", "--size", "16x16", "--time", "0"}, "/dev/null");
  fs::current_path(previous);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind(kPngSignature, 0), 0u);
  const std::string end = "IEND\xae\x42\x60\x82";
  ASSERT_GE(run.out.size(), end.size());
  EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
  EXPECT_TRUE(Listing(folder).empty());
}

}  // namespace
}  // namespace tl
