/*
 * Keeps the play state of audio sources and models playback without a device. An `AudioSource`
 * holds settings and forwards its calls to the backend that last played it, guarded by a weak
 * token because that backend may be destroyed first. `NullAudioBackend` keeps one voice per
 * playing or paused source and moves it forward in `Update`, which sources trigger through `Tick`
 * from their frame handlers. Both sides hold each other weakly, so either may go first.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object.h"
#include "engine/scene.h"

namespace tl {

// For a clip of 2 s, position 5 gives 1 when looping and nothing otherwise; exactly 2 already
// counts as past the end. Negative positions become 0. The length test must precede `fmod`, which
// has no valid result for a zero length.
std::optional<float> AudioClip::PlaceInClip(float position, bool loop) const {
  float length = Length();
  position = std::max(position, 0.0f);
  if (length <= 0.0f) return std::nullopt;
  if (loop) return std::fmod(position, length);
  if (position >= length) return std::nullopt;
  return position;
}

// Counts whole frames, one sample per channel: 88200 samples in 2 channels at 44100 Hz last 1 s.
// Leftover samples of an incomplete frame are ignored.
float AudioClip::Length() const {
  if (sampleRate <= 0 || channels <= 0) return 0.0f;
  size_t frames = samples.size() / static_cast<size_t>(channels);
  return static_cast<float>(frames) / static_cast<float>(sampleRate);
}

// --- AudioSource ---

AudioSource::~AudioSource() {
  if (AudioBackend* backend = LiveBackend()) backend->Stop(*this);
}

// `backend_` may dangle once the backend is destroyed, so it must be reached through this check
// and not used directly.
AudioBackend* AudioSource::LiveBackend() const {
  return backendAlive_.expired() ? nullptr : backend_;
}

// Remembers the backend before starting, since the other calls go to that one. The stored start
// position is used up here, so the next `Play` begins at 0 unless `SetTime` is called again.
void AudioSource::Play() {
  AudioBackend& backend = scene().audio();
  backend_ = &backend;
  backendAlive_ = backend.AliveToken();
  backend.Play(*this, startTime_);
  startTime_ = 0.0f;
}

void AudioSource::Stop() {
  if (AudioBackend* backend = LiveBackend()) backend->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioBackend* backend = LiveBackend()) backend->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioBackend* backend = LiveBackend()) backend->UnPause(*this);
}

bool AudioSource::IsPlaying() const {
  AudioBackend* backend = LiveBackend();
  return backend && backend->IsPlaying(*this);
}

bool AudioSource::IsPaused() const {
  AudioBackend* backend = LiveBackend();
  return backend && backend->IsPaused(*this);
}

float AudioSource::time() const {
  if (AudioBackend* backend = LiveBackend())
    if (auto position = backend->Position(*this)) return *position;
  return startTime_;
}

// A backend that reports a position still has a voice to seek. After the clip has finished there
// is none, so the value is kept for the next `Play`.
void AudioSource::SetTime(float seconds) {
  seconds = std::max(seconds, 0.0f);
  AudioBackend* backend = LiveBackend();
  if (backend && backend->Position(*this))
    backend->Seek(*this, seconds);
  else
    startTime_ = seconds;
}

glm::vec3 AudioSource::Position() const {
  return object().WorldPosition();
}

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

void AudioSource::OnFrame(float dt) {
  scene().audio().Tick(scene().frameCount(), dt);
}

// --- AudioBackend ---

void AudioBackend::SetGroupVolume(AudioGroup group, float volume) {
  (group == AudioGroup::Music ? musicVolume_ : effectsVolume_) = std::clamp(volume, 0.0f, 1.0f);
}

float AudioBackend::EffectiveVolume(const AudioSource& source) const {
  const float group = source.group == AudioGroup::Music ? musicVolume_ : effectsVolume_;
  return std::max(source.volume, 0.0f) * group;
}

// Many sources call this in one frame, but only the first call advances time; without the test,
// playback would speed up with the number of sources. `lastFrame_` starts empty, so frame 0 counts
// too.
void AudioBackend::Tick(uint64_t frame, float dt) {
  if (lastFrame_ == frame) return;
  lastFrame_ = frame;
  Update(dt);
}

// --- NullAudioBackend ---

const NullAudioBackend::Voice* NullAudioBackend::Find(const AudioSource& source) const {
  // Voices are matched by the address of the live component; a removed source counts as having no
  // voice even before `DropGone` erases it.
  for (const Voice& voice : voices_) {
    auto live = voice.source.lock();
    if (live.get() == &source) return live->IsRemoved() ? nullptr : &voice;
  }
  return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(const AudioSource& source) {
  return const_cast<Voice*>(std::as_const(*this).Find(source));
}

void NullAudioBackend::DropGone() {
  std::erase_if(voices_, [](const Voice& voice) {
    auto live = voice.source.lock();
    return !live || live->IsRemoved();
  });
}

// The old voice goes before the clip is checked, so playing with no clip, or from past its end,
// also ends what was sounding.
void NullAudioBackend::Play(AudioSource& source, float position) {
  DropGone();
  std::erase_if(voices_, [&](const Voice& voice) { return voice.source.lock().get() == &source; });
  if (!source.clip) return;
  auto place = source.clip->PlaceInClip(position, source.loop);
  if (!place) return;
  voices_.push_back({source.weak_from_this(), source.clip, *place, false});
}

// When called from the source's destructor its weak handle has already expired, so `DropGone`
// erases the voice; the address match serves sources that are still alive.
void NullAudioBackend::Stop(const AudioSource& source) {
  DropGone();
  std::erase_if(voices_, [&](const Voice& voice) { return voice.source.lock().get() == &source; });
}

void NullAudioBackend::Pause(const AudioSource& source) {
  if (Voice* voice = Find(source)) voice->paused = true;
}

void NullAudioBackend::UnPause(const AudioSource& source) {
  if (Voice* voice = Find(source)) voice->paused = false;
}

void NullAudioBackend::Seek(const AudioSource& source, float position) {
  Voice* voice = Find(source);
  if (!voice) return;
  if (auto place = voice->clip->PlaceInClip(position, source.loop))
    voice->position = *place;
  else
    Stop(source);
}

bool NullAudioBackend::IsPlaying(const AudioSource& source) const {
  const Voice* voice = Find(source);
  return voice && !voice->paused;
}

bool NullAudioBackend::IsPaused(const AudioSource& source) const {
  const Voice* voice = Find(source);
  return voice && voice->paused;
}

std::optional<float> NullAudioBackend::Position(const AudioSource& source) const {
  const Voice* voice = Find(source);
  if (!voice) return std::nullopt;
  return voice->position;
}

// `DropGone` has to run first: the loop dereferences the locked source without a null check. It
// also runs while everything is paused, so removed sources are still let go. From 1.5 s, a `dt` of
// 0.25 at pitch 2 reaches 2.0, which in a 2 s clip wraps to 0 when looping and ends the voice
// otherwise. A negative pitch counts as 0 and holds the position.
void NullAudioBackend::Update(float dt) {
  DropGone();
  if (allPaused_) return;
  std::erase_if(voices_, [dt](Voice& voice) {
    if (voice.paused) return false;
    auto source = std::static_pointer_cast<AudioSource>(voice.source.lock());
    auto place =
        voice.clip->PlaceInClip(voice.position + dt * std::max(source->pitch, 0.0f), source->loop);
    if (!place) return true;
    voice.position = *place;
    return false;
  });
}

}  // namespace tl
