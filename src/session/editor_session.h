#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rules/board_state.h"
#include "rules/level.h"
#include "rules/level_verdict.h"
#include "session/level_drafts.h"
#include "session/level_editor.h"

namespace tl {

// The share of a frame the verdict's search may take, so the editor keeps drawing while it works.
inline constexpr std::chrono::milliseconds kVerdictBudget{8};
// Boards the verdict's search works through between two looks at the clock.
inline constexpr int64_t kVerdictStep = 20;

// The clock a frame's share of work is measured by.
using WorkClock = std::function<std::chrono::steady_clock::time_point()>;

// The verdict shown beside a drawing: worked out a share of each frame, started afresh after every
// edit, the last verdict staying shown (stale) until the new one comes.
class VerdictFollower {
 public:
  // Starts checking `drawing`, dropping a check of an earlier drawing.
  void Follow(const rules::BoardState& drawing);
  // Works on the check until `budget` has passed on `now`, or it ends; true when the verdict came
  // in this call.
  bool Work(std::chrono::nanoseconds budget, const WorkClock& now = std::chrono::steady_clock::now);
  // True while a check is going on: the verdict shown is then that of an earlier drawing, if any.
  bool Checking() const { return run_.has_value(); }
  // True when the verdict shown is the drawing's as it stands.
  bool Fresh() const { return !run_ && shown_.kind != rules::LevelVerdict::Kind::Checking; }
  // The last verdict that came (`Checking` before the first).
  const rules::LevelVerdict& Shown() const { return shown_; }

 private:
  std::optional<rules::VerdictRun> run_;
  rules::LevelVerdict shown_;
};

// A level being drawn, as the editor screen works on it: the drawing with its undo, the verdict
// that follows it, and its draft among `drafts` (whose store outlives the session), saved after
// every edit and again when its verdict comes.
class EditorSession {
 public:
  // Milliseconds since 1970, UTC: when an edit is made.
  using WallClock = std::function<int64_t()>;

  // Starts a new draft on `start` (an empty sea, a stored level, the current endless or daily
  // level, a code), saved at once under a new id.
  static EditorSession New(LevelDrafts drafts, const rules::Level& start, WallClock now,
                           uint32_t salt);
  // Opens the kept draft of `id`; nothing when it is not kept or its code no longer reads.
  static std::optional<EditorSession> Open(LevelDrafts drafts, std::string_view id, WallClock now);

  const LevelEditor& editor() const { return editor_; }
  const VerdictFollower& verdict() const { return verdict_; }
  // The draft's id.
  const std::string& id() const { return id_; }

  // Makes `edit` on the drawing; when it changed anything, the check starts again and the draft
  // is saved. Gives what `edit` gave.
  bool Edit(const std::function<bool(LevelEditor&)>& edit);
  // One frame's share of the check, within `budget`; the draft is saved with the verdict when it
  // comes.
  void Frame(std::chrono::nanoseconds budget = kVerdictBudget,
             const WorkClock& clock = std::chrono::steady_clock::now);
  // "Set to the best totals": the requirements become the totals the verdict's winning play
  // reaches; false while the drawing has no fresh winnable verdict.
  bool SetBestTotals();

  // The drawing as the level "Test play" opens: a code level, played as one with hints, undo and
  // resume.
  rules::Level TestLevel() const;
  // True when sharing must first be confirmed: the drawing is not proven winnable as it stands.
  bool ShareNeedsWarning() const;

 private:
  EditorSession(LevelDrafts drafts, std::string id, LevelEditor editor, WallClock now);
  // Saves the draft: its code, the verdict when it is the drawing's own, and the time.
  void SaveDraft();

  LevelDrafts drafts_;
  std::string id_;
  LevelEditor editor_;
  VerdictFollower verdict_;
  WallClock now_;
  // When the drawing was last edited; a verdict coming later does not change it.
  int64_t edited_ = 0;
};

// Milliseconds since 1970, UTC, by the system clock.
int64_t WallMilliseconds();

}  // namespace tl
