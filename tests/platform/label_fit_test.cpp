#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_start.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "render/font.h"
#include "render/text_layout.h"
#include "session/daily_record.h"
#include "session/daily_stats.h"
#include "session/game_menus.h"
#include "session/main_activity.h"

namespace tl {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Room left between the letters and the pill's rounded ends, in reference pixels.
constexpr float kEndRoom = 20.0f;

// How `text` is set in its own box, in `face` at its own letter height and wrapping.
TextExtent SetInItsBox(const FontFace& face, const UiText& text) {
  const UiRect& box = *text.object().Get<UiRect>();
  GlyphAtlas atlas(face, static_cast<int>(text.fontSize));
  TextLayout layout;
  TextStyle style;
  style.pixelSize = text.fontSize;
  style.wrap = text.wrap;
  std::vector<PlacedGlyph> glyphs;
  return layout.Layout(atlas, text.text, {0.0f, 0.0f, box.size.x, box.size.y}, style, glyphs);
}

// Builds the game screen on a screen of `size` pixels at the last level and runs its first frame.
void StartLastLevel(Scene& scene, glm::vec2 size) {
  scene.SetScreenSize(size);
  StartGame(scene, {.level = StoredLevel(kLevelCount - 1)});
  scene.Frame(1.0f / 60.0f);
}

// The widest level label, set in the label's own letter height, fits inside its pill on portrait
// phones and landscape windows alike.
TEST(LevelLabel, TheWidestLabelFitsItsPillOnEveryScreen) {
  const FontFace face(kBoldFont);
  for (glm::vec2 size : {glm::vec2(1080.0f, 1920.0f), glm::vec2(1080.0f, 2520.0f),
                         glm::vec2(1920.0f, 1080.0f), glm::vec2(1280.0f, 720.0f)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Scene scene;
    StartLastLevel(scene, size);
    const UiText& label = *scene.FindSingle<MainActivity>()->levelText;
    ASSERT_EQ(label.text, "Level 50 of 50");
    const UiRect& pill = *label.object().Get<UiRect>();

    GlyphAtlas atlas(face, static_cast<int>(label.fontSize));
    TextLayout layout;
    TextStyle style;
    style.pixelSize = label.fontSize;
    std::vector<PlacedGlyph> glyphs;
    const TextExtent extent =
        layout.Layout(atlas, label.text, {0.0f, 0.0f, 0.0f, 0.0f}, style, glyphs);
    EXPECT_LE(extent.size.x + 2.0f * kEndRoom, pill.size.x);
    EXPECT_LE(extent.size.y, pill.size.y);
  }
}

// Winning the last level brings up the finished panel in place of the level-complete panel, and
// its title keeps the lines it was written in (no word wrapped alone) inside its box.
TEST(FinishedPanel, ReplacesTheLevelCompletePanelAndItsTitleFits) {
  const FontFace face(kBoldFont);
  for (glm::vec2 size : {glm::vec2(1080.0f, 1920.0f), glm::vec2(1920.0f, 1080.0f)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Scene scene;
    StartLastLevel(scene, size);
    MainActivity& level = *scene.FindSingle<MainActivity>();
    // A pass whose totals meet the level's requirements.
    level.CheckRequirements(level.session().State().requirements);
    for (int frame = 0; frame < 300; ++frame) scene.Frame(1.0f / 60.0f);

    const Object* finished = scene.Find("Canvas/Finished");
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->Shown());
    EXPECT_FALSE(level.levelCompletePanel->Shown());

    const Object& title = *finished->Find("Card/Title");
    const UiText& text = *title.Get<UiText>();
    const UiRect& box = *title.Get<UiRect>();
    const TextExtent extent = SetInItsBox(face, text);
    const int written = 1 + static_cast<int>(std::count(text.text.begin(), text.text.end(), '\n'));
    EXPECT_EQ(extent.lines, written) << text.text;
    EXPECT_LE(extent.size.x, box.size.x);
    EXPECT_LE(extent.size.y, box.size.y);
  }
}

// The daily screens' lines, each with the longest text it can show, are set in one line inside
// their boxes: no line breaks to leave a lone word on a line of its own.
TEST(DailyScreens, EveryLineKeepsToOneLine) {
  const FontFace bold(kBoldFont);
  const FontFace regular(kRegularFont);
  for (glm::vec2 size : {glm::vec2(1080.0f, 1920.0f), glm::vec2(1920.0f, 1080.0f)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Scene scene;
    StartLastLevel(scene, size);
    const CalendarDay today = DayOf(2027, 12, 28).value();
    DailyRecord record;
    record.day = today;
    record.moves = 188;
    record.streak = 388;
    record.lastWon = CalendarDay{today.days - 1};
    record.bestStreak = 1000;
    WriteDailyRecord(scene.preferences(), record);
    GameMenus& menus = *scene.FindSingle<GameMenus>();
    // A minute past midnight: the longest countdown.
    menus.clock = [today] { return int64_t{today.days} * 86400 + 61; };
    menus.OpenDaily();
    scene.Frame(1.0f / 60.0f);
    std::vector<std::string> lines = {"Daily/Card/Date", "Daily/Card/Result", "Daily/Card/Streak",
                                      "Daily/Card/Countdown"};
    DailyStats stats;
    for (int k = 0; k < 1000; ++k) StatsWon(stats, CalendarDay{today.days - 2000 + k}, 40, 9, true);
    for (int k = 0; k < 999; ++k) StatsPlayed(stats, CalendarDay{today.days - 999 + k});
    stats.hints[today].count = 9999;
    WriteDailyStats(scene.preferences(), stats);
    menus.OpenDaily();
    menus.OpenDailyStats();
    scene.Frame(1.0f / 60.0f);
    for (const char* path : {"DailyStats/Card/Days", "DailyStats/Card/Streaks",
                             "DailyStats/Card/Chart", "DailyStats/Card/Hints"})
      lines.push_back(path);
    for (const std::string& path : lines) {
      SCOPED_TRACE(path);
      const Object* line = scene.Find("Canvas/" + path);
      ASSERT_NE(line, nullptr);
      const UiText& text = *line->Get<UiText>();
      ASSERT_FALSE(text.text.empty());
      const TextExtent extent = SetInItsBox(text.bold ? bold : regular, text);
      EXPECT_EQ(extent.lines, 1) << text.text;
      EXPECT_LE(extent.size.x, line->Get<UiRect>()->size.x) << text.text;
    }
    EXPECT_EQ(scene.Find("Canvas/Daily/Card/Countdown")->Get<UiText>()->text,
              "Next Daily in 23 h 59 min");
    // The result before the day is played, the one that used to end on a word alone.
    WriteDailyRecord(scene.preferences(), {});
    menus.OpenDaily();
    const UiText& result = *scene.Find("Canvas/Daily/Card/Result")->Get<UiText>();
    ASSERT_TRUE(result.wrap);
    EXPECT_EQ(SetInItsBox(regular, result).lines, 1) << result.text;
  }
}

}  // namespace
}  // namespace tl
