#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl::recording {

// A silent backend that notes every playback start: which object's source, with which clip, at
// which pitch and play position, and when.
class RecordingAudio : public NullAudioBackend {
 public:
  struct Start {
    const AudioSource* source;
    std::string object;
    std::string clip;
    float pitch;
    float position;
    float time;
  };

  void Play(AudioSource& source, float position) override {
    starts.push_back({&source, source.object().name(), source.clip ? source.clip->name : "",
                      source.pitch, position, source.scene().time()});
    NullAudioBackend::Play(source, position);
  }

  // The starts of sources on objects named `object`.
  std::vector<Start> StartsOf(const std::string& object) const {
    std::vector<Start> found;
    for (const Start& start : starts)
      if (start.object == object) found.push_back(start);
    return found;
  }

  std::vector<Start> starts;
};

// Gives `scene` a recording backend and returns it.
inline RecordingAudio& RecordAudio(Scene& scene) {
  auto backend = std::make_unique<RecordingAudio>();
  RecordingAudio& recorder = *backend;
  scene.SetAudio(std::move(backend));
  return recorder;
}

}  // namespace tl::recording
