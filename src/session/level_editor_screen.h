#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/interface.h"
#include "engine/pointer_target.h"
#include "engine/ref.h"
#include "session/editor_session.h"
#include "session/level_drafts.h"
#include "session/level_editor.h"

namespace tl {

class GameMenus;
class MainActivity;
class Object;

// How many drafts the editor's start screen lists, the one edited last first.
inline constexpr size_t kListedDrafts = 6;

// One draft's row on the editor's start screen: the row (hidden when no draft fills it), its
// date and verdict line.
struct DraftRow {
  Ref<Object> row;
  Ref<UiText> line;
};

// The controls the editor's screens show the drawing and the drafts with.
struct EditorControls {
  // Each cell's island picture, by board position; hidden on sea.
  std::vector<Ref<UiImage>> cellIslands;
  // The palette of paints, in `kEditorPaints` order; the chosen one is tinted.
  std::array<Ref<UiImage>, kEditorPaints.size()> paints;
  // Each palette's stock and each requirement: "Path ×3", "Crops ≥ 4".
  std::array<Ref<UiText>, rules::kPaletteCount> stock;
  std::array<Ref<UiText>, rules::kTotalCount> requirements;
  // The verdict's badge, dimmed and marked while a check of the drawing goes on.
  Ref<UiText> badge;
  Ref<Object> undoButton;
  Ref<Object> redoButton;
  Ref<Object> bestButton;
  // The question before a level not proven winnable is shared.
  Ref<Object> shareWarning;
  // The start screen's drafts and the line saying why a pasted code did not work.
  std::array<DraftRow, kListedDrafts> drafts;
  Ref<UiText> startProblem;
  // On the game screen while a drawing is test-played: the way back to the editor.
  Ref<Object> backToEditor;
};

// The draft a test play came from, carried over the reload that starts the test play, so that
// its screen offers the way back to the editor.
class EditorReturn : public ComponentOf<EditorReturn> {
 public:
  // Marks the object to survive reloads.
  void OnCreate() override;

  std::string draftId;
  // The code of the level test-played: the way back is offered while it is the one played.
  std::string code;
};

// The level editor's screens on the game screen: the start screen (the drafts, a new level from a
// start source) and the editor (the board being drawn, the paints, stock and requirements, the
// verdict, undo, test play and share). Its drawing and check live in an `EditorSession`.
class LevelEditorScreen : public ComponentOf<LevelEditorScreen> {
 public:
  Ref<GameMenus> menus;
  Ref<MainActivity> mainActivity;
  EditorControls controls;
  // The tints of the chosen paint and of the others.
  glm::vec4 chosenColour{1.0f};
  glm::vec4 paintColour{1.0f};
  // Milliseconds since 1970: when an edit is made (a fixed clock in tests).
  std::function<int64_t()> wallClock = WallMilliseconds;

  // Opens the start screen with the drafts listed.
  void OpenStart();
  // Starts a new draft on an empty sea, on the level being played (a stored, endless or daily
  // one), or on the code the clipboard holds (saying under the buttons what is wrong with one that
  // holds none), and opens the editor on it.
  void NewEmpty();
  void NewFromCurrent();
  void NewFromClipboard();
  // Opens or deletes the draft listed in row `row` of the start screen.
  void OpenDraft(size_t row);
  void DeleteDraft(size_t row);

  // Chooses the paint the board's cells take.
  void ChoosePaint(EditorPaint paint);
  // A press on board cell `cell` paints it (or clears it when it holds the paint's kind); a drag
  // goes on painting the cells it crosses as part of the same edit, until the release.
  void PressCell(int32_t cell);
  void DragCell(int32_t cell);
  void ReleaseCell();
  // Moves a palette's stock or a requirement by `step`, kept within its limits.
  void StepStock(size_t palette, int step);
  void StepRequirement(size_t row, int step);
  void SetBestTotals();
  void Undo();
  void Redo();
  // Plays the drawing as a code level, with hints, undo and resume.
  void TestPlay();
  // From the test play, opens the editor again on the draft it came from, as it was.
  void BackToEditor();
  // Opens the share screen with the drawing's code, once proven winnable; otherwise asks first.
  void Share();
  // The answers to the question before sharing a level not proven winnable.
  void ShareAnyway();
  void KeepDrawing();

  // True while the drawing's verdict is being worked out, a share of each frame.
  bool Checking() const { return session_ && session_->verdict().Checking(); }
  // The drawing being edited, or null before one is opened.
  const EditorSession* session() const { return session_.get(); }
  // The drafts kept with the saved progress.
  LevelDrafts Drafts();

  // Shows the way back to the editor while a drawing is test-played.
  void OnStart() override;
  // Works on the verdict a share of the frame and keeps the badge in step.
  void OnFrame(float dt) override;

 private:
  // Opens the editor on `session`.
  void Open(EditorSession session);
  // Makes an edit of the drawing and shows it.
  void Edit(const std::function<bool(LevelEditor&)>& edit);
  // Shows the drawing, the paints, the numbers, the verdict and the dimmed controls.
  void Refresh();
  void RefreshBadge();
  void RefreshDrafts();

  // Shared, as a component copy would share it, since a check cannot be copied.
  std::shared_ptr<EditorSession> session_;
  EditorPaint paint_ = EditorPaint::Mountain;
  // Drafts salted apart when two are made in one millisecond.
  uint32_t salt_ = 0;
};

// The drawn board's area on the editor screen: a press on a cell paints it, a drag paints the
// cells it crosses, by way of the editor screen.
class EditorBoard : public ComponentOf<EditorBoard>, public PointerTarget {
 public:
  Ref<LevelEditorScreen> editor;
  // Each cell's rectangle, by board position.
  std::vector<Ref<UiRect>> cells;

  // True when the board is shown and `screenPoint` lies in its rectangle.
  bool CatchesPointer(glm::vec2 screenPoint, glm::vec2 screenSize) const override;
  void OnPointerPress() override;
  void OnPointerRelease(bool inside) override;
  // Follows a drag across the cells.
  void OnFrame(float dt) override;

 private:
  // The board position whose cell is nearest `point` and holds it, or -1.
  int32_t CellAt(glm::vec2 point) const;

  bool pressed_ = false;
  int32_t lastCell_ = -1;
};

}  // namespace tl
