#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace tl {

// A sound as PCM samples: interleaved channels, values in -1..1. Shared between sources.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  // Duration in seconds at pitch 1; 0 for a clip without a valid rate or channel count.
  float Length() const;
  // `position` as a place in the clip for a source that loops or not; empty when past the end.
  std::optional<float> PlaceInClip(float position, bool loop) const;
};

class AudioBackend;

// The two parts of the mix the player sets a volume for.
enum class AudioGroup { Effects, Music };

// Plays a clip for its object. Playback itself is the scene's audio backend's; the source holds
// the settings the backend reads while it plays (pitch, volume, looping and the object's position
// are read live; the clip is taken when playback starts). It must be attached to an object.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // A copy keeps the settings and play position; it is not playing.
  AudioSource(const AudioSource& other) = default;
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  // Starts playing in the start handler.
  bool playOnStart = false;
  // Sounds from the object's world position when true, everywhere alike when false.
  bool spatial = false;
  // The part of the mix whose volume scales this source.
  AudioGroup group = AudioGroup::Effects;

  // Starts the current clip from the play position set while stopped (0 otherwise); a source that
  // is playing or paused restarts from its start. The play position then goes back to 0.
  void Play();
  // Ends playback; the next `Play` starts from 0 unless a play position is set.
  void Stop();
  // Holds playback where it is until `UnPause`.
  void Pause();
  void UnPause();
  // True while the clip is sounding: started and neither finished, stopped nor paused.
  bool IsPlaying() const;
  // True while paused in the middle of the clip.
  bool IsPaused() const;
  // The play position in seconds of clip time: where the clip is now while playing or paused,
  // where the next `Play` starts while stopped.
  float time() const;
  // Moves the play position: seeks while playing or paused, else sets where `Play` starts.
  // Looping sources take the position modulo the clip length.
  void SetTime(float seconds);
  // Where the sound comes from: the object's world position.
  glm::vec3 Position() const;

  // Starts playback when `playOnStart`.
  void OnStart() override;
  // Lets the backend advance once per frame (see `AudioBackend::Tick`).
  void OnFrame(float dt) override;

 private:
  // The backend that last played this source, while it is alive; null otherwise.
  AudioBackend* LiveBackend() const;

  float startTime_ = 0.0f;
  AudioBackend* backend_ = nullptr;
  std::weak_ptr<const bool> backendAlive_;
};

// The sound device behind a scene. It tracks sources through weak handles, so a source that is
// removed or destroyed simply stops; it never keeps a source alive nor touches a dead one.
class AudioBackend {
 public:
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  // Starts `source` with its current clip at `position` seconds; a source already playing or
  // paused restarts. A source without a clip, or past the end of a clip that does not loop,
  // plays nothing.
  virtual void Play(AudioSource& source, float position) = 0;
  // Ends the playback of `source`, if any. Safe to call from the source's destructor.
  virtual void Stop(const AudioSource& source) = 0;
  // Holds or resumes the playback of one source.
  virtual void Pause(const AudioSource& source) = 0;
  virtual void UnPause(const AudioSource& source) = 0;
  // Moves the playback of `source` to `position` seconds, if it is playing or paused.
  virtual void Seek(const AudioSource& source, float position) = 0;
  // Whether `source` is sounding (neither finished, stopped nor paused).
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  // Whether `source` has playback on hold.
  virtual bool IsPaused(const AudioSource& source) const = 0;
  // The play position of `source` in seconds, while it is playing or paused.
  virtual std::optional<float> Position(const AudioSource& source) const = 0;
  // Holds every sound (the window lost focus) and resumes them; a source paused on its own
  // stays paused.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  // Advances playback by `dt` seconds of real time and lets go of finished or removed sources.
  virtual void Update(float dt) = 0;

  // Runs `Update(dt)` once for each frame number, however often it is called in that frame.
  // Every shown source calls it from its per-frame handler; a frame loop may call it too.
  void Tick(uint64_t frame, float dt);
  // Scales every source of `group` by `volume` (0 silent, 1 as configured), read live.
  void SetGroupVolume(AudioGroup group, float volume);
  // The gain `source` sounds with: its own volume times its group's.
  float EffectiveVolume(const AudioSource& source) const;

  // Reads expired once this backend is destroyed; sources use it to avoid calling a dead one.
  std::weak_ptr<const bool> AliveToken() const { return alive_; }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  std::optional<uint64_t> lastFrame_;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

// A backend without a sound device: plays nothing, but keeps time so that playback ends when the
// clip's length divided by the pitch has passed, as a device would. Used headless and when muted.
class NullAudioBackend : public AudioBackend {
 public:
  void Play(AudioSource& source, float position) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source) override;
  void UnPause(const AudioSource& source) override;
  void Seek(const AudioSource& source, float position) override;
  bool IsPlaying(const AudioSource& source) const override;
  bool IsPaused(const AudioSource& source) const override;
  std::optional<float> Position(const AudioSource& source) const override;
  void PauseAll() override { allPaused_ = true; }
  void ResumeAll() override { allPaused_ = false; }
  void Update(float dt) override;

  // Playbacks held, under way or on hold; those of removed sources go at the next update.
  size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    std::weak_ptr<Component> source;
    std::shared_ptr<const AudioClip> clip;
    float position = 0.0f;
    bool paused = false;
  };
  // The voice of `source` while it lives and is not removed, or null.
  const Voice* Find(const AudioSource& source) const;
  Voice* Find(const AudioSource& source);
  // Lets go of voices whose source has been destroyed or removed.
  void DropGone();

  std::vector<Voice> voices_;
  bool allPaused_ = false;
};

}  // namespace tl
