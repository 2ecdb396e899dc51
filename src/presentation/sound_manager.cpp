/*
 * Plays each game sound by starting an audio source, and removes a manager that finds another one
 * already in its scene. Pops and plops share one source, so both set its pitch and clip before
 * playing, while the other effects have their own. The start handler must run before pops and
 * plops can sound, because it looks up the shared source.
 */
#include "presentation/sound_manager.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

void PlaySource(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

}  // namespace

SoundManager* SoundManager::OtherInstance() const {
  // A manager already marked as removed does not count, so one on its way out cannot make a new
  // one remove itself.
  for (SoundManager* manager : scene().root().GetInChildren<SoundManager>(true))
    if (manager != this && !manager->IsRemoved()) return manager;
  return nullptr;
}

void SoundManager::OnCreate() {
  object().KeepOnReload();
  // The scene itself tells whether a manager already plays, so no process-wide instance is kept.
  if (OtherInstance()) scene().RemoveNow(object());
}

void SoundManager::OnStart() {
  audioSource = object().Get<AudioSource>();
  // The music follows the music volume; every other sound is an effect.
  if (musicSource) musicSource->group = AudioGroup::Music;
  float start = scene().random().Range(0.0f, 1000.0f);
  if (musicSource) musicSource->SetTime(start);
}

void SoundManager::Pop() {
  if (!audioSource) return;
  // A plop leaves a random pitch on the shared source, so it is put back to 1 here.
  audioSource->pitch = 1.0f;
  audioSource->clip = islandPop;
  audioSource->Play();
}

void SoundManager::WaterPlop() {
  StartRoutine(WaterPlopRoutine());
}

Routine SoundManager::WaterPlopRoutine() {
  float pitch = scene().random().Range(0.5f, 1.0f);
  if (audioSource) audioSource->pitch = pitch;
  co_await Wait{0.15f};
  // Tested after the wait, because the rest runs 0.15 seconds later; an empty list must end here,
  // before an index is picked.
  if (!audioSource || waterPlops.empty()) co_return;
  int pick = scene().random().Range(0, static_cast<int>(waterPlops.size()));
  audioSource->clip = waterPlops[static_cast<size_t>(pick)];
  audioSource->Play();
}

void SoundManager::PowerUp() {
  if (!powerUpSource) return;
  powerUpSource->pitch = scene().random().Range(0.7f, 1.0f);
  powerUpSource->Play();
}

void SoundManager::LastPlace() {
  PlaySource(lastPlaceSource);
}

void SoundManager::Fuse() {
  PlaySource(fuseSource);
}

void SoundManager::LevelWin() {
  PlaySource(levelWinSource);
}

void SoundManager::Refuse() {
  PlaySource(refusalSource);
}

}  // namespace tl
