#include "session/game_menus.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/key_focus.h"
#include "engine/language_files.h"
#include "engine/languages.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/translation.h"
#include "session/board_cursor.h"
#include "session/hint_guide.h"
#include "session/level_table.h"
#include "session/main_activity.h"
#include "session/other_level.h"
#include "session/saved_progress.h"
#include "session/settings_store.h"
#include "session/tutorial_manager.h"

namespace tl {
namespace {

// The numbers of the levels not reached yet are fainter than the others, and still readable.
constexpr float kLockedNumberAlpha = 0.62f;

std::string OnOff(bool on) {
  return on ? TrC("setting", "On") : TrC("setting", "Off");
}

// The motion setting as its button says it.
std::string MotionName(MotionSetting motion) {
  switch (motion) {
    case MotionSetting::Reduced:
      return "Reduced";
    case MotionSetting::Full:
      return "Full";
    case MotionSetting::System:
      break;
  }
  return "System";
}

}  // namespace

void GameMenus::Show(MenuScreen screen) {
  open_ = screen;
  if (UiText* line = notice.get()) line->object().Hide();
  for (size_t k = 0; k < screens.size(); ++k)
    if (Object* object = screens[k].get()) object->Show(k == static_cast<size_t>(screen));
  // Game time stands still while the player is in a menu, not while the finished panel waits.
  const bool ended = mainActivity && mainActivity->LevelEnding();
  scene().HoldTime(screen != MenuScreen::None && !ended);
  Refresh();
}

void GameMenus::SetDimmed(Object* control, bool dimmed) const {
  if (!control) return;
  const ButtonLook& look = dimmed ? dimmedLook : buttonLook;
  if (UiButton* button = control->Get<UiButton>()) button->dimmed = dimmed;
  if (UiImage* face = control->Get<UiImage>()) face->colour = look.face;
  for (UiText* text : control->GetInChildren<UiText>(true)) text->colour = look.label;
}

void GameMenus::Explain(const std::string& why) {
  UiText* line = notice.get();
  if (!line) return;
  line->text = why;
  line->object().Show();
}

void GameMenus::OpenPause() {
  Show(MenuScreen::Pause);
}

void GameMenus::Resume() {
  Show(MenuScreen::None);
}

void GameMenus::Escape() {
  switch (open_) {
    case MenuScreen::None:
      OpenPause();
      break;
    case MenuScreen::Pause:
      Resume();
      break;
    case MenuScreen::Finished:
    case MenuScreen::DailyWon:
      break;
    default:
      Back();
  }
}

MainActivity* GameMenus::LevelToChange() {
  return leaving_ ? nullptr : mainActivity.get();
}

void GameMenus::ChooseRestart() {
  MainActivity* level = LevelToChange();
  if (!level) return;
  if (level->LevelEnding()) {
    Explain("The level is won: there is nothing to restart.");
    return;
  }
  if (level->CanUndo()) {
    Show(MenuScreen::ConfirmRestart);
    return;
  }
  level->Restart();
  Resume();
}

void GameMenus::ConfirmRestart() {
  MainActivity* level = LevelToChange();
  // Checked again, since the question can be answered after the level has ended or another was
  // requested.
  if (!level || level->LevelEnding()) return;
  level->Restart();
  Resume();
}

void GameMenus::Undo() {
  MainActivity* level = LevelToChange();
  if (!level) return;
  if (!level->CanUndo()) {
    if (open_ == MenuScreen::Pause) Explain("There is no move to undo yet.");
    return;
  }
  level->Undo();
  Refresh();
}

void GameMenus::Redo() {
  MainActivity* level = LevelToChange();
  if (!level) return;
  if (!level->CanRedo()) {
    if (open_ == MenuScreen::Pause) Explain("There is no undone move to make again.");
    return;
  }
  level->Redo();
  Refresh();
}

void GameMenus::Hint() {
  MainActivity* level = mainActivity.get();
  if (!level) return;
  if (!level->canClick) {
    Explain("The level is won: no hint is needed.");
    return;
  }
  Resume();
  if (HintGuide* guide = hintGuide.get()) guide->ShowHint();
}

void GameMenus::OpenLevelSelect() {
  // Opening it again while it is open must not make it its own Back target.
  if (open_ != MenuScreen::LevelSelect) levelSelectFrom_ = open_;
  Show(MenuScreen::LevelSelect);
}

// The furthest level is itself open: with 7 stored, indices 0 to 7 can be started and 8 cannot.
bool GameMenus::LevelOpen(int level) const {
  return mainActivity && level >= 0 && level < kLevelCount &&
         level <= ReadFurthestLevel(scene().preferences());
}

void GameMenus::PickLevel(int level) {
  MainActivity* activity = LevelToChange();
  if (!activity) return;
  if (!LevelOpen(level)) {
    if (level > 0 && level < kLevelCount)
      Explain("Level " + std::to_string(level + 1) + " opens when level " + std::to_string(level) +
              " is won.");
    return;
  }
  if (level == activity->levelNb && !activity->LevelEnding()) {
    Resume();
    return;
  }
  leaving_ = true;
  activity->StartLevel(level);
}

void GameMenus::OpenSettings() {
  Show(MenuScreen::Settings);
}

void GameMenus::OpenLanguages() {
  Show(MenuScreen::Language);
}

void GameMenus::ChooseLanguage(const std::string& code) {
  SettingsStore* store = settingsStore.get();
  MainActivity* level = mainActivity.get();
  if (!store || !level) return;
  store->SetLanguage(code);
  if (const auto& handler = LanguageChoiceHandler()) {
    handler(code);
    return;
  }
  std::string why;
  if (!ShowChosenLanguage(code, why)) scene().log().Warning("the language cannot be shown: " + why);
  // Every text is set as the screen is built: the screen is built anew in the language, and
  // the level resumes from its saved moves.
  leaving_ = true;
  level->ResetScene();
}

void GameMenus::OpenKeys() {
  Show(MenuScreen::Keys);
}

void GameMenus::Back() {
  if (open_ == MenuScreen::Language || open_ == MenuScreen::Keys)
    Show(MenuScreen::Settings);
  else if (open_ == MenuScreen::Editor || (open_ == MenuScreen::Share && sharedDrawing_)) {
    const bool fromShare = open_ == MenuScreen::Share;
    sharedDrawing_.reset();
    Show(fromShare ? MenuScreen::Editor : MenuScreen::MakeLevel);
  } else if (open_ == MenuScreen::LevelSelect)
    Show(levelSelectFrom_ == MenuScreen::Finished ? MenuScreen::Finished : MenuScreen::Pause);
  else if (open_ == MenuScreen::DailyStats)
    Show(statsFrom_);
  else if (open_ == MenuScreen::DailyArchive)
    Show(MenuScreen::Daily);
  else if (open_ == MenuScreen::DailyWon)
    return;
  else if (open_ >= MenuScreen::Share) {
    // Going back from the making of a level stops it.
    if (open_ == MenuScreen::Making) making_.reset();
    Show(kindFrom_);
  } else if (open_ != MenuScreen::None && open_ != MenuScreen::Finished)
    Show(MenuScreen::Pause);
}

void GameMenus::StepMusic(int step) {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  // A step past either end stops at the limit: 95 with a step of 10 becomes 100.
  settings->SetMusicVolume(std::clamp(settings->Current().musicVolume + step, 0, 100));
  RefreshSettings();
}

void GameMenus::StepEffects(int step) {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  settings->SetEffectsVolume(std::clamp(settings->Current().effectsVolume + step, 0, 100));
  RefreshSettings();
}

void GameMenus::ToggleMute() {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  settings->SetMute(!settings->Current().mute);
  RefreshSettings();
}

void GameMenus::ToggleGrid() {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  settings->SetShowGrid(!settings->Current().showGrid);
  RefreshSettings();
}

void GameMenus::CycleMotion() {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  settings->SetMotion(
      static_cast<MotionSetting>((static_cast<int>(settings->Current().motion) + 1) % 3));
  RefreshSettings();
}

void GameMenus::CycleTextSize() {
  SettingsStore* settings = settingsStore.get();
  if (!settings) return;
  const int now = settings->Current().textSize;
  const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), now);
  const auto* next = at == std::end(kTextSizes) || at + 1 == std::end(kTextSizes)
                         ? std::begin(kTextSizes)
                         : at + 1;
  settings->SetTextSize(*next);
  RefreshSettings();
}

void GameMenus::ToggleVibration() {
  SettingsStore* settings = settingsStore.get();
  if (!settings || !scene().device().CanVibrate()) return;
  settings->SetVibration(!settings->Current().vibration);
  RefreshSettings();
}

void GameMenus::ShowFinished() {
  Show(MenuScreen::Finished);
}

void GameMenus::Next() {
  MainActivity* level = LevelToChange();
  if (!level) return;
  if (const rules::Level* other = level->OtherPlayed()) {
    // The endless run goes on to its next level; any other level leads back to the stored ones.
    if (level->LevelEnding() && other->origin.kind == rules::LevelOrigin::Kind::Generated) {
      Make(EndlessOrigin(static_cast<int>(other->origin.seed) + 1, other->origin.difficulty));
      return;
    }
    leaving_ = true;
    level->ResetScene();
    return;
  }
  leaving_ = true;
  level->ResetScene();
}

void GameMenus::Refresh() {
  const MainActivity* level = mainActivity.get();
  if (!level) return;
  const bool playing = !level->LevelEnding();
  SetDimmed(undoButton.get(), !level->CanUndo());
  SetDimmed(redoButton.get(), !level->CanRedo());
  SetDimmed(restartButton.get(), !playing);
  SetDimmed(hintButton.get(), !level->canClick);
  if (open_ == MenuScreen::LevelSelect) {
    RefreshLevels();
    SetDimmed(kinds.endlessButton.get(), !EndlessOpen());
  }
  if (open_ == MenuScreen::Settings) RefreshSettings();
  if (open_ == MenuScreen::Share) RefreshShare();
  if (open_ == MenuScreen::Daily) RefreshDaily();
  if (open_ == MenuScreen::DailyWon) RefreshDailyWon();
  if (open_ == MenuScreen::DailyStats) RefreshDailyStats();
  if (open_ == MenuScreen::DailyArchive) RefreshArchive();
  if (open_ == MenuScreen::Endless) RefreshEndless();
}

void GameMenus::RefreshLevels() {
  const MainActivity* activity = mainActivity.get();
  if (!activity) return;
  const std::set<int> won = ReadWonLevels(scene().preferences());
  for (size_t k = 0; k < levelButtons.size(); ++k) {
    const LevelButton& button = levelButtons[k];
    const int level = static_cast<int>(k);
    const bool current = level == activity->levelNb;
    const bool open = LevelOpen(level);
    if (Object* card = button.card.get()) {
      if (UiImage* image = card->Get<UiImage>())
        image->colour = current ? currentLevelColour : open ? openLevelColour : lockedLevelColour;
      // The keys' focus starts on the level being played.
      if (UiButton* control = card->Get<UiButton>()) control->mainAction = current;
    }
    if (UiText* number = button.number.get()) {
      number->colour = current ? currentNumberColour : numberColour;
      number->colour.a = open ? 1.0f : kLockedNumberAlpha;
    }
    if (Object* tick = button.tick.get()) tick->Show(won.count(level) > 0);
    if (Object* padlock = button.padlock.get()) padlock->Show(!open);
  }
}

void GameMenus::RefreshSettings() {
  const SettingsStore* store = settingsStore.get();
  if (!store) return;
  const Settings settings = store->Current();
  if (UiText* text = settingsTexts.music.get())
    text->text = Format(Tr("%1$d %%"), {FormatNumber(settings.musicVolume)});
  if (UiText* text = settingsTexts.effects.get())
    text->text = Format(Tr("%1$d %%"), {FormatNumber(settings.effectsVolume)});
  SetDimmed(settingsTexts.musicDown.get(), settings.musicVolume <= 0);
  SetDimmed(settingsTexts.musicUp.get(), settings.musicVolume >= 100);
  SetDimmed(settingsTexts.effectsDown.get(), settings.effectsVolume <= 0);
  SetDimmed(settingsTexts.effectsUp.get(), settings.effectsVolume >= 100);
  if (UiText* text = settingsTexts.mute.get()) text->text = OnOff(settings.mute);
  if (UiText* text = settingsTexts.grid.get()) text->text = OnOff(settings.showGrid);
  if (UiText* text = settingsTexts.language.get()) {
    const Language* chosen = FindLanguage(settings.language);
    text->text = chosen ? std::string(chosen->ownName) : Tr("System");
  }
  if (UiText* text = settingsTexts.motion.get()) text->text = MotionName(settings.motion);
  const bool canVibrate = scene().device().CanVibrate();
  if (UiText* text = settingsTexts.vibration.get())
    text->text = OnOff(canVibrate && settings.vibration);
  if (UiText* text = settingsTexts.vibrationName.get())
    text->text = canVibrate ? "Vibration" : kNoVibrationName;
  SetDimmed(settingsTexts.vibrationButton.get(), !canVibrate);
  if (UiText* text = settingsTexts.textSize.get())
    text->text = std::to_string(settings.textSize) + " %";
}

bool EscapePressed(Scene& scene) {
  if (KeyFocus* focus = scene.FindSingle<KeyFocus>()) focus->KeyUsed();
  // An island the keys hold goes back where it was taken from first.
  if (BoardCursor* cursor = scene.FindSingle<BoardCursor>(); cursor && cursor->Cancel())
    return true;
  TutorialManager* tutorials = scene.FindSingle<TutorialManager>();
  if (tutorials && tutorials->panel && tutorials->panel->Shown()) {
    tutorials->DismissTutorial();
    return true;
  }
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus) return false;
  menus->Escape();
  return true;
}

void UndoShortcut(Scene& scene, bool redo) {
  GameMenus* menus = scene.FindSingle<GameMenus>();
  if (!menus) return;
  if (redo)
    menus->Redo();
  else
    menus->Undo();
}

}  // namespace tl
