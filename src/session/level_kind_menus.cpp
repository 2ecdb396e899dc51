// The menus' side of the levels other than the stored ones: sharing the current level's code,
// playing a typed one, the endless run and the making of a level.
#include <chrono>
#include <string>
#include <utility>

#include "engine/languages.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/sharing.h"
#include "engine/translation.h"
#include "rules/level_code.h"
#include "session/code_start.h"
#include "session/game_menus.h"
#include "session/level_hand_off.h"
#include "session/main_activity.h"
#include "session/menu_controls.h"
#include "session/other_level.h"
#include "session/saved_progress.h"

namespace tl {
namespace {

// The level reached (index 9, "Level 10") from which endless play is open.
constexpr int kEndlessFromLevel = 9;
// The share of a frame the level maker may take, so the game keeps drawing while it works.
constexpr std::chrono::milliseconds kMakingBudget{8};
// Boards the maker works through between two looks at the clock.
constexpr int64_t kMakingStep = 400;

}  // namespace

std::string ShareStatusLine(ShareOutcome outcome, std::string_view copied,
                            std::string_view failed) {
  switch (outcome) {
    case ShareOutcome::Pending:
      return Tr("Sharing...");
    case ShareOutcome::SheetShown:
      return Tr("Shared.");
    case ShareOutcome::Copied:
      return std::string(copied);
    case ShareOutcome::Failed:
      return std::string(failed);
    case ShareOutcome::None:
      break;
  }
  return "";
}

// Relies on the order of `MenuScreen`: values before `Share` are the screens one can come from.
// Moving between `Share` and later screens keeps the remembered origin, and opening from no screen
// at all counts as coming from `Pause`.
void GameMenus::ShowKind(MenuScreen screen) {
  if (open_ < MenuScreen::Share) kindFrom_ = open_ == MenuScreen::None ? MenuScreen::Pause : open_;
  Show(screen);
}

void GameMenus::OpenShare() {
  const MainActivity* level = mainActivity.get();
  if (!level) return;
  // Drops the outcome of an earlier share, which would otherwise appear as the status of this one.
  scene().sharing().ClearOutcome();
  ShowKind(MenuScreen::Share);
}

std::optional<rules::Level> GameMenus::LevelToShare() const {
  if (sharedDrawing_) return sharedDrawing_;
  if (const MainActivity* level = mainActivity.get()) return level->CurrentLevel();
  return std::nullopt;
}

void GameMenus::OpenMakeLevel() {
  ShowKind(MenuScreen::MakeLevel);
}

void GameMenus::OpenEditor() {
  Show(MenuScreen::Editor);
}

void GameMenus::OpenShareOf(rules::Level level) {
  sharedDrawing_ = std::move(level);
  scene().sharing().ClearOutcome();
  Show(MenuScreen::Share);
}

void GameMenus::ShareLevel() {
  const std::optional<rules::Level> shared = LevelToShare();
  if (!shared) return;
  const rules::Level& current = *shared;
  Sharing& sharing = scene().sharing();
  ShareRequest request;
  request.title = "Tidelands";
  request.code = rules::LevelCode(current);
  request.text = Format(Tr("Play %1$s of Tidelands with me: %2$s"), {current.title, request.code});
  request.link = sharing.LinkTo(request.code);
  sharing.Share(request);
  RefreshShare();
}

void GameMenus::RefreshShare() {
  const std::optional<rules::Level> shared = LevelToShare();
  if (!shared) return;
  const Sharing& sharing = scene().sharing();
  SetText(kinds.shareCode, rules::GroupedCode(rules::LevelCode(*shared)));
  const bool links = !sharing.LinkTo("").empty();
  SetText(kinds.shareAction, sharing.HasShareSheet() ? Tr("Share")
                             : links                 ? Tr("Copy link")
                                                     : Tr("Copy code"));
  RefreshShareStatus();
}

void GameMenus::RefreshShareStatus() {
  const Sharing& sharing = scene().sharing();
  const bool links = !sharing.LinkTo("").empty();
  SetText(kinds.shareStatus,
          ShareStatusLine(
              sharing.outcome(),
              links ? Tr("The link is copied: paste it to a friend.") : Tr("The code is copied."),
              Tr("Could not copy; the code above can be written down.")));
}

void GameMenus::OpenEnterCode() {
  SetText(kinds.codeProblem, "");
  ShowKind(MenuScreen::EnterCode);
  if (UiTextField* field = kinds.codeField.get()) field->Focus();
}

void GameMenus::PlayEnteredCode() {
  MainActivity* level = LevelToChange();
  UiTextField* field = kinds.codeField.get();
  if (!level || !field || open_ != MenuScreen::EnterCode) return;
  const rules::LevelCodeReading reading = rules::ReadLevelCode(CodeIn(field->text));
  if (!reading.level) {
    SetText(kinds.codeProblem, CodeProblemSentence(reading));
    return;
  }
  leaving_ = true;
  field->SetText("");
  level->PlayOther(*reading.level);
}

void GameMenus::CodeEdited() {
  SetText(kinds.codeProblem, "");
}

bool GameMenus::EndlessOpen() const {
  const MainActivity* level = mainActivity.get();
  const Preferences& preferences = scene().preferences();
  // Either condition is enough: having reached level index 9, or having finished all levels.
  return level && (ReadFurthestLevel(preferences) >= kEndlessFromLevel ||
                   ReadAllLevelsFinished(preferences));
}

void GameMenus::OpenEndless() {
  if (!EndlessOpen()) {
    Explain("Endless opens when level " + std::to_string(kEndlessFromLevel + 1) + " is reached.");
    return;
  }
  ShowKind(MenuScreen::Endless);
}

void GameMenus::RefreshEndless() {
  const MainActivity* level = mainActivity.get();
  if (!level) return;
  const Preferences& preferences = scene().preferences();
  // The run being played is the one marked; otherwise the one last won.
  rules::Difficulty chosen = ReadEndlessDifficulty(preferences);
  if (const rules::Level* other = level->OtherPlayed();
      other && other->origin.kind == rules::LevelOrigin::Kind::Generated)
    chosen = other->origin.difficulty;
  const int next = ReadEndlessLevel(preferences, chosen);
  SetText(kinds.endlessInfo,
          Format(Tr("New levels made for you, one after another. Next: level %1$d, %2$s."),
                 {FormatNumber(next + 1), ShownDifficulty(chosen)}));
  // Every difficulty is drawn alike, ready to be picked; the chosen one wears its tick.
  for (size_t k = 0; k < kinds.difficultyButtons.size(); ++k)
    if (Object* button = kinds.difficultyButtons[k].get())
      if (Object* tick = button->Child("Chosen")) tick->Show(k == static_cast<size_t>(chosen));
}

void GameMenus::StartEndless(int difficulty) {
  if (!EndlessOpen() || difficulty < 0 || difficulty > 3) return;
  const auto chosen = static_cast<rules::Difficulty>(difficulty);
  Make(EndlessOrigin(ReadEndlessLevel(scene().preferences(), chosen), chosen));
}

void GameMenus::Make(const rules::LevelOrigin& origin) {
  MainActivity* level = LevelToChange();
  if (!level || making_) return;
  // The same level already in progress resumes as it was left.
  if (const rules::Level* other = level->OtherPlayed();
      other && other->origin == origin && !level->LevelEnding()) {
    Resume();
    return;
  }
  if (std::optional<OtherLevel> saved = ReadOtherLevel(scene().preferences());
      saved && saved->level.origin == origin) {
    leaving_ = true;
    HandOverOther(scene(), std::move(saved->level));
    level->ResetScene();
    return;
  }
  making_ = std::make_shared<rules::LevelGeneration>(origin.seed, origin.difficulty);
  makingOrigin_ = origin;
  Show(MenuScreen::Making);
}

void GameMenus::OnFrame(float dt) {
  (void)dt;
  // The level and its code stay as they are while the share screen is open; only the outcome
  // of a share the browser finishes later changes.
  if (open_ == MenuScreen::Share) RefreshShareStatus();
  RefreshDailyClock();
  if (!making_) return;
  const auto start = std::chrono::steady_clock::now();
  bool done = making_->Done();
  while (!done && std::chrono::steady_clock::now() - start < kMakingBudget)
    done = making_->Advance(kMakingStep);
  if (!done) return;
  rules::Level made = making_->Result().level;
  made.origin = makingOrigin_;
  made.title = OriginTitle(makingOrigin_);
  making_.reset();
  MainActivity* level = LevelToChange();
  if (!level) return;
  leaving_ = true;
  level->PlayOther(made);
}

}  // namespace tl
