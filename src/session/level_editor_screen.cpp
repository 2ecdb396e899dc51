#include "session/level_editor_screen.h"

#include <random>
#include <utility>

#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "rules/level_code.h"
#include "rules/level_verdict.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/menu_controls.h"

namespace tl {
namespace {

// How much a dimmed control or a stale verdict shows.
constexpr float kDimmed = 0.4f;

void Dim(const Ref<Object>& control, bool dimmed) {
  SetAlpha(control.get(), dimmed ? kDimmed : 1.0f);
}

// A new draft's salt, different between two games started in the same millisecond.
uint32_t FirstSalt() {
  return std::random_device{}();
}

}  // namespace

LevelDrafts LevelEditorScreen::Drafts() {
  return LevelDrafts(scene().preferences());
}

void LevelEditorScreen::OpenStart() {
  SetText(controls.startProblem, "");
  RefreshDrafts();
  if (GameMenus* shown = menus.get()) shown->OpenMakeLevel();
}

void LevelEditorScreen::Open(EditorSession session) {
  session_ = std::make_shared<EditorSession>(std::move(session));
  KeepDrawing();
  Refresh();
  if (GameMenus* shown = menus.get()) shown->OpenEditor();
}

void LevelEditorScreen::NewEmpty() {
  LevelDrafts drafts = Drafts();
  if (salt_ == 0) salt_ = FirstSalt();
  Open(EditorSession::New(drafts, EmptySeaLevel(), wallClock, salt_++));
}

void LevelEditorScreen::NewFromCurrent() {
  const MainActivity* level = mainActivity.get();
  if (!level) return;
  LevelDrafts drafts = Drafts();
  if (salt_ == 0) salt_ = FirstSalt();
  Open(EditorSession::New(drafts, level->CurrentLevel(), wallClock, salt_++));
}

void LevelEditorScreen::NewFromClipboard() {
  const std::optional<std::string> pasted = scene().sharing().Paste();
  std::string why = "the clipboard holds no text";
  const std::optional<rules::Level> level =
      pasted ? DrawingFromCode(*pasted, why) : std::optional<rules::Level>();
  if (!level) {
    SetText(controls.startProblem, "That level code does not work: " + why + ".");
    return;
  }
  LevelDrafts drafts = Drafts();
  if (salt_ == 0) salt_ = FirstSalt();
  Open(EditorSession::New(drafts, *level, wallClock, salt_++));
}

void LevelEditorScreen::OpenDraft(size_t row) {
  LevelDrafts drafts = Drafts();
  const std::vector<LevelDraft> listed = drafts.List();
  if (row >= listed.size()) return;
  if (std::optional<EditorSession> session = EditorSession::Open(drafts, listed[row].id, wallClock))
    Open(std::move(*session));
}

void LevelEditorScreen::DeleteDraft(size_t row) {
  LevelDrafts drafts = Drafts();
  const std::vector<LevelDraft> listed = drafts.List();
  if (row >= listed.size()) return;
  drafts.Delete(listed[row].id, wallClock());
  RefreshDrafts();
}

void LevelEditorScreen::ChoosePaint(EditorPaint paint) {
  paint_ = paint;
  Refresh();
}

void LevelEditorScreen::PressCell(int32_t cell) {
  Edit([&](LevelEditor& editor) { return editor.Press(cell, paint_); });
}

void LevelEditorScreen::DragCell(int32_t cell) {
  Edit([&](LevelEditor& editor) { return editor.Drag(cell); });
}

void LevelEditorScreen::ReleaseCell() {
  Edit([](LevelEditor& editor) {
    editor.Release();
    return false;
  });
}

void LevelEditorScreen::StepStock(size_t palette, int step) {
  if (!session_ || palette >= rules::kPaletteCount) return;
  const int32_t count = session_->editor().Drawing().stock[palette] + step;
  Edit([&](LevelEditor& editor) { return editor.SetStock(palette, count); });
}

void LevelEditorScreen::StepRequirement(size_t row, int step) {
  if (!session_ || row >= rules::kTotalCount) return;
  const int32_t amount = session_->editor().Drawing().requirements[row] + step;
  Edit([&](LevelEditor& editor) { return editor.SetRequirement(row, amount); });
}

void LevelEditorScreen::SetBestTotals() {
  if (session_ && session_->SetBestTotals()) Refresh();
}

void LevelEditorScreen::Undo() {
  Edit([](LevelEditor& editor) { return editor.Undo(); });
}

void LevelEditorScreen::Redo() {
  Edit([](LevelEditor& editor) { return editor.Redo(); });
}

void LevelEditorScreen::Edit(const std::function<bool(LevelEditor&)>& edit) {
  if (session_ && session_->Edit(edit)) Refresh();
}

void EditorReturn::OnCreate() {
  object().KeepOnReload();
}

void LevelEditorScreen::TestPlay() {
  MainActivity* level = mainActivity.get();
  if (!session_ || !level) return;
  EditorReturn* back = scene().FindSingle<EditorReturn>();
  if (!back) back = &scene().Create("EditorReturn").Add<EditorReturn>();
  const rules::Level test = session_->TestLevel();
  back->draftId = session_->id();
  back->code = rules::LevelCode(test);
  level->PlayOther(test);
}

void LevelEditorScreen::OnStart() {
  const EditorReturn* back = scene().FindSingle<EditorReturn>();
  const MainActivity* level = mainActivity.get();
  const rules::Level* played = level ? level->OtherPlayed() : nullptr;
  const bool testPlay = back && played && rules::LevelCode(*played) == back->code;
  if (Object* button = controls.backToEditor.get()) button->Show(testPlay);
}

void LevelEditorScreen::BackToEditor() {
  const EditorReturn* back = scene().FindSingle<EditorReturn>();
  if (!back) return;
  LevelDrafts drafts = Drafts();
  if (std::optional<EditorSession> session = EditorSession::Open(drafts, back->draftId, wallClock))
    Open(std::move(*session));
}

void LevelEditorScreen::Share() {
  if (!session_) return;
  if (session_->ShareNeedsWarning()) {
    if (Object* warning = controls.shareWarning.get()) warning->Show();
    return;
  }
  ShareAnyway();
}

void LevelEditorScreen::ShareAnyway() {
  KeepDrawing();
  if (GameMenus* shown = menus.get(); shown && session_)
    shown->OpenShareOf(session_->editor().LevelOf());
}

void LevelEditorScreen::KeepDrawing() {
  if (Object* warning = controls.shareWarning.get()) warning->Hide();
}

void LevelEditorScreen::OnFrame(float dt) {
  (void)dt;
  if (!session_ || !session_->verdict().Checking()) return;
  session_->Frame();
  RefreshBadge();
}

void LevelEditorScreen::Refresh() {
  if (!session_) return;
  const LevelEditor& editor = session_->editor();
  const rules::BoardState& drawing = editor.Drawing();
  for (size_t i = 0; i < controls.cellIslands.size() && i < drawing.cells.size(); ++i) {
    UiImage* island = controls.cellIslands[i].get();
    if (!island) continue;
    const rules::IslandType type = drawing.cells[i].type;
    island->object().Show(type != rules::IslandType::None);
    if (type != rules::IslandType::None)
      island->sprite = Sprite{std::string(rules::InfoOf(type).icon)};
  }
  for (size_t k = 0; k < controls.paints.size(); ++k)
    if (UiImage* look = controls.paints[k].get())
      look->colour = kEditorPaints[k].paint == paint_ ? chosenColour : paintColour;
  for (size_t p = 0; p < rules::kPaletteCount; ++p)
    SetText(controls.stock[p], std::string(rules::InfoOf(rules::kPaletteTypes[p]).shownName) +
                                   " ×" + std::to_string(drawing.stock[p]));
  for (size_t k = 0; k < rules::kTotalCount; ++k)
    SetText(controls.requirements[k], std::string(rules::InfoOf(rules::kTotalTypes[k]).shownName) +
                                          " ≥ " + std::to_string(drawing.requirements[k]));
  Dim(controls.undoButton, !editor.CanUndo());
  Dim(controls.redoButton, !editor.CanRedo());
  RefreshBadge();
}

void LevelEditorScreen::RefreshBadge() {
  if (!session_) return;
  const VerdictFollower& verdict = session_->verdict();
  const bool stale = verdict.Checking();
  std::string badge = rules::VerdictBadge(verdict.Shown());
  if (stale && verdict.Shown().kind != rules::LevelVerdict::Kind::Checking)
    badge = "Checking… (" + badge + ")";
  SetText(controls.badge, std::move(badge));
  if (UiText* text = controls.badge.get()) text->colour.a = stale ? kDimmed : 1.0f;
  const bool bestReady =
      verdict.Fresh() && verdict.Shown().kind == rules::LevelVerdict::Kind::Winnable;
  Dim(controls.bestButton, !bestReady);
}

void LevelEditorScreen::RefreshDrafts() {
  const std::vector<LevelDraft> listed = Drafts().List();
  for (size_t row = 0; row < controls.drafts.size(); ++row) {
    Object* shown = controls.drafts[row].row.get();
    if (!shown) continue;
    shown->Show(row < listed.size());
    if (row >= listed.size()) continue;
    const LevelDraft& draft = listed[row];
    SetText(controls.drafts[row].line,
            DraftDate(draft.edited) + " · " +
                (draft.verdict.empty() ? "Not checked yet" : draft.verdict));
  }
}

bool EditorBoard::CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  return ShownAndInside(*this, screenPoint, screenSize);
}

int32_t EditorBoard::CellAt(glm::vec2 point) const {
  const glm::vec2 screenSize = scene().screenSize();
  int32_t nearest = -1;
  float nearestDistance = 0.0f;
  for (size_t i = 0; i < cells.size(); ++i) {
    const UiRect* rect = cells[i].get();
    if (!rect) continue;
    const PixelRect pixels = rect->ScreenRect(screenSize);
    if (!pixels.Contains(point)) continue;
    const glm::vec2 centre{pixels.x + 0.5f * pixels.w, pixels.y + 0.5f * pixels.h};
    const float distance = glm::length(point - centre);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int32_t>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

void EditorBoard::OnPointerPress() {
  pressed_ = true;
  lastCell_ = CellAt(scene().pointerPosition());
  if (LevelEditorScreen* shown = editor.get(); shown && lastCell_ >= 0) shown->PressCell(lastCell_);
}

void EditorBoard::OnPointerRelease(bool inside) {
  (void)inside;
  pressed_ = false;
  lastCell_ = -1;
  if (LevelEditorScreen* shown = editor.get()) shown->ReleaseCell();
}

void EditorBoard::OnFrame(float dt) {
  (void)dt;
  if (!pressed_ || !scene().pointerDown()) return;
  const int32_t cell = CellAt(scene().pointerPosition());
  if (cell < 0 || cell == lastCell_) return;
  lastCell_ = cell;
  if (LevelEditorScreen* shown = editor.get()) shown->DragCell(cell);
}

}  // namespace tl
