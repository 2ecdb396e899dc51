#include "session/level_editor.h"

#include <algorithm>
#include <utility>

#include "rules/level_code.h"
#include "session/code_start.h"

namespace tl {
namespace {

// The cell code of the island on `cell`: its letter, "L" when it is fixed and its type is not
// fixed by itself.
std::string CodeOfCell(const rules::SolverCell& cell) {
  if (cell.type == rules::IslandType::None) return "0";
  std::string code(1, rules::TypeLetter(cell.type));
  const bool fixedByType =
      rules::InfoOf(cell.type).alwaysLocked || cell.type == rules::IslandType::City;
  if (cell.locked && !fixedByType) code += 'L';
  return code;
}

// The stock code of palette `palette` ("PS").
std::string StockCode(size_t palette) {
  return std::string(1, rules::TypeLetter(rules::kPaletteTypes[palette])) + "S";
}

// The drawing `level` stands for, as the rules see it.
rules::BoardState DrawingOf(const rules::Level& level) {
  return rules::SolverLevelOf(level);
}

}  // namespace

const EditorPaintInfo& PaintInfo(EditorPaint paint) {
  return kEditorPaints[static_cast<size_t>(paint)];
}

rules::Level EmptySeaLevel() {
  rules::Level level;
  level.cells.fill("0");
  level.title = "Drawn level";
  return level;
}

std::optional<rules::Level> DrawingFromCode(std::string_view text, std::string& why) {
  rules::LevelCodeReading reading = rules::ReadLevelCode(CodeIn(std::string(text)));
  if (reading.level) return std::move(reading.level);
  // A drawing may be unfinished: a code whose level cannot be played yet is drawn on all the same.
  if (reading.unplayable) return std::move(reading.unplayable);
  why = reading.reason;
  return std::nullopt;
}

rules::Level LevelOfDrawing(const rules::BoardState& state) {
  rules::Level level;
  level.title = "Drawn level";
  level.requirements = state.requirements;
  for (size_t i = 0; i < level.cells.size(); ++i)
    level.cells[i] = i < state.cells.size() ? CodeOfCell(state.cells[i]) : "0";
  std::array<int32_t, rules::kPaletteCount> left = state.stock;
  const auto place = [&](size_t palette, size_t cell) {
    if (left[palette] <= 0 || cell >= level.cells.size() || level.cells[cell] != "0") return;
    level.cells[cell] = StockCode(palette);
    --left[palette];
  };
  for (const auto& [palette, cell] : state.designedStock)
    if (palette < rules::kPaletteCount && cell >= 0) place(palette, static_cast<size_t>(cell));
  for (size_t palette = 0; palette < rules::kPaletteCount; ++palette)
    for (size_t cell = 0; cell < level.cells.size() && left[palette] > 0; ++cell)
      place(palette, cell);
  return level;
}

std::optional<std::array<int32_t, rules::kTotalCount>> BestTotals(
    const rules::BoardState& drawing, std::span<const rules::Move> bestPlay) {
  const std::optional<rules::SolverLevel> after = rules::ApplyMoves(drawing, bestPlay);
  if (!after) return std::nullopt;
  return rules::TotalsOf(*after);
}

LevelEditor::LevelEditor(const rules::Level& start) {
  rules::Level level = start;
  for (int32_t& amount : level.requirements) amount = std::clamp(amount, 0, rules::kMaxRequirement);
  drawings_.push_back(DrawingOf(level));
  rules::BoardState& first = drawings_.front();
  for (int32_t& count : first.stock) count = std::min(count, kMaxEditorStock);
  first = DrawingOf(LevelOfDrawing(first));
}

rules::Level LevelEditor::LevelOf() const {
  return LevelOfDrawing(Drawing());
}

std::string LevelEditor::Code() const {
  return rules::LevelCode(LevelOf());
}

rules::BoardState LevelEditor::Put(int32_t cell, EditorPaint paint) const {
  rules::BoardState next = Drawing();
  if (cell < 0 || static_cast<size_t>(cell) >= next.cells.size()) return next;
  const EditorPaintInfo& info = PaintInfo(paint);
  if (info.type == rules::IslandType::City)
    for (rules::SolverCell& other : next.cells)
      if (other.type == rules::IslandType::City) other = {};
  next.cells[cell] = {info.type, info.type != rules::IslandType::None};
  return next;
}

bool LevelEditor::Press(int32_t cell, EditorPaint paint) {
  Release();
  const rules::BoardState& drawing = Drawing();
  if (cell < 0 || static_cast<size_t>(cell) >= drawing.cells.size()) return false;
  const bool holds = drawing.cells[cell].type == PaintInfo(paint).type;
  stroke_ = holds ? EditorPaint::Sea : paint;
  return Commit(Put(cell, *stroke_));
}

bool LevelEditor::Drag(int32_t cell) {
  if (!stroke_) return false;
  return Commit(Put(cell, *stroke_));
}

void LevelEditor::Release() {
  stroke_.reset();
  strokeEdited_ = false;
}

bool LevelEditor::SetStock(size_t palette, int32_t count) {
  if (palette >= rules::kPaletteCount) return false;
  Release();
  rules::BoardState next = Drawing();
  next.stock[palette] = std::clamp(count, 0, kMaxEditorStock);
  return Commit(next);
}

bool LevelEditor::SetRequirement(size_t row, int32_t amount) {
  if (row >= rules::kTotalCount) return false;
  std::array<int32_t, rules::kTotalCount> amounts = Drawing().requirements;
  amounts[row] = amount;
  return SetRequirements(amounts);
}

bool LevelEditor::SetRequirements(const std::array<int32_t, rules::kTotalCount>& amounts) {
  Release();
  rules::BoardState next = Drawing();
  for (size_t row = 0; row < amounts.size(); ++row)
    next.requirements[row] = std::clamp(amounts[row], 0, rules::kMaxRequirement);
  return Commit(next);
}

bool LevelEditor::SetBestTotals(std::span<const rules::Move> bestPlay) {
  const auto totals = BestTotals(Drawing(), bestPlay);
  return totals && SetRequirements(*totals);
}

bool LevelEditor::Commit(const rules::BoardState& next) {
  // Stock islands stand on free cells, so the drawing is read back from the level it makes.
  rules::BoardState drawing = DrawingOf(LevelOfDrawing(next));
  const rules::BoardState& now = Drawing();
  if (drawing.cells == now.cells && drawing.stock == now.stock &&
      drawing.requirements == now.requirements)
    return false;
  if (stroke_ && strokeEdited_) {
    drawings_[current_] = std::move(drawing);
    return true;
  }
  drawings_.resize(current_ + 1);
  drawings_.push_back(std::move(drawing));
  ++current_;
  if (stroke_) strokeEdited_ = true;
  return true;
}

bool LevelEditor::Undo() {
  Release();
  if (!CanUndo()) return false;
  --current_;
  return true;
}

bool LevelEditor::Redo() {
  Release();
  if (!CanRedo()) return false;
  ++current_;
  return true;
}

}  // namespace tl
