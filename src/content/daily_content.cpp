#include <string>

#include "content/interface_layout.h"
#include "content/menu_parts.h"
#include "content/menu_screens.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "session/game_menus.h"

namespace tl {
namespace {

constexpr float kCardWidth = 960.0f;
constexpr float kLineHeight = 80.0f;
constexpr float kLineFont = 46.0f;
constexpr glm::vec2 kButton{400.0f, 150.0f};
constexpr glm::vec2 kButtonGap{40.0f, 30.0f};
constexpr glm::vec2 kWideButton{840.0f, 150.0f};
constexpr float kSmallButtonFont = 50.0f;
const glm::vec4 kQuietColour{0.8f, 0.88f, 0.93f, 1.0f};
const glm::vec4 kBarColour{0.98f, 0.76f, 0.28f, 1.0f};
const glm::vec4 kDayColour{0.12f, 0.27f, 0.38f, 1.0f};

// A line of text across a card, `top` pixels down; each is written to fit its one line.
UiText& AddCardLine(Scene& scene, Object& card, const char* name, float top,
                    float fontSize = kLineFont) {
  Object& line = scene.Create(name, &card);
  PlaceInCard(
      line,
      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, top}, {kCardWidth - 100.0f, kLineHeight}, fontSize});
  UiText& text = AddMenuText(line, "", fontSize);
  text.wrap = true;
  text.bold = false;
  return text;
}

// A button of `size` at `place` with a label a little smaller than the menus' own.
Object& AddSmallButton(Scene& scene, Object& card, const char* name, const char* label,
                       UiPlacement place, std::function<void()> onClick) {
  place.fontSize = kSmallButtonFont;
  return AddMenuButton(scene, card, name, label, place, std::move(onClick));
}

// The day's puzzle: its date, how it went today, the streak, the countdown to the next, and the
// ways to play it, see the statistics or choose a past day.
void BuildDailyScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard screen =
      BuildMenuCard(scene, canvas, "Daily", "Daily puzzle", {kCardWidth, 950.0f});
  UiText& date = AddCardLine(scene, screen.card, "Date", 160.0f);
  date.bold = true;
  menus.kinds.dailyDate = &date;
  menus.kinds.dailyResult = &AddCardLine(scene, screen.card, "Result", 250.0f);
  UiText& streak = AddCardLine(scene, screen.card, "Streak", 340.0f);
  streak.colour = kQuietColour;
  menus.kinds.dailyStreak = &streak;
  UiText& countdown = AddCardLine(scene, screen.card, "Countdown", 430.0f);
  countdown.colour = kQuietColour;
  menus.daily.countdown = &countdown;
  AddSmallButton(scene, screen.card, "Play", "Play", GridCell(0, 2, kButton, kButtonGap, 560.0f),
                 MenuCall(menus, &GameMenus::PlayDaily));
  AddSmallButton(scene, screen.card, "Statistics", "Statistics",
                 GridCell(1, 2, kButton, kButtonGap, 560.0f),
                 MenuCall(menus, &GameMenus::OpenDailyStats));
  AddSmallButton(scene, screen.card, "Archive", "Archive",
                 GridCell(2, 2, kButton, kButtonGap, 560.0f),
                 MenuCall(menus, &GameMenus::OpenDailyArchive));
  AddSmallButton(scene, screen.card, "Back", "Back", GridCell(3, 2, kButton, kButtonGap, 560.0f),
                 MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::Daily)] = &screen.screen;
}

// The daily puzzle's own win panel, in place of the level-complete panel.
void BuildDailyWonPanel(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard panel =
      BuildMenuCard(scene, canvas, "DailyWon", "Daily puzzle won", {kCardWidth, 1000.0f});
  UiText& date = AddCardLine(scene, panel.card, "Date", 160.0f);
  date.bold = true;
  menus.daily.wonDate = &date;
  menus.daily.wonMoves = &AddCardLine(scene, panel.card, "Moves", 250.0f);
  UiText& streak = AddCardLine(scene, panel.card, "Streak", 340.0f);
  streak.colour = kQuietColour;
  menus.daily.wonStreak = &streak;
  UiText& countdown = AddCardLine(scene, panel.card, "Countdown", 430.0f);
  countdown.colour = kQuietColour;
  menus.daily.wonCountdown = &countdown;
  UiText& status = AddCardLine(scene, panel.card, "Status", 520.0f, 40.0f);
  status.colour = kQuietColour;
  menus.daily.shareStatus = &status;
  AddSmallButton(scene, panel.card, "Share", "Share result",
                 GridCell(0, 2, kButton, kButtonGap, 620.0f),
                 MenuCall(menus, &GameMenus::ShareDailyResult));
  AddSmallButton(scene, panel.card, "Statistics", "Statistics",
                 GridCell(1, 2, kButton, kButtonGap, 620.0f),
                 MenuCall(menus, &GameMenus::OpenDailyStats));
  AddSmallButton(scene, panel.card, "Levels", "Back to the levels",
                 {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 800.0f}, kWideButton},
                 MenuCall(menus, &GameMenus::Next));
  menus.screens[static_cast<size_t>(MenuScreen::DailyWon)] = &panel.screen;
}

// One bar of the chart: its label, its blocks and its count, `top` pixels down.
StatsBar BuildBar(Scene& scene, Object& card, int index, float top) {
  constexpr float kBlock = 48.0f;
  constexpr float kBlockStep = 54.0f;
  constexpr float kBarLeft = 180.0f;
  Object& row = scene.Create("Bar" + std::to_string(index), &card);
  PlaceInCard(row, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, top}, {kCardWidth, 64.0f}});
  static constexpr const char* kLabels[] = {"0", "1-2", "3-5", "6+"};
  Object& label = scene.Create("Label", &row);
  PlaceInCard(label, {{0.0f, 0.5f}, {0.0f, 0.5f}, {50.0f, 0.0f}, {120.0f, 64.0f}, kLineFont});
  AddMenuText(label, kLabels[index], kLineFont).alignment = TextAlign::Right;
  StatsBar bar;
  for (size_t b = 0; b < kBarBlocks; ++b) {
    Object& block = scene.Create("Block" + std::to_string(b), &row);
    PlaceInCard(block, {{0.0f, 0.5f},
                        {0.0f, 0.5f},
                        {kBarLeft + kBlockStep * static_cast<float>(b), 0.0f},
                        {kBlock, kBlock}});
    AddRoundedLook(block, kBarColour, 10.0f);
    block.Hide();
    bar.blocks[b] = &block;
  }
  Object& count = scene.Create("Count", &row);
  PlaceInCard(count, {{0.0f, 0.5f},
                      {0.0f, 0.5f},
                      {kBarLeft + kBlockStep * static_cast<float>(kBarBlocks) + 10.0f, 0.0f},
                      {120.0f, 64.0f},
                      kLineFont});
  UiText& shown = AddMenuText(count, "0", kLineFont);
  shown.alignment = TextAlign::Left;
  bar.count = &shown;
  return bar;
}

void BuildStatsScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  const MenuCard screen =
      BuildMenuCard(scene, canvas, "DailyStats", "Statistics", {kCardWidth, 1080.0f});
  menus.daily.statsDays = &AddCardLine(scene, screen.card, "Days", 160.0f);
  menus.daily.statsStreaks = &AddCardLine(scene, screen.card, "Streaks", 250.0f);
  UiText& chart = AddCardLine(scene, screen.card, "Chart", 350.0f, 40.0f);
  chart.text = "Wins by moves over the fewest known";
  chart.colour = kQuietColour;
  for (int k = 0; k < 4; ++k)
    menus.daily.bars[static_cast<size_t>(k)] =
        BuildBar(scene, screen.card, k, 440.0f + 80.0f * static_cast<float>(k));
  menus.daily.statsHints = &AddCardLine(scene, screen.card, "Hints", 770.0f);
  AddSmallButton(scene, screen.card, "Back", "Back",
                 {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 880.0f}, kButton},
                 MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::DailyStats)] = &screen.screen;
}

// The archive: a month's calendar, Monday first, its won days ticked, moved a month at a time.
void BuildArchiveScreen(Scene& scene, Object& canvas, GameMenus& menus) {
  constexpr glm::vec2 kDay{112.0f, 84.0f};
  constexpr glm::vec2 kDayGap{8.0f, 6.0f};
  constexpr float kMonthTop = 160.0f;
  constexpr float kWeekTop = 280.0f;
  constexpr float kDaysTop = 350.0f;
  const MenuCard screen =
      BuildMenuCard(scene, canvas, "DailyArchive", "Archive", {kCardWidth, 1090.0f});
  menus.daily.month = &AddCardLine(scene, screen.card, "Month", kMonthTop + 15.0f, 52.0f);
  menus.daily.month->bold = true;
  menus.daily.earlierMonth =
      &AddSmallButton(scene, screen.card, "Earlier", "<",
                      {{0.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, kMonthTop}, {130.0f, 110.0f}},
                      MenuCall(menus, &GameMenus::ShowEarlierMonth));
  menus.daily.laterMonth =
      &AddSmallButton(scene, screen.card, "Later", ">",
                      {{1.0f, 0.0f}, {1.0f, 0.0f}, {-50.0f, kMonthTop}, {130.0f, 110.0f}},
                      MenuCall(menus, &GameMenus::ShowLaterMonth));
  static constexpr const char* kWeekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  for (int k = 0; k < 7; ++k) {
    Object& name = scene.Create(std::string("Weekday") + kWeekdays[k], &screen.card);
    PlaceInCard(name, GridCell(k, 7, {kDay.x, 60.0f}, kDayGap, kWeekTop));
    AddMenuText(name, kWeekdays[k], 36.0f).colour = kQuietColour;
  }
  for (size_t k = 0; k < kCalendarCells; ++k) {
    const int cell = static_cast<int>(k);
    Object& day = scene.Create("Day" + std::to_string(k), &screen.card);
    PlaceInCard(day, GridCell(cell, 7, kDay, kDayGap, kDaysTop));
    AddRoundedLook(day, kDayColour, 18.0f);
    day.Add<UiButton>().onClick = [target = Ref<GameMenus>(&menus), cell] {
      if (GameMenus* live = target.get()) live->PlayArchiveDay(cell);
    };
    Object& number = scene.Create("Number", &day);
    PlaceInCard(number, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 40.0f, true});
    Object& tick = scene.Create("Tick", &day);
    PlaceInCard(tick, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-4.0f, 4.0f}, {32.0f, 32.0f}});
    tick.Add<UiImage>().sprite = Sprite{"icon_tick"};
    tick.Hide();
    CalendarCell& shown = menus.daily.days[k];
    shown.button = &day;
    shown.number = &AddMenuText(number, "", 40.0f);
    shown.tick = &tick;
  }
  AddSmallButton(scene, screen.card, "Back", "Back",
                 {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 910.0f}, {kButton.x, 130.0f}},
                 MenuCall(menus, &GameMenus::Back));
  menus.screens[static_cast<size_t>(MenuScreen::DailyArchive)] = &screen.screen;
}

}  // namespace

void BuildDailyScreens(Scene& scene, Object& canvas, GameMenus& menus) {
  BuildDailyScreen(scene, canvas, menus);
  BuildDailyWonPanel(scene, canvas, menus);
  BuildStatsScreen(scene, canvas, menus);
  BuildArchiveScreen(scene, canvas, menus);
}

}  // namespace tl
