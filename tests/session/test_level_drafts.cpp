#include "session/level_drafts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/save_temporaries.h"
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

TEST(LevelDrafts, AreKeptAcrossARestartNewestFirstAndDeletedForGood) {
  ScratchFolder folder("drafts");
  {
    LevelDrafts drafts(folder.path(), {});
    ASSERT_TRUE(drafts.Keep(Draft("a", 100, "Cannot be won: no city")));
    ASSERT_TRUE(drafts.Keep(Draft("b", 300, "Winnable in 4 moves · Easy")));
    ASSERT_TRUE(drafts.Keep(Draft("c", 200)));
    ASSERT_TRUE(drafts.Keep(Draft("a", 400, "Winnable in 6 moves · Normal")));
    ASSERT_TRUE(drafts.Delete("c", 500));
    EXPECT_FALSE(drafts.Delete("c", 600)) << "already deleted";
    EXPECT_FALSE(drafts.Delete("nothing", 600));
  }
  const LevelDrafts again(folder.path(), {});
  EXPECT_EQ(Ids(again.List()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(again.List()[0], Draft("a", 400, "Winnable in 6 moves · Normal"));
  EXPECT_EQ(again.List()[1], Draft("b", 300, "Winnable in 4 moves · Easy"));
  EXPECT_FALSE(again.Find("c"));
}

TEST(LevelDrafts, PastFiftyTheOldestGoWithOneWarning) {
  ScratchFolder folder("drafts");
  std::vector<std::string> warnings;
  LevelDrafts drafts(folder.path(), [&](const std::string& line) { warnings.push_back(line); });
  for (int i = 0; i < 53; ++i) drafts.Keep(Draft("d" + std::to_string(i), 1000 + i));
  const std::vector<LevelDraft> kept = drafts.List();
  ASSERT_EQ(kept.size(), kMaxDrafts);
  EXPECT_EQ(kept.front().id, "d52");
  EXPECT_EQ(kept.back().id, "d3");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("oldest was dropped"));
  EXPECT_EQ(LevelDrafts(folder.path(), {}).List().size(), kMaxDrafts);
}

TEST(LevelDrafts, TwoGamesSavingAtOnceLoseNoDraftAndTheNewestEditWins) {
  ScratchFolder folder("drafts");
  LevelDrafts first(folder.path(), {});
  LevelDrafts second(folder.path(), {});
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
  const LevelDrafts reopened(folder.path(), {});
  EXPECT_EQ(Ids(reopened.List()),
            (std::vector<std::string>{"more", "shared-old", "shared", "mine"}));
  EXPECT_EQ(reopened.Find("shared")->verdict, "second's later edit");
  EXPECT_EQ(reopened.Find("shared-old")->verdict, "first's later edit");
}

// A save cut off at any point leaves the drafts saved before it: the new file is written beside
// the old one and put in its place whole, so a torn temporary is never read, and a file torn by
// the disk itself loses only the line it was torn in.
TEST(LevelDrafts, ASaveCutOffAtAnyPointLosesNoDraftSavedBefore) {
  ScratchFolder folder("drafts");
  const std::filesystem::path file = folder / std::string(kDraftsFileName);
  {
    LevelDrafts drafts(folder.path(), {});
    for (int i = 0; i < 4; ++i) drafts.Keep(Draft("d" + std::to_string(i), 100 + i));
  }
  const std::string saved = FileText(file);
  const std::vector<LevelDraft> before = LevelDrafts(folder.path(), {}).List();
  ASSERT_EQ(before.size(), 4u);
  const std::string next = saved + "draft.new=\"500 1CodeNew Checking…\"\n";
  for (size_t cut = 0; cut <= next.size(); ++cut) {
    WriteText(folder / ("." + std::string(kDraftsFileName) + ".torn01"), next.substr(0, cut));
    EXPECT_EQ(LevelDrafts(folder.path(), {}).List(), before) << "temporary cut at " << cut;
  }
  LevelDrafts drafts(folder.path(), {});
  drafts.Keep(Draft("after", 900));
  EXPECT_FALSE(std::filesystem::exists(folder / ("." + std::string(kDraftsFileName) + ".torn01")));
  const std::string all = FileText(file);
  const std::vector<LevelDraft> whole = LevelDrafts(folder.path(), {}).List();
  for (size_t cut = 0; cut <= all.size(); ++cut) {
    WriteText(file, all.substr(0, cut));
    const std::vector<LevelDraft> read = LevelDrafts(folder.path(), {}).List();
    const size_t completeLines = std::count(all.begin(), all.begin() + cut, '\n');
    EXPECT_GE(read.size(), completeLines) << "file cut at " << cut;
    for (const LevelDraft& draft : read)
      EXPECT_NE(std::find(whole.begin(), whole.end(), draft), whole.end())
          << "cut at " << cut << " read a draft that was never saved: " << draft.code;
  }
}

}  // namespace
}  // namespace tl
