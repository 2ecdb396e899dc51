#include "session/main_activity.h"
#include "engine/languages.h"
#include "engine/translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "board/hex_grid.h"
#include "board/hex_tile.h"
#include "engine/analytics.h"
#include "engine/float_text.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "islands/island.h"
#include "presentation/fireworks_generator.h"
#include "presentation/haptics.h"
#include "presentation/sound_manager.h"
#include "session/game_menus.h"
#include "session/level_hand_off.h"
#include "session/level_table.h"
#include "session/palette.h"
#include "session/pan_zoom.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"
#include "transport/cart_sending.h"

namespace tl {
namespace {

// Seconds between two rounds of carts.
constexpr float kCartPeriod = 5.0f;
// The least delay before the level's tutorial opens.
constexpr float kTutorialDelay = 2.0f;
// Waits of the level end between its three steps.
constexpr float kFireworksDelay = 1.0f;
constexpr float kPanelDelay = 2.0f;

// Rounds to the nearest whole number, halves to the even neighbour.
float RoundHalfEven(float value) {
  if (std::fabs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value / 2.0f);
  return std::round(value);
}

// The interface text of the child `name` of a requirements row, or null.
UiText* RowText(const Object& row, std::string_view name) {
  const Object* child = row.Child(name);
  return child ? child->Get<UiText>() : nullptr;
}

}  // namespace

std::string LevelTimeText(float minutes, float seconds) {
  std::string minutesText = ShortestFloatText(minutes);
  if (minutes < 10.0f) minutesText = "0" + minutesText;
  const std::string secondsText = seconds < 10.0f ? "0" + ShortestFloatText(RoundHalfEven(seconds))
                                                  : ShortestFloatText(seconds);
  return minutesText + ":" + secondsText;
}

void SplitLevelTime(float timer, float& minutes, float& seconds) {
  // Rounded first, so 59.6 seconds read "01:00" and never "00:60".
  const float whole = RoundHalfEven(timer);
  minutes = std::floor(whole / 60.0f);
  seconds = std::fmod(whole, 60.0f);
}

std::string LevelLabel(int32_t levelNb) {
  return Format(Tr("Level %1$d of %2$d"), {FormatNumber(levelNb + 1), FormatNumber(kLevelCount)});
}

void MainActivity::OnStart() {
  canClick = true;
  islandNb = 0;
  InvokeRepeating([this] { GenerateCarts(); }, 0.0f, kCartPeriod);

  hexGrid = scene().FindSingle<HexGrid>();
  tutorialManager = scene().FindSingle<TutorialManager>();
  HexGrid& grid = *hexGrid;
  Object& board = grid.object();

  if (Object* tileTemplate = grid.tileObject.get()) scene().Remove(*tileTemplate);
  grid.islands = {};
  std::vector<Ref<HexTile>> tiles;
  for (HexTile* tile : board.GetInChildren<HexTile>(true)) tiles.emplace_back(tile);
  grid.hexTiles = std::move(tiles);

  std::vector<Ref<Palette>> found;
  for (Palette* palette : scene().root().GetInChildren<Palette>(true)) found.emplace_back(palette);
  palettes = std::move(found);

  settingsStore_ = scene().FindSingle<SettingsStore>();
  // The level comes in memory from whoever started it; the saved progress only resumes its moves.
  PlayedLevel handed = HandedLevel(scene());
  levelNb = handed.levelNb;
  // The analytics events carry a stored level's number; other levels send none.
  if (!handed.other) scene().analytics().Send(GameStartedEvent(levelNb));
  if (levelText) levelText->text = handed.other ? handed.other->title : LevelLabel(levelNb);

  tutorialManager->LoadAllLevels();

  // The day a daily puzzle is won on is the menus' day, so the game keeps one clock.
  session_.UseClock([this] {
    const GameMenus* menus = scene().FindSingle<GameMenus>();
    return menus ? menus->Today() : TodayUtc();
  });
  const rules::BoardState& start =
      session_.Begin(std::move(handed), scene().preferences(), scene().log());
  StartRoutine(LevelStartRoutine());
  BuildBoard(start);
  // A level resumed shows the moves in progress as they were made, each island where it goes.
  for (const rules::Move& move : session_.history().done()) ShowMove(View(), move, true);

  if (islandObject) islandObject->Hide();
  EvaluateBoard();
  board.Hide();
}

void MainActivity::BuildBoard(const rules::BoardState& state) {
  Object& board = hexGrid->object();
  // Locked islands never move: the padlock shows where the level's own code locks its cell (the
  // rocks are fixed without one).
  const LevelData level = session_.level().Data();
  for (size_t i = 0; i < state.cells.size() && i < board.ChildCount(); ++i)
    if (const rules::IslandType type = state.cells[i].type; type != rules::IslandType::None)
      PlaceIsland(type, board.ChildAt(i), i < level.cells.size() && IsLockedCode(level.cells[i]));

  if (Object* panel = requirementsPanel.get()) {
    const size_t rows = std::min<size_t>(rules::kTotalCount, panel->ChildCount());
    for (size_t k = 0; k < rows; ++k) {
      Object& row = panel->ChildAt(k);
      if (UiText* collected = RowText(row, "Collected")) collected->text = "0";
      if (UiText* required = RowText(row, "Required"))
        required->text = std::to_string(state.requirements[k]);
      if (state.requirements[k] == 0) row.Hide();
    }
  }

  // A palette stands for every palette type the level names; the others' slots go.
  for (const Ref<Palette>& entry : palettes) {
    Palette* palette = entry.get();
    const std::optional<size_t> slot = palette ? rules::PaletteOf(palette->type) : std::nullopt;
    if (!slot) continue;
    if (state.hasPalette[*slot]) {
      palette->remaining += state.stock[*slot];
      palette->Instantiate();
    } else if (Object* place = palette->object().parent()) {
      scene().Remove(*place);
    }
  }
}

BoardView MainActivity::View() {
  BoardView view{scene(), *hexGrid, *islandObject, islandNb};
  for (const Ref<Palette>& entry : palettes)
    if (Palette* palette = entry.get())
      if (const std::optional<size_t> slot = rules::PaletteOf(palette->type))
        view.palettes[*slot] = palette;
  return view;
}

void MainActivity::EvaluateBoard() {
  // A board without islands still gets its requirements checked, as the pass would end with.
  const HexGrid* grid = hexGrid.get();
  if (grid && !grid->islands.empty() && grid->islands.front()) {
    grid->islands.front()->CheckAllNeighbours();
  } else {
    CheckRequirements({});
  }
}

void MainActivity::PlaceIsland(rules::IslandType type, Object& hexTileTransform, bool locked) {
  PutOutIsland(View(), type, *hexTileTransform.Get<HexTile>(), locked).placed = true;
}

void MainActivity::OnFrame(float dt) {
  timer += dt;
  SplitLevelTime(timer, minutes, seconds);
  // With the grid setting on, the board's cell outlines stay shown between drags too.
  const SettingsStore* settings = settingsStore_.get();
  if (settings && settings->ShowGrid() && hexGrid) hexGrid->object().Show();
}

bool MainActivity::OpeningOver() const {
  if (const PanZoom* zoom = scene().FindSingle<PanZoom>(); zoom && !zoom->ZoomEnded()) return false;
  return !hexGrid ||
         std::none_of(hexGrid->islands.begin(), hexGrid->islands.end(),
                      [](const Ref<Island>& island) { return island && island->isDragging; });
}

void MainActivity::ResetScene() {
  scene().Reload();
}

void MainActivity::CheckRequirements(const std::array<int32_t, rules::kTotalCount>& totals) {
  // Village, crops, lodge, fisher, mine: the order of the panel rows and the requirements.
  if (Object* panel = requirementsPanel.get()) {
    const size_t rows = std::min<size_t>(rules::kTotalCount, panel->ChildCount());
    for (size_t k = 0; k < rows; ++k)
      if (UiText* collected = RowText(panel->ChildAt(k), "Collected"))
        collected->text = std::to_string(totals[k]);
  }

  std::copy(totals.begin(), totals.end(), totals_.begin());
  const bool met = rules::MeetsRequirements(totals, session_.State().requirements);
  // The level ends once per game screen: a later pass that still finds the requirements met must
  // not report, store or celebrate the level again.
  if (!met || levelEnding_) return;
  levelEnding_ = true;
  session_.Won();
  StartRoutine(LevelEndRoutine());
}

void MainActivity::GenerateCarts() {
  // Carts leave only while the level is played.
  if (!canClick || !hexGrid) return;
  const std::vector<Ref<Island>> islands = hexGrid->islands;
  for (const Ref<Island>& island : islands)
    if (island && island->isProducing) GenerateCart(*island);
}

Routine MainActivity::LevelEndRoutine() {
  canClick = false;
  if (!OtherPlayed()) scene().analytics().Send(GameFinishedEvent(true, 0, levelNb));
  scene().log().Write("Level Complete: " + std::to_string(levelNb));
  Ref<FireWorksGenerator> fireworks = scene().FindSingle<FireWorksGenerator>();
  const std::string levelTime = LevelTimeText(minutes, seconds);
  if (SoundManager* sound = scene().FindSingle<SoundManager>()) {
    sound->LastPlace();
    sound->Fuse();
  }
  if (timerText) timerText->text = levelTime;
  const std::vector<Ref<Island>> islands = hexGrid->islands;
  for (const Ref<Island>& island : islands) {
    if (!island) continue;
    for (const Ref<Object>& cart : island->cartObjects)
      if (cart) scene().Remove(*cart);
    if (island->isProducing) GenerateWinCart(*island);
  }
  co_await Wait{kFireworksDelay};

  if (FireWorksGenerator* generator = fireworks.get()) {
    generator->enabled = true;
    for (const Ref<Island>& island : hexGrid->islands)
      if (island && island->type == rules::IslandType::City)
        generator->CityFirework(island->object().WorldPosition());
  }
  if (SoundManager* sound = scene().FindSingle<SoundManager>()) sound->LevelWin();
  Buzz(scene(), kWinBuzzMilliseconds);
  co_await Wait{kPanelDelay};

  session_.SaveWin();
  HandOverLevel(scene(), LevelAfterWin(session_.level()));
  // The level-complete panel stands alone: a tutorial that opened after a quick win closes.
  if (tutorialManager) tutorialManager->CloseTutorial();
  // After the last level the finished panel takes the level-complete panel's place, and after
  // a daily puzzle its own win panel.
  GameMenus* menus = scene().FindSingle<GameMenus>();
  if (menus && levelNb == kLevelCount - 1 && !OtherPlayed())
    menus->ShowFinished();
  else if (menus && session_.DailyDay())
    menus->ShowDailyWon();
  else if (levelCompletePanel)
    levelCompletePanel->Show();
  scene().log().Write("WIN");
}

Routine MainActivity::LevelStartRoutine() {
  co_await Wait{kTutorialDelay};
  // The card waits for the opening zoom to end, so the player sees the board arrive before it is
  // covered, and for the island in hand to be let go, so no drag is cut off.
  while (!OpeningOver()) co_await Wait{0.0f};
  // A tutorial the player already closed in this level stays closed when the level resumes, and
  // a level won before the card was due opens none. The tutorials belong to the stored levels.
  if (session_.TutorialClosed() || OtherPlayed() || levelEnding_) co_return;
  if (TutorialManager* holder = scene().FindSingle<TutorialManager>())
    holder->CheckTutorial(levelNb);
}

}  // namespace tl
