#include "content/game_start.h"

#include <memory>
#include <string>
#include <utility>

#include "content/game_screen.h"
#include "engine/analytics.h"
#include "engine/language_files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "rules/level_code.h"
#include "session/code_start.h"
#include "session/level_hand_off.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// The preferences `start` names: the data folder's saved progress, or a store in memory.
std::unique_ptr<Preferences> OpenPreferences(const GameStart& start) {
  if (start.dataFolder.empty()) return std::make_unique<Preferences>();
  std::unique_ptr<Preferences> preferences = OpenSavedProgress(start.dataFolder, start.warn);
  if (start.clearStaleTemporaries) preferences->RemoveStaleTemporaries();
  if (start.onSaved) preferences->OnSaved(start.onSaved);
  return preferences;
}

// The level the first screen plays: the stored level asked for (saved as the level to play,
// while another level in progress keeps its saved moves for a later resume), `other` (or the
// other level asked for) in place of the stored levels, the given board, or else the one the
// saved progress resumes. Asking writes to `preferences` what a resume needs.
PlayedLevel FirstLevel(const GameStart& start, const std::optional<rules::Level>& other,
                       Preferences& preferences, DiagnosticLog& log) {
  const bool storedAsked =
      start.level && start.level->origin.kind == rules::LevelOrigin::Kind::Stored;
  if (storedAsked) preferences.SetInt(kLevelNbKey, start.level->origin.stored);
  const rules::Level* otherAsked = other ? &*other : nullptr;
  if (!otherAsked && start.level && !storedAsked) otherAsked = &*start.level;
  PlayedLevel first = ResumedLevel(preferences, log);
  if (storedAsked) first.other.reset();
  if (otherAsked) first.other = ChooseOtherLevel(preferences, *otherAsked);
  if (start.board) {
    first.custom = start.board;
    first.other.reset();
  }
  return first;
}

// Starts the game of `start` with `other` played in place of the level it names, if given;
// `problem`, when given, is warned of once the saved progress is open.
void Start(Scene& scene, const GameStart& start, const std::optional<rules::Level>& other,
           const std::string* problem) {
  scene.log().SetWarningSink(start.warn);
  std::unique_ptr<Preferences> preferences = OpenPreferences(start);
  preferences->HoldSaves(start.holdSaves);
  if (problem && start.warn) start.warn(*problem);
  PlayedLevel first = FirstLevel(start, other, *preferences, scene.log());
  SetLanguageSource(start.localeFolder, start.systemLanguage);
  std::string why;
  if (!ShowChosenLanguage(start.language.value_or(ReadSettings(*preferences).language), why) &&
      start.warn)
    start.warn("the language cannot be shown, so the game is in English: " + why);
  scene.SetPreferences(std::move(preferences));
  if (start.analyticsFile && !start.dataFolder.empty()) {
    scene.SetAnalytics(
        std::make_unique<JsonLinesAnalytics>(start.dataFolder / kAnalyticsFileName, start.warn));
  } else {
    scene.SetAnalytics(std::make_unique<MemoryAnalytics>());
  }
  if (start.seed) scene.random().Seed(*start.seed);
  HandOverLevel(scene, std::move(first));
  scene.SetBuilder(BuildGameScreen);
  scene.Build();
}

}  // namespace

void StartGame(Scene& scene, const GameStart& start) {
  Start(scene, start, std::nullopt, nullptr);
}

void StartGameWithCode(Scene& scene, GameStart start, std::string_view code) {
  rules::LevelCodeReading reading = rules::ReadLevelCode(code);
  if (reading.level) {
    Start(scene, start, reading.level, nullptr);
    return;
  }
  const std::string warning = EnglishCodeProblem(reading);
  Start(scene, start, std::nullopt, &warning);
  ShowCodeProblem(scene, code, CodeProblemSentence(reading));
}

}  // namespace tl
