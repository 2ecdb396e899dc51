#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_start.h"
#include "engine/interface.h"
#include "engine/languages.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "render/font.h"
#include "render/png_file.h"
#include "render/text_layout.h"
#include "render_fixture.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "session/tutorial_manager.h"

namespace tl::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr glm::ivec2 kPhone{390, 844};
constexpr glm::ivec2 kLandscape{1280, 720};
// Room kept between a label and its button's edges, in screen pixels.
constexpr float kLabelRoom = 4.0f;

// Level 1 in `code` on a screen of `size`, run until its tutorial card is open.
void StartInLanguage(Scene& scene, const std::string& code, glm::ivec2 size) {
  scene.SetScreenSize(glm::vec2(size));
  GameStart start;
  start.level = StoredLevel(0);
  start.localeFolder = TIDELANDS_LOCALE_DIR;
  start.language = code;
  StartGame(scene, start);
  for (float t = 0.0f; t < 5.0f; t += kStep) scene.Frame(kStep);
}

// The share of the pixels of `rect` that differ clearly between two pictures of one size.
float ShareDiffering(const Image& a, const Image& b, const PixelRect& rect) {
  int differing = 0, total = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
      ++total;
      if (!Near(ColourAt(a, glm::vec2(x, y)), ColourAt(b, glm::vec2(x, y)), 0.2f)) ++differing;
    }
  return total ? static_cast<float>(differing) / static_cast<float>(total) : 0.0f;
}

std::string ArtefactPath(const std::string& name) {
  std::filesystem::create_directories(TIDELANDS_ARTEFACT_DIR);
  return std::string(TIDELANDS_ARTEFACT_DIR) + "/" + name + ".png";
}

class LanguageScreens : public RenderTest {};

// Level 1's tutorial and the pause menu drawn in every language (kept in the build folder as
// language-screenshots/CODE-tutorial.png and CODE-pause.png): each language's card and menu
// carry its own words, so they differ from English's where the words are, and nothing else.
TEST_F(LanguageScreens, TheTutorialAndThePauseMenuAreDrawnInEveryLanguage) {
  std::map<std::string, Image> tutorials, pauses;
  PixelRect tutorialText, pauseCard;
  for (const Language& language : Languages()) {
    const std::string code(language.code);
    SCOPED_TRACE(code);
    Scene scene;
    StartInLanguage(scene, code, kPhone);
    const TutorialManager& tutorial = *scene.FindSingle<TutorialManager>();
    ASSERT_TRUE(tutorial.panel && tutorial.panel->Shown());
    EXPECT_EQ(tutorial.tutorialText->text,
              Tr("Gather the required resources to your city. Place a path to connect the mill "
                 "to your city."));
    EXPECT_EQ(code == "en", tutorial.tutorialText->text.rfind("Gather", 0) == 0);
    tutorialText = tutorial.tutorialText->object().Get<UiRect>()->ScreenRect(glm::vec2(kPhone));
    tutorials[code] = offscreen().RenderToImage(scene, kPhone);
    std::string error;
    EXPECT_TRUE(WritePng(tutorials[code], ArtefactPath(code + "-tutorial"), &error)) << error;

    tutorial.panel->Hide();
    scene.FindSingle<GameMenus>()->OpenPause();
    for (int frame = 0; frame < 10; ++frame) scene.Frame(kStep);
    pauseCard = scene.Find("Canvas/PauseMenu/Card")->Get<UiRect>()->ScreenRect(glm::vec2(kPhone));
    pauses[code] = offscreen().RenderToImage(scene, kPhone);
    EXPECT_TRUE(WritePng(pauses[code], ArtefactPath(code + "-pause"), &error)) << error;
  }
  UseCatalog(nullptr, "en");
  for (const Language& language : Languages()) {
    if (language.code == "en") continue;
    const std::string code(language.code);
    EXPECT_GT(ShareDiffering(tutorials[code], tutorials["en"], tutorialText), 0.02f) << code;
    EXPECT_GT(ShareDiffering(pauses[code], pauses["en"], pauseCard), 0.01f) << code;
    // Away from the words the pictures agree: the same board under the same card.
    const PixelRect sea{0.0f, static_cast<float>(kPhone.y) - 40.0f, 40.0f, 40.0f};
    EXPECT_LT(ShareDiffering(tutorials[code], tutorials["en"], sea), 0.01f) << code;
  }
}

// Every button's label fits inside its button, in every language, on a phone held upright and in
// a landscape window (German and Polish have the long words).
TEST(LanguageLabels, EveryButtonLabelFitsItsButton) {
  static const FontFace bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  static FallbackFace japanese("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
  for (const Language& language : Languages()) {
    for (glm::ivec2 size : {kPhone, kLandscape}) {
      SCOPED_TRACE(std::string(language.code) + " " + std::to_string(size.x) + "x" +
                   std::to_string(size.y));
      Scene scene;
      StartInLanguage(scene, std::string(language.code), size);
      GameMenus& menus = *scene.FindSingle<GameMenus>();
      // The texts a screen sets as it opens: the settings' values, the share button.
      menus.OpenSettings();
      menus.OpenShare();
      scene.Frame(kStep);
      const glm::vec2 screen(size);
      int checked = 0;
      for (UiButton* button : scene.root().GetInChildren<UiButton>(true)) {
        const Object* label = button->object().Child("Label");
        const UiText* text = label ? label->Get<UiText>() : nullptr;
        if (!text || text->text.empty()) continue;
        const PixelRect box = button->object().Get<UiRect>()->ScreenRect(screen);
        const float pixels = text->fontSize * label->Get<UiRect>()->Scale(screen);
        GlyphAtlas atlas(bold, static_cast<int>(std::lround(pixels)), &japanese);
        TextLayout layout;
        TextStyle style;
        style.pixelSize = pixels;
        // The labels a button shows at other times: the share button's on other platforms, a
        // setting's other value.
        std::vector<std::string> labels = {text->text};
        if (button->object().name() == "ShareAction")
          labels = {Tr("Share"), Tr("Copy link"), Tr("Copy code")};
        if (text->text == TrC("setting", "On") || text->text == TrC("setting", "Off"))
          labels = {TrC("setting", "On"), TrC("setting", "Off")};
        for (const std::string& shown : labels) {
          std::vector<PlacedGlyph> glyphs;
          const TextExtent extent = layout.Layout(atlas, shown, {0, 0, 0, 0}, style, glyphs);
          EXPECT_LE(extent.size.x + 2.0f * kLabelRoom, box.w)
              << button->object().name() << ": \"" << shown << "\"";
          EXPECT_LE(extent.size.y, box.h) << button->object().name();
        }
        ++checked;
      }
      EXPECT_GT(checked, 40);
      // The settings' row names fit beside their controls.
      for (size_t k = 0; k < scene.Find("Canvas/Settings/Card")->ChildCount(); ++k) {
        const Object& row = scene.Find("Canvas/Settings/Card")->ChildAt(k);
        const UiText* name = row.Get<UiText>();
        if (!name || row.Get<UiButton>() || name->text.empty()) continue;
        const float pixels = name->fontSize * row.Get<UiRect>()->Scale(screen);
        GlyphAtlas atlas(bold, static_cast<int>(std::lround(pixels)), &japanese);
        TextLayout layout;
        TextStyle style;
        style.pixelSize = pixels;
        std::vector<PlacedGlyph> glyphs;
        const TextExtent extent = layout.Layout(atlas, name->text, {0, 0, 0, 0}, style, glyphs);
        EXPECT_LE(extent.size.x, row.Get<UiRect>()->ScreenRect(screen).w) << name->text;
      }
    }
  }
  UseCatalog(nullptr, "en");
}

// The level label's pill holds the last stored level's title and a shared level's in every
// language.
TEST(LanguageLabels, EveryLevelTitleFitsTheLevelLabel) {
  static const FontFace bold("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  static FallbackFace japanese("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
  for (const Language& language : Languages()) {
    for (glm::ivec2 size : {kPhone, kLandscape}) {
      SCOPED_TRACE(std::string(language.code) + " " + std::to_string(size.x) + "x" +
                   std::to_string(size.y));
      Scene scene;
      StartInLanguage(scene, std::string(language.code), size);
      const UiText& label = *scene.FindSingle<MainActivity>()->levelText;
      const glm::vec2 screen(size);
      const PixelRect pill = label.object().Get<UiRect>()->ScreenRect(screen);
      const float pixels = label.fontSize * label.object().Get<UiRect>()->Scale(screen);
      GlyphAtlas atlas(bold, static_cast<int>(std::lround(pixels)), &japanese);
      rules::LevelOrigin shared{.kind = rules::LevelOrigin::Kind::Code};
      for (const std::string& title : {LevelLabel(kLevelCount - 1), OriginTitle(shared)}) {
        TextLayout layout;
        TextStyle style;
        style.pixelSize = pixels;
        std::vector<PlacedGlyph> glyphs;
        const TextExtent extent = layout.Layout(atlas, title, {0, 0, 0, 0}, style, glyphs);
        EXPECT_LE(extent.size.x + 2.0f * kLabelRoom, pill.w) << title;
      }
    }
  }
  UseCatalog(nullptr, "en");
}

}  // namespace
}  // namespace tl::testing
