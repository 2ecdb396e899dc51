#pragma once

#include "engine/component.h"
#include "session/saved_progress.h"

namespace tl {

// The player's settings as the game keeps them: read from and saved to the preferences, and
// applied to the sound groups at the screen's start and on every change.
class SettingsStore : public ComponentOf<SettingsStore> {
 public:
  // Applies the saved settings.
  void OnStart() override;

  // The saved settings.
  Settings Current() const;
  // Stores `settings` (volumes clamped to 0 to 100), saves them and applies them at once.
  void Set(const Settings& settings);
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void SetMute(bool mute);
  void SetShowGrid(bool show);
  // Keeps `code` as the language (empty for the system's).
  void SetLanguage(const std::string& code);
  void SetMotion(MotionSetting motion);
  // Sets the text size in percent, one of `kTextSizes`.
  void SetTextSize(int percent);
  void SetVibration(bool on);
  // True while the board's cell outlines are to stay shown between drags.
  bool ShowGrid() const { return showGrid_; }

 private:
  // Sets the sound groups' volumes, the grid flag, the screen's motion choice, its text scale and
  // its vibration from the saved settings.
  void Apply();

  bool showGrid_ = false;
};

}  // namespace tl
