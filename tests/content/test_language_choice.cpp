#include <string>

#include <gtest/gtest.h>

#include "content/game_start.h"
#include "engine/interface.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/game_menus.h"
#include "session/main_activity.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class LanguageChoice : public ::testing::Test {
 protected:
  void TearDown() override { UseCatalog(nullptr, "en"); }

  void Start(const std::string& system, std::optional<std::string> language = std::nullopt) {
    scene.SetScreenSize({1080.0f, 1920.0f});
    GameStart start;
    start.level = StoredLevel(0);
    start.localeFolder = TIDELANDS_LOCALE_DIR;
    start.systemLanguage = system;
    start.language = std::move(language);
    StartGame(scene, start);
    scene.Frame(kStep);
  }
  std::string Label() { return scene.FindSingle<MainActivity>()->levelText->text; }
  GameMenus& Menus() { return *scene.FindSingle<GameMenus>(); }
  // Chooses `code` on the language list, as its button does, and lets the screen be built anew.
  void Choose(const std::string& code) {
    Menus().OpenSettings();
    Menus().OpenLanguages();
    Menus().ChooseLanguage(code);
    scene.Frame(kStep);
    scene.Frame(kStep);
  }
  std::string SettingsLanguageLabel() {
    Menus().OpenSettings();
    return Menus().settingsTexts.language->text;
  }

  Scene scene;
};

// With no choice kept the system's language is shown; a choice is kept, shown at once on a screen
// built anew, and "System" goes back to the system's.
TEST_F(LanguageChoice, TheSystemsLanguageUntilOneIsChosenAndKept) {
  Start("de");
  EXPECT_EQ(Label(), "Level 1 von 50");
  EXPECT_EQ(SettingsLanguageLabel(), "System");

  Choose("fr");
  EXPECT_EQ(Label(), "Niveau 1 sur 50");
  EXPECT_EQ(ReadSettings(scene.preferences()).language, "fr");
  EXPECT_EQ(SettingsLanguageLabel(), "Français");
  EXPECT_EQ(scene.preferences().GetString(kLanguageKey).value_or(""), "fr");

  Choose("");
  EXPECT_EQ(Label(), "Level 1 von 50");
  EXPECT_EQ(ReadSettings(scene.preferences()).language, "");
  EXPECT_FALSE(scene.preferences().GetString(kLanguageKey).has_value());
}

// The run's own language (--lang, ?lang=) is shown over the system's; without the catalogs'
// folder (the commands' game) every text is English, whatever was shown before.
TEST_F(LanguageChoice, TheRunsLanguageWinsAndTheCommandsStayEnglish) {
  Start("de", "ja");
  EXPECT_EQ(Label(), "レベル 1 / 50");
  EXPECT_EQ(ShownLanguage(), "ja");

  Scene headless;
  headless.SetScreenSize({1080.0f, 1920.0f});
  StartGame(headless, {.level = StoredLevel(0)});
  headless.Frame(kStep);
  EXPECT_EQ(headless.FindSingle<MainActivity>()->levelText->text, "Level 1 of 50");
  EXPECT_EQ(ShownLanguage(), "en");
}

// A saved code the game has no language for reads as the system's.
TEST_F(LanguageChoice, AnUnknownSavedLanguageReadsAsTheSystems) {
  Preferences preferences;
  preferences.SetString(kLanguageKey, "xx");
  EXPECT_EQ(ReadSettings(preferences).language, "");
  preferences.SetString(kLanguageKey, "pt_BR");
  EXPECT_EQ(ReadSettings(preferences).language, "pt_BR");
}

}  // namespace
}  // namespace tl
