#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board_state.h"
#include "rules/island_types.h"
#include "rules/level.h"
#include "rules/solver.h"

namespace tl {

// What the editor's palette puts on a cell.
enum class EditorPaint : uint8_t {
  Sea,
  Mountain,
  Rocks,
  City,
  Crops,
  Lodge,
  Fisher,
  Mine,
  Path,
  River,
  Forest,
  Village,
};

// One entry of the editor's palette: the island type it paints (`None` for sea) and the cell
// code it writes, a fixed island wherever the type can be moved by the player.
struct EditorPaintInfo {
  EditorPaint paint = EditorPaint::Sea;
  rules::IslandType type = rules::IslandType::None;
  std::string_view code;
};

// Every paint in the palette's order.
inline constexpr std::array<EditorPaintInfo, 12> kEditorPaints = {{
    {EditorPaint::Sea, rules::IslandType::None, "0"},
    {EditorPaint::Mountain, rules::IslandType::Mountain, "ML"},
    {EditorPaint::Rocks, rules::IslandType::Rocks, "K"},
    {EditorPaint::City, rules::IslandType::City, "C"},
    {EditorPaint::Crops, rules::IslandType::Crops, "RL"},
    {EditorPaint::Lodge, rules::IslandType::Lodge, "GL"},
    {EditorPaint::Fisher, rules::IslandType::Fisher, "SL"},
    {EditorPaint::Mine, rules::IslandType::Mine, "NL"},
    {EditorPaint::Path, rules::IslandType::Path, "PL"},
    {EditorPaint::River, rules::IslandType::River, "WL"},
    {EditorPaint::Forest, rules::IslandType::Forest, "FL"},
    {EditorPaint::Village, rules::IslandType::Village, "VL"},
}};

// The palette entry of `paint`.
const EditorPaintInfo& PaintInfo(EditorPaint paint);

// The most islands a palette of a drawn level may hold.
inline constexpr int32_t kMaxEditorStock = 20;

// A level of sea only, nothing asked: where a new drawing starts.
rules::Level EmptySeaLevel();

// The level a pasted code (or a link's `code=` part) holds for drawing on, even one that cannot
// be played yet; nothing, with what is wrong in `why`, for a text that holds no level.
std::optional<rules::Level> DrawingFromCode(std::string_view text, std::string& why);

// A level being drawn: its cells, its palettes' stock and its requirements, with undo and redo of
// every edit. The drawing keeps each stock island on a free sea cell, as a level's code does, so
// a palette holds at most as many islands as there are free cells.
class LevelEditor {
 public:
  // Starts drawing on `start`'s cells, stock and requirements.
  explicit LevelEditor(const rules::Level& start);

  // The drawing as the rules see it.
  const rules::BoardState& Drawing() const { return drawings_[current_]; }
  // The drawing as a level value (its stock as stock codes on free cells), titled "Drawn level".
  rules::Level LevelOf() const;
  // The drawing's level code.
  std::string Code() const;

  // Paints `cell` with `paint` as a tap does: a cell that already holds the paint's kind is
  // cleared to sea. Starts a stroke that `Drag` carries on. False when nothing changed.
  bool Press(int32_t cell, EditorPaint paint);
  // Puts the stroke's outcome (the paint, or sea when the press cleared) on `cell`, as part of the
  // same edit; nothing without a stroke. False when nothing changed.
  bool Drag(int32_t cell);
  // Ends the stroke: the next press is an edit of its own.
  void Release();

  // Sets the stock of `palette` (0 to 3) to `count` clamped to 0 to kMaxEditorStock and to the
  // free cells. False when nothing changed.
  bool SetStock(size_t palette, int32_t count);
  // Sets requirement `row` (0 to 4) to `amount` clamped to 0 to 999. False when nothing changed.
  bool SetRequirement(size_t row, int32_t amount);
  // Sets all five requirements, each clamped to 0 to 999, as one edit. False when nothing changed.
  bool SetRequirements(const std::array<int32_t, rules::kTotalCount>& amounts);
  // "Set to the best totals": the requirements become the totals `bestPlay` (the solver's best
  // play on the drawing) reaches. False when nothing changed or the moves do not play here.
  bool SetBestTotals(std::span<const rules::Move> bestPlay);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < drawings_.size(); }
  // Goes back to the drawing before the last edit; false when there is none.
  bool Undo();
  // Makes the last undone edit again; false when there is none.
  bool Redo();

 private:
  // Makes `next` the drawing as a new edit (or, in a stroke after its first change, as part of
  // the stroke's edit); false when it is the drawing already.
  bool Commit(const rules::BoardState& next);
  // The drawing with `paint` put on `cell`; the city moves, as a level has one.
  rules::BoardState Put(int32_t cell, EditorPaint paint) const;

  std::vector<rules::BoardState> drawings_;
  size_t current_ = 0;
  std::optional<EditorPaint> stroke_;
  // True once the stroke has made its edit, which later cells of the stroke join.
  bool strokeEdited_ = false;
};

// The drawing `state` as a level value: each cell's code, then each palette's stock as stock
// codes on free sea cells (the designed ones first); stock past the free cells is left out.
rules::Level LevelOfDrawing(const rules::BoardState& state);

// The totals `drawing` reaches after `bestPlay`, the solver's best play on it; nothing when the
// moves cannot be played there (a play found for another drawing).
std::optional<std::array<int32_t, rules::kTotalCount>> BestTotals(
    const rules::BoardState& drawing, std::span<const rules::Move> bestPlay);

}  // namespace tl
