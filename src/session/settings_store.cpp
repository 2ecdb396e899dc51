#include "session/settings_store.h"

#include "engine/audio.h"
#include "engine/interface.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "presentation/haptics.h"
#include "presentation/motion_choice.h"

namespace tl {
namespace {

// `settings` with one field changed.
template <class Field>
Settings Changed(Settings settings, Field Settings::*field, Field value) {
  settings.*field = value;
  return settings;
}

}  // namespace

void SettingsStore::OnStart() {
  Apply();
}

Settings SettingsStore::Current() const {
  return ReadSettings(scene().preferences());
}

void SettingsStore::Set(const Settings& settings) {
  Preferences& preferences = scene().preferences();
  // Stored before `Apply`, which reads the store again instead of taking `settings`; the sound
  // groups therefore get the clamped volumes.
  WriteSettings(preferences, settings);
  preferences.Save();
  Apply();
}

void SettingsStore::SetMusicVolume(int percent) {
  Set(Changed(Current(), &Settings::musicVolume, percent));
}

void SettingsStore::SetEffectsVolume(int percent) {
  Set(Changed(Current(), &Settings::effectsVolume, percent));
}

void SettingsStore::SetMute(bool mute) {
  Set(Changed(Current(), &Settings::mute, mute));
}

void SettingsStore::SetShowGrid(bool show) {
  Set(Changed(Current(), &Settings::showGrid, show));
}

void SettingsStore::SetLanguage(const std::string& code) {
  Set(Changed(Current(), &Settings::language, code));
}

void SettingsStore::SetMotion(MotionSetting motion) {
  Set(Changed(Current(), &Settings::motion, motion));
}

void SettingsStore::SetTextSize(int percent) {
  Set(Changed(Current(), &Settings::textSize, percent));
}

void SettingsStore::SetVibration(bool on) {
  Set(Changed(Current(), &Settings::vibration, on));
}

void SettingsStore::Apply() {
  const Settings current = Current();
  AudioBackend& audio = scene().audio();
  const float mute = current.mute ? 0.0f : 1.0f;
  audio.SetGroupVolume(AudioGroup::Music, mute * static_cast<float>(current.musicVolume) / 100.0f);
  audio.SetGroupVolume(AudioGroup::Effects,
                       mute * static_cast<float>(current.effectsVolume) / 100.0f);
  showGrid_ = current.showGrid;
  if (MotionChoice* motion = scene().FindSingle<MotionChoice>()) motion->setting = current.motion;
  if (Haptics* haptics = scene().FindSingle<Haptics>()) haptics->enabled = current.vibration;
  if (UiCanvas* canvas = scene().FindSingle<UiCanvas>())
    canvas->textScale = static_cast<float>(current.textSize) / 100.0f;
}

}  // namespace tl
