// Every text the game shows is measured in the game's own offscreen pictures: its letters'
// pixels against what is drawn behind them, by the contrast ratio of their relative luminances.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/move_script.h"
#include "app/play_session.h"
#include "engine/camera.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text3d.h"
#include "render/colour_vision.h"
#include "session/game_menus.h"
#include "session/hint_guide.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "tests/app/picture_difference.h"
#include "tests/platform/render_fixture.h"

namespace tl::testing {
namespace {

constexpr glm::ivec2 kPortrait{540, 960};
constexpr glm::ivec2 kLandscape{1280, 720};
constexpr float kStep = 1.0f / 60.0f;
// Letters this many CSS pixels high and more are large text, read at 3 : 1; the rest need
// 4.5 : 1. The screen's shorter side is taken as a phone's 390 CSS pixels.
constexpr float kLargeTextPixels = 24.0f;
constexpr float kPhoneWidth = 390.0f;

// One text on the screen, with its box on the picture and a way to leave its letters out.
struct ShownText {
  std::string name;
  std::string text;
  PixelRect box;
  float letterPixels = 0.0f;
  glm::vec4* colour = nullptr;
  glm::vec4 kept{0.0f};
};

std::string PathOf(const Object& object) {
  std::string path = object.name();
  for (const Object* up = object.parent(); up && up->parent(); up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

// The place a line of `letters` pixels high and `length` characters long may take in `rect`,
// set as `alignment` says: a line is not cut at its box, so it may run past it.
PixelRect LineBox(PixelRect rect, float letters, size_t length, TextAlign alignment) {
  const float across = 0.8f * letters * static_cast<float>(length);
  const float high = 1.6f * letters;
  if (rect.h < high) {
    rect.y += 0.5f * rect.h - 0.5f * high;
    rect.h = high;
  }
  if (rect.w < across) {
    if (alignment == TextAlign::Centre) rect.x += 0.5f * rect.w - 0.5f * across;
    if (alignment == TextAlign::Right) rect.x += rect.w - across;
    rect.w = across;
  }
  return rect;
}

// The shown interface texts below `scope` and, when asked, the world's texts.
std::vector<ShownText> TextsOf(Scene& scene, const Object& scope, bool world) {
  const glm::vec2 screen = scene.screenSize();
  std::vector<ShownText> texts;
  for (UiText* text : scope.GetInChildren<UiText>()) {
    const UiRect* rect = text->object().Get<UiRect>();
    if (text->text.empty() || !rect) continue;
    const float letters = text->fontSize * rect->Scale(screen);
    texts.push_back({PathOf(text->object()), text->text,
                     LineBox(rect->ScreenRect(screen), letters, text->text.size(), text->alignment),
                     letters, &text->colour, text->colour});
  }
  const Camera* camera = scene.mainCamera();
  if (!world || !camera) return texts;
  for (Text3D* text : scene.root().GetInChildren<Text3D>()) {
    if (text->text.empty()) continue;
    const glm::mat4 place = text->object().WorldMatrix();
    const glm::vec2 at = camera->WorldToScreenPoint(glm::vec3(place[3]), screen);
    const float letters = text->size * glm::length(glm::vec3(place[1])) * screen.y /
                          (2.0f * camera->HalfHeight(screen));
    texts.push_back(
        {PathOf(text->object()), text->text,
         LineBox({at.x, at.y, 0.0f, 0.0f}, letters, text->text.size(), TextAlign::Centre), letters,
         &text->colour, text->colour});
  }
  return texts;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The contrast of a text's letters against what is behind them: among the pixels its drawing
// changes most (the letters' solid middles), the ratio that nine in ten of them reach, each
// against the same pixel drawn without the text. 1 when the text changes no pixel.
float LetterContrast(const Image& with, const Image& without, const PixelRect& box) {
  std::vector<float> ratios;
  for (glm::ivec2 at : MostChanged(with, without, box))
    ratios.push_back(ContrastRatio(SrgbAt(with, at), SrgbAt(without, at)));
  if (ratios.empty()) return 1.0f;
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 10];
}

class TextContrastTest : public RenderTest {
 protected:
  // Draws the screen without its texts and then with them, a few at a time so that no two
  // drawn together share pixels, and returns each text's failure to reach its ratio.
  // Measures the texts below `scope` (the whole screen when null), and the world's texts when
  // `world` is set.
  std::string Failures(Scene& scene, glm::ivec2 size, const Object* scope = nullptr,
                       bool world = true) {
    scene.SetScreenSize(size);
    scene.Frame(kStep);
    std::vector<ShownText> texts = TextsOf(scene, scope ? *scope : scene.root(), world);
    EXPECT_FALSE(texts.empty());
    for (ShownText& text : texts) text.colour->a = 0.0f;
    const Image without = offscreen().RenderToImage(scene, size);
    std::vector<std::vector<size_t>> groups;
    for (size_t k = 0; k < texts.size(); ++k) {
      auto fits = [&](const std::vector<size_t>& group) {
        return std::none_of(group.begin(), group.end(),
                            [&](size_t other) { return Overlap(texts[k].box, texts[other].box); });
      };
      auto group = std::find_if(groups.begin(), groups.end(), fits);
      if (group == groups.end())
        groups.push_back({k});
      else
        group->push_back(k);
    }
    std::ostringstream failures;
    const float phonePixels = kPhoneWidth / static_cast<float>(std::min(size.x, size.y));
    for (const std::vector<size_t>& group : groups) {
      for (size_t k : group) *texts[k].colour = texts[k].kept;
      const Image with = offscreen().RenderToImage(scene, size);
      for (size_t k : group) {
        const ShownText& text = texts[k];
        const float least = text.letterPixels * phonePixels >= kLargeTextPixels ? 3.0f : 4.5f;
        const float ratio = LetterContrast(with, without, text.box);
        measured_.push_back(text.name + " " + std::to_string(ratio));
        if (ratio < least)
          failures << text.name << " \"" << text.text << "\": " << ratio << " : 1, needs " << least
                   << "\n";
        text.colour->a = 0.0f;
      }
    }
    for (ShownText& text : texts) *text.colour = text.kept;
    return failures.str();
  }

  void TearDown() override {
    if (HasFailure())
      for (const std::string& line : measured_) std::cout << line << "\n";
  }

  std::vector<std::string> measured_;
};

void RunFor(Scene& scene, float seconds) {
  for (float t = 0.0f; t < seconds; t += kStep) scene.Frame(kStep);
}

// Levels 1 to `won` won, the next one reached.
void WinLevels(Scene& scene, int won) {
  for (int level = 0; level < won; ++level) AddWonLevel(scene.preferences(), level);
  RaiseFurthestLevel(scene.preferences(), won);
}

// The level label, the goals, the palettes' names and counts and the hint's line, on both
// shapes of screen.
TEST_F(TextContrastTest, TheLevelScreenAndItsHint) {
  for (const glm::ivec2 size : {kPortrait, kLandscape}) {
    PlaySession session(25);
    session.scene().SetScreenSize(size);
    RunFor(session.scene(), 4.0f);
    session.scene().FindSingle<HintGuide>()->ShowHint();
    RunFor(session.scene(), 0.5f);
    ASSERT_TRUE(session.scene().Find("Canvas/HintStatus")->Shown());
    EXPECT_EQ(Failures(session.scene(), size), "") << size.x << "x" << size.y;
  }
}

TEST_F(TextContrastTest, TheTutorialCard) {
  PlaySession session(0);
  RunFor(session.scene(), 4.0f);
  EXPECT_EQ(Failures(session.scene(), kPortrait), "");
}

TEST_F(TextContrastTest, TheLevelCompletePanel) {
  PlaySession session(0);
  session.Play(ParseMoves("path>37"));
  session.FinishLevelEnd();
  const Object* panel = session.scene().Find("Canvas/LevelComplete");
  ASSERT_TRUE(panel && panel->Shown());
  EXPECT_EQ(Failures(session.scene(), kPortrait, panel, false), "");
}

// Each menu screen on both shapes of screen, dimmed controls included: nothing to undo or redo,
// levels not reached yet, endless play not open, volumes at their ends.
TEST_F(TextContrastTest, TheMenus) {
  PlaySession session(3);
  Scene& scene = session.scene();
  RunFor(scene, 4.0f);
  WinLevels(scene, 3);
  session.settings().SetMusicVolume(100);
  session.settings().SetEffectsVolume(0);
  GameMenus& menus = *scene.FindSingle<GameMenus>();
  const std::vector<std::pair<std::string, std::function<void()>>> screens = {
      {"pause", [&] { menus.OpenPause(); }},       {"levels", [&] { menus.OpenLevelSelect(); }},
      {"settings", [&] { menus.OpenSettings(); }}, {"share", [&] { menus.OpenShare(); }},
      {"code", [&] { menus.OpenEnterCode(); }},    {"daily", [&] { menus.OpenDaily(); }},
  };
  for (const glm::ivec2 size : {kPortrait, kLandscape}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    for (const auto& [name, open] : screens) {
      open();
      const Object* screen = menus.screens[static_cast<size_t>(menus.Open())].get();
      EXPECT_EQ(Failures(scene, size, screen, false), "") << name;
    }
    // The line that says why a dimmed control does nothing.
    menus.OpenLevelSelect();
    menus.OpenEndless();
    const Object* notice = scene.Find("Canvas/Notice");
    ASSERT_TRUE(notice && notice->Shown());
    EXPECT_EQ(Failures(scene, size, notice, false), "") << "notice";
  }
}

TEST_F(TextContrastTest, TheEndlessChoice) {
  PlaySession session(12);
  Scene& scene = session.scene();
  RunFor(scene, 4.0f);
  WinLevels(scene, 12);
  GameMenus& menus = *scene.FindSingle<GameMenus>();
  menus.OpenEndless();
  ASSERT_EQ(menus.Open(), MenuScreen::Endless);
  EXPECT_EQ(Failures(scene, kPortrait,
                     menus.screens[static_cast<size_t>(MenuScreen::Endless)].get(), false),
            "");
}

}  // namespace
}  // namespace tl::testing
