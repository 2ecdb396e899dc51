#include "session/editor_session.h"

#include <utility>

#include "rules/level_code.h"

namespace tl {

void VerdictFollower::Follow(const rules::BoardState& drawing) {
  run_.emplace(drawing);
}

bool VerdictFollower::Work(std::chrono::nanoseconds budget, const WorkClock& now) {
  if (!run_) return false;
  const auto start = now();
  bool done = run_->Done();
  while (!done && now() - start < budget) done = run_->Advance(kVerdictStep);
  if (!done) return false;
  shown_ = run_->Result();
  run_.reset();
  return true;
}

EditorSession::EditorSession(LevelDrafts drafts, std::string id, LevelEditor editor, WallClock now)
    : drafts_(drafts), id_(std::move(id)), editor_(std::move(editor)), now_(std::move(now)) {
  verdict_.Follow(editor_.Drawing());
}

EditorSession EditorSession::New(LevelDrafts drafts, const rules::Level& start, WallClock now,
                                 uint32_t salt) {
  std::string id = NewDraftId(now(), salt);
  EditorSession session(drafts, std::move(id), LevelEditor(start), std::move(now));
  session.edited_ = session.now_();
  session.SaveDraft();
  return session;
}

std::optional<EditorSession> EditorSession::Open(LevelDrafts drafts, std::string_view id,
                                                 WallClock now) {
  const std::optional<LevelDraft> draft = drafts.Find(id);
  if (!draft) return std::nullopt;
  std::string why;
  const std::optional<rules::Level> level = DrawingFromCode(draft->code, why);
  if (!level) return std::nullopt;
  EditorSession session(drafts, draft->id, LevelEditor(*level), std::move(now));
  session.edited_ = draft->edited;
  return session;
}

bool EditorSession::Edit(const std::function<bool(LevelEditor&)>& edit) {
  if (!edit(editor_)) return false;
  verdict_.Follow(editor_.Drawing());
  edited_ = now_();
  SaveDraft();
  return true;
}

void EditorSession::Frame(std::chrono::nanoseconds budget, const WorkClock& clock) {
  if (verdict_.Work(budget, clock)) SaveDraft();
}

bool EditorSession::SetBestTotals() {
  if (!verdict_.Fresh() || verdict_.Shown().kind != rules::LevelVerdict::Kind::Winnable)
    return false;
  const std::vector<rules::Move> play = verdict_.Shown().moves;
  return Edit([&](LevelEditor& editor) { return editor.SetBestTotals(play); });
}

rules::Level EditorSession::TestLevel() const {
  rules::Level level = editor_.LevelOf();
  level.origin.kind = rules::LevelOrigin::Kind::Code;
  level.origin.code = rules::LevelCode(level);
  level.title = "Test play";
  return level;
}

bool EditorSession::ShareNeedsWarning() const {
  return !verdict_.Fresh() || verdict_.Shown().kind != rules::LevelVerdict::Kind::Winnable;
}

void EditorSession::SaveDraft() {
  LevelDraft draft;
  draft.id = id_;
  draft.edited = edited_;
  draft.code = editor_.Code();
  if (verdict_.Fresh()) draft.verdict = rules::VerdictBadge(verdict_.Shown());
  drafts_.Keep(draft);
}

int64_t WallMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace tl
