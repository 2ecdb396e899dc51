#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace tl {

// Plays the scene's audio sources through an OpenAL device. Each clip is uploaded once into a
// buffer (kept while the clip lives); playbacks borrow sources from a pool. Spatial sources sound
// from their world position as heard from the scene's main camera, without fading with distance
// (the whole board is on screen); the others sound at the listener. One backend is open at a time:
// its context is the process's current one.
class OpenAlAudioBackend : public AudioBackend {
 public:
  // Opens the system's default device; null, with the reason in `reason`, when there is none.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& reason);
  ~OpenAlAudioBackend() override;

  void Play(AudioSource& source, float position) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source) override;
  void UnPause(const AudioSource& source) override;
  void Seek(const AudioSource& source, float position) override;
  bool IsPlaying(const AudioSource& source) const override;
  bool IsPaused(const AudioSource& source) const override;
  std::optional<float> Position(const AudioSource& source) const override;
  void PauseAll() override;
  void ResumeAll() override;
  // Hands the sources' live settings and the listener to the device and lets go of finished or
  // removed playbacks. The device keeps its own time, so `dt` is not needed.
  void Update(float dt) override;

  // Playbacks held, under way or on hold.
  size_t VoiceCount() const { return voices_.size(); }
  // Clip buffers on the device.
  size_t BufferCount() const { return buffers_.size(); }

 private:
  struct Voice {
    // Identity of the source, also while it is being destroyed.
    const AudioSource* key;
    std::weak_ptr<Component> source;
    std::shared_ptr<const AudioClip> clip;
    ALuint alSource;
    bool paused = false;
    // Where a playback begins that waits for the device to resume.
    float startPosition = 0.0f;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint alBuffer;
  };

  OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);
  // The voice of `source` while it lives and is not removed, or null.
  const Voice* Find(const AudioSource& source) const;
  Voice* Find(const AudioSource& source);
  // Whether the device still plays (or holds) the voice: false once its clip has run out.
  bool Sounding(const Voice& voice) const;
  // The device buffer holding `clip`, uploaded on first use; 0 when it cannot be made.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  // A device source from the pool; 0 when the device has none left.
  ALuint TakeSource();
  // Applies pitch, volume, looping and position of `source` to its device source.
  void ApplySettings(const AudioSource& source, ALuint alSource) const;
  // Puts the listener at the main camera of a playing source's scene.
  void PlaceListener();
  // Ends a voice and gives its device source back to the pool.
  void Release(const Voice& voice);
  // Ends the voices for which `ends` holds, giving their device sources back.
  void EndVoices(const std::function<bool(const Voice&)>& ends);
  // Ends the voices whose source has been destroyed or removed.
  void DropGone();
  // Deletes the buffers of clips that no longer exist.
  void DropUnusedBuffers();

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<Voice> voices_;
  std::vector<ALuint> freeSources_;
  size_t sourceCount_ = 0;
  std::map<const AudioClip*, Buffer> buffers_;
  bool allPaused_ = false;
};

// The scene's sound: the OpenAL device, or a `NullAudioBackend` when muted (no device is opened)
// or when no device can be opened (then with one line on `err`).
std::unique_ptr<AudioBackend> OpenAudioDevice(std::ostream& err, bool mute = false);

}  // namespace tl
