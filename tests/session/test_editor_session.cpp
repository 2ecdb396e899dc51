#include "session/editor_session.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/level_code.h"
#include "rules/solver.h"
#include "session/level_table.h"
#include "session/saved_progress.h"
#include "tests/app/scratch_folder.h"

namespace tl {
namespace {

using Kind = rules::LevelVerdict::Kind;

// A clock that moves on a millisecond each time it is read, counting the reads.
struct SteppingClock {
  std::chrono::steady_clock::time_point at{};
  int reads = 0;
  WorkClock Clock() {
    return [this] {
      ++reads;
      at += std::chrono::milliseconds(1);
      return at;
    };
  }
};

// Wall time that moves on a second at each edit.
EditorSession::WallClock Ticking(int64_t& now) {
  return [&now] { return now += 1000; };
}

// Frames of the session until its verdict is the drawing's own; how many it took.
int FramesToVerdict(EditorSession& session) {
  int frames = 0;
  while (!session.verdict().Fresh() && frames < 100000) {
    session.Frame(std::chrono::milliseconds(8), std::chrono::steady_clock::now);
    ++frames;
  }
  return frames;
}

// Draws the first stored level cell by cell from an empty sea.
void DrawFirstLevel(EditorSession& session) {
  const auto paint = [&](int cell, EditorPaint paint) {
    ASSERT_TRUE(session.Edit([&](LevelEditor& e) {
      const bool changed = e.Press(cell, paint);
      e.Release();
      return changed;
    })) << cell;
  };
  paint(36, EditorPaint::City);
  paint(38, EditorPaint::Crops);
  paint(40, EditorPaint::Mountain);
  paint(28, EditorPaint::River);
  paint(39, EditorPaint::River);
  paint(49, EditorPaint::River);
  ASSERT_TRUE(session.Edit([](LevelEditor& e) { return e.SetStock(rules::kPathPalette, 1); }));
}

TEST(VerdictFollower, EachFrameKeepsToItsShareOfTheClock) {
  VerdictFollower follower;
  follower.Follow(LevelEditor(StoredLevel(40)).Drawing());
  SteppingClock clock;
  int frames = 0;
  while (follower.Checking()) {
    const int before = clock.reads;
    follower.Work(std::chrono::milliseconds(8), clock.Clock());
    EXPECT_LE(clock.reads - before, 9) << "frame " << frames;
    ++frames;
  }
  EXPECT_GT(frames, 1) << "a hard level's check is spread over frames";
  EXPECT_NE(follower.Shown().kind, Kind::Checking);
  EXPECT_FALSE(follower.Work(std::chrono::milliseconds(8), clock.Clock())) << "nothing left";
}

TEST(EditorSession, AnEditDuringACheckRestartsItAndTheLastVerdictStaysShownUntilTheNewOne) {
  Preferences progress;
  LevelDrafts drafts(progress);
  int64_t now = 0;
  EditorSession session = EditorSession::New(drafts, StoredLevel(0), Ticking(now), 1);
  EXPECT_TRUE(session.verdict().Checking());
  FramesToVerdict(session);
  ASSERT_EQ(session.verdict().Shown().kind, Kind::Winnable);
  EXPECT_FALSE(session.ShareNeedsWarning());
  session.Edit([](LevelEditor& e) { return e.Press(36, EditorPaint::City); });
  EXPECT_TRUE(session.verdict().Checking());
  EXPECT_EQ(session.verdict().Shown().kind, Kind::Winnable) << "the old verdict stays, stale";
  EXPECT_FALSE(session.verdict().Fresh());
  EXPECT_TRUE(session.ShareNeedsWarning());
  EXPECT_FALSE(session.SetBestTotals()) << "no fresh verdict to take them from";
  FramesToVerdict(session);
  EXPECT_EQ(rules::VerdictBadge(session.verdict().Shown()), "Cannot be won: no city");
  EXPECT_TRUE(session.ShareNeedsWarning());
}

TEST(EditorSession, ALevelDrawnFromAnEmptySeaIsWonInTestPlayWithItsOwnMovesAndKeptAsADraft) {
  ScratchFolder folder("editor");
  int64_t now = 1798761600000;
  std::string id;
  std::string code;
  {
    const std::unique_ptr<Preferences> progress = OpenSavedProgress(folder.path(), {});
    LevelDrafts drafts(*progress);
    EditorSession session = EditorSession::New(drafts, EmptySeaLevel(), Ticking(now), 7);
    id = session.id();
    DrawFirstLevel(session);
    FramesToVerdict(session);
    EXPECT_EQ(rules::VerdictBadge(session.verdict().Shown()),
              "Cannot be won: asks for nothing, so there is nothing to play");
    session.Edit([](LevelEditor& e) { return e.SetRequirement(rules::kCropsTotal, 2); });
    FramesToVerdict(session);
    const rules::LevelVerdict& verdict = session.verdict().Shown();
    ASSERT_EQ(verdict.kind, Kind::Winnable) << rules::VerdictBadge(verdict);
    EXPECT_EQ(rules::VerdictBadge(verdict).rfind("Winnable in ", 0), 0u);
    ASSERT_TRUE(session.SetBestTotals());
    EXPECT_GE(session.editor().Drawing().requirements[rules::kCropsTotal], 2);
    FramesToVerdict(session);
    ASSERT_EQ(session.verdict().Shown().kind, Kind::Winnable);

    const rules::Level test = session.TestLevel();
    EXPECT_EQ(test.origin.kind, rules::LevelOrigin::Kind::Code);
    const rules::LevelCodeReading shared = rules::ReadLevelCode(test.origin.code);
    ASSERT_TRUE(shared.level) << shared.reason;
    EXPECT_TRUE(shared.level->SameBoard(test));
    const auto won =
        rules::ApplyMoves(rules::SolverLevelOf(*shared.level), session.verdict().Shown().moves);
    ASSERT_TRUE(won);
    EXPECT_TRUE(rules::MeetsRequirements(rules::TotalsOf(*won), won->requirements));
    code = session.editor().Code();
  }
  const std::unique_ptr<Preferences> progress = OpenSavedProgress(folder.path(), {});
  LevelDrafts drafts(*progress);
  ASSERT_EQ(drafts.List().size(), 1u);
  const LevelDraft kept = drafts.List().front();
  EXPECT_EQ(kept.id, id);
  EXPECT_EQ(kept.code, code);
  EXPECT_EQ(kept.verdict.rfind("Winnable in ", 0), 0u) << kept.verdict;
  EXPECT_EQ(DraftDate(kept.edited), "2027-01-01");
  std::optional<EditorSession> reopened = EditorSession::Open(drafts, id, Ticking(now));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->editor().Code(), code);
  EXPECT_FALSE(EditorSession::Open(drafts, "no-such", Ticking(now)));
}

TEST(EditorSession, EveryEditIsSavedAndAnEditThatChangesNothingIsNot) {
  Preferences progress;
  LevelDrafts drafts(progress);
  int64_t now = 0;
  EditorSession session = EditorSession::New(drafts, EmptySeaLevel(), Ticking(now), 3);
  ASSERT_TRUE(drafts.Find(session.id()));
  const int64_t created = drafts.Find(session.id())->edited;
  EXPECT_FALSE(session.Edit([](LevelEditor& e) { return e.SetStock(rules::kPathPalette, 0); }));
  EXPECT_EQ(drafts.Find(session.id())->edited, created);
  session.Edit([](LevelEditor& e) { return e.SetStock(rules::kPathPalette, 2); });
  EXPECT_GT(drafts.Find(session.id())->edited, created);
  EXPECT_EQ(drafts.Find(session.id())->code, session.editor().Code());
  EXPECT_EQ(drafts.Find(session.id())->verdict, "") << "no verdict of this drawing yet";
  const int64_t edited = drafts.Find(session.id())->edited;
  FramesToVerdict(session);
  EXPECT_EQ(drafts.Find(session.id())->verdict, "Cannot be won: no city");
  EXPECT_EQ(drafts.Find(session.id())->edited, edited) << "a verdict is no edit";
  session.Edit([](LevelEditor& e) { return e.Undo(); });
  EXPECT_EQ(drafts.Find(session.id())->code,
            rules::LevelCode(LevelOfDrawing(LevelEditor(EmptySeaLevel()).Drawing())));
}

}  // namespace
}  // namespace tl
