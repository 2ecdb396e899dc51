#include "session/level_drafts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/saved_progress.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

using ::testing::HasSubstr;

// A draft of id `id` edited at `edited`, its code and verdict telling it apart.
LevelDraft Draft(const std::string& id, int64_t edited, const std::string& verdict = "Checking…") {
  return {id, edited, "1Code" + id, verdict, false};
}

std::vector<std::string> Ids(const std::vector<LevelDraft>& drafts) {
  std::vector<std::string> ids;
  for (const LevelDraft& draft : drafts) ids.push_back(draft.id);
  return ids;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(LevelDrafts, IdsAreKeySafeAndDifferForTheSameMillisecond) {
  const std::string a = NewDraftId(1798761600000, 1);
  const std::string b = NewDraftId(1798761600000, 2);
  EXPECT_NE(a, b);
  EXPECT_TRUE(Preferences::IsValidKey("draft." + a)) << a;
  EXPECT_EQ(NewDraftId(0, 0), "0-0000");
  EXPECT_EQ(DraftDate(1798761600000), "2027-01-01");
}

// The saved progress of `folder`, as the game opens it, warnings going to `warnings` if given.
std::unique_ptr<Preferences> Progress(const ScratchFolder& folder,
                                      std::vector<std::string>* warnings = nullptr) {
  return OpenSavedProgress(folder.path(), [warnings](const std::string& line) {
    if (warnings) warnings->push_back(line);
  });
}

TEST(LevelDrafts, AreKeptAcrossARestartNewestFirstAndDeletedForGood) {
  ScratchFolder folder("drafts");
  {
    const std::unique_ptr<Preferences> progress = Progress(folder);
    LevelDrafts drafts(*progress);
    ASSERT_TRUE(drafts.Keep(Draft("a", 100, "Cannot be won: no city")));
    ASSERT_TRUE(drafts.Keep(Draft("b", 300, "Winnable in 4 moves · Easy")));
    ASSERT_TRUE(drafts.Keep(Draft("c", 200)));
    ASSERT_TRUE(drafts.Keep(Draft("a", 400, "Winnable in 6 moves · Normal")));
    ASSERT_TRUE(drafts.Delete("c", 500));
    EXPECT_FALSE(drafts.Delete("c", 600)) << "already deleted";
    EXPECT_FALSE(drafts.Delete("nothing", 600));
    EXPECT_FALSE(drafts.Keep(Draft("bad id", 700)));
    EXPECT_TRUE(drafts.Keep(Draft("odd", 50, "a | in a verdict")));
  }
  const std::unique_ptr<Preferences> progress = Progress(folder);
  const LevelDrafts again(*progress);
  EXPECT_EQ(Ids(again.List()), (std::vector<std::string>{"a", "b", "odd"}));
  EXPECT_EQ(again.List()[0], Draft("a", 400, "Winnable in 6 moves · Normal"));
  EXPECT_EQ(again.List()[1], Draft("b", 300, "Winnable in 4 moves · Easy"));
  EXPECT_EQ(again.Find("odd")->verdict, "a / in a verdict");
  EXPECT_FALSE(again.Find("c"));
}

TEST(LevelDrafts, PastFiftyTheOldestGoWithOneWarning) {
  ScratchFolder folder("drafts");
  std::vector<std::string> warnings;
  const std::unique_ptr<Preferences> progress = Progress(folder, &warnings);
  LevelDrafts drafts(*progress);
  for (int i = 0; i < 53; ++i) drafts.Keep(Draft("d" + std::to_string(i), 1000 + i));
  const std::vector<LevelDraft> kept = drafts.List();
  ASSERT_EQ(kept.size(), kMaxDrafts);
  EXPECT_EQ(kept.front().id, "d52");
  EXPECT_EQ(kept.back().id, "d3");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("oldest was dropped"));
  EXPECT_EQ(LevelDrafts(*Progress(folder)).List().size(), kMaxDrafts);
}

TEST(LevelDrafts, TwoGamesSavingAtOnceLoseNoDraftAndTheNewestEditWins) {
  ScratchFolder folder("drafts");
  const std::unique_ptr<Preferences> firstProgress = Progress(folder);
  const std::unique_ptr<Preferences> secondProgress = Progress(folder);
  LevelDrafts first(*firstProgress);
  LevelDrafts second(*secondProgress);
  first.Keep(Draft("mine", 10));
  second.Keep(Draft("yours", 11));
  first.Keep(Draft("shared", 20, "first's edit"));
  second.Keep(Draft("shared", 30, "second's later edit"));
  first.Keep(Draft("shared-old", 50, "first's later edit"));
  second.Keep(Draft("shared-old", 40, "second's earlier edit"));
  // The first game has the second's drafts since its last save's merge, and deletes one.
  ASSERT_TRUE(first.Delete("yours", 60));
  // The second still holds it as it was; its next save does not bring it back.
  second.Keep(Draft("more", 70));
  const std::unique_ptr<Preferences> reopened = Progress(folder);
  const LevelDrafts kept(*reopened);
  EXPECT_EQ(Ids(kept.List()), (std::vector<std::string>{"more", "shared-old", "shared", "mine"}));
  EXPECT_EQ(kept.Find("shared")->verdict, "second's later edit");
  EXPECT_EQ(kept.Find("shared-old")->verdict, "first's later edit");
}

// A save cut off at any point leaves the drafts saved before it: the new file is written beside
// the old one and put in its place whole, so a torn temporary is never read.
TEST(LevelDrafts, ASaveCutOffAtAnyPointLosesNoDraftSavedBefore) {
  ScratchFolder folder("drafts");
  const std::filesystem::path file = folder / std::string(kPreferencesFileName);
  const std::filesystem::path torn = folder / ("." + std::string(kPreferencesFileName) + ".torn01");
  {
    const std::unique_ptr<Preferences> progress = Progress(folder);
    LevelDrafts drafts(*progress);
    for (int i = 0; i < 4; ++i) drafts.Keep(Draft("d" + std::to_string(i), 100 + i));
  }
  const std::vector<LevelDraft> before = LevelDrafts(*Progress(folder)).List();
  ASSERT_EQ(before.size(), 4u);
  std::string next;
  {
    // What the next save writes, read from a copy of the folder's file saved elsewhere.
    ScratchFolder elsewhere("drafts-next");
    std::filesystem::copy_file(file, elsewhere / std::string(kPreferencesFileName));
    const std::unique_ptr<Preferences> progress = Progress(elsewhere);
    LevelDrafts(*progress).Keep(Draft("new", 500));
    next = FileText(elsewhere / std::string(kPreferencesFileName));
  }
  for (size_t cut = 0; cut <= next.size(); ++cut) {
    WriteText(torn, next.substr(0, cut));
    EXPECT_EQ(LevelDrafts(*Progress(folder)).List(), before) << "temporary cut at " << cut;
  }
  const std::unique_ptr<Preferences> progress = Progress(folder);
  LevelDrafts(*progress).Keep(Draft("after", 900));
  EXPECT_FALSE(std::filesystem::exists(torn)) << "the next save clears the torn temporary";
  EXPECT_EQ(LevelDrafts(*Progress(folder)).List().size(), 5u);
}

}  // namespace
}  // namespace tl
