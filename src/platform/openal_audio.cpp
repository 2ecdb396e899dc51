/*
 * Keeps one voice per playing source, tying the engine's source and clip to a borrowed device
 * source. `Play` makes a voice from a cached clip buffer and a pooled device source; `Update`, run
 * regularly, ends finished voices, refreshes the settings of the rest and frees buffers whose
 * clips are gone. A voice's own pause and the hold on all sound are separate flags, and the device
 * plays a voice only when neither is set. Voices hold their clip strongly but their source weakly,
 * so a playback never prolongs its source's life.
 */
#include "platform/openal_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace tl {
namespace {

// Playbacks at once; later ones play nothing until one ends.
constexpr size_t kMaxSources = 64;

// The device format for the clip's channels; 0 for channel counts the device cannot take.
ALenum FormatOf(const AudioClip& clip) {
  if (clip.channels == 1) return AL_FORMAT_MONO16;
  if (clip.channels == 2) return AL_FORMAT_STEREO16;
  return 0;
}

// The clip's whole frames as 16-bit samples.
std::vector<int16_t> ToPcm16(const AudioClip& clip) {
  // The division drops an unfinished last frame: 7 stereo samples give 7 / 2 * 2 = 6. `channels`
  // must not be zero here, which `BufferFor` ensures by checking the format first.
  size_t count = clip.samples.size() / static_cast<size_t>(clip.channels) * clip.channels;
  std::vector<int16_t> pcm(count);
  for (size_t i = 0; i < count; ++i) {
    float sample = clip.samples[i];
    // NaN and infinity become silence, and the clamp keeps the scaled value within 16 bits: 1.0
    // gives 32767 and -3.0 gives -32767.
    sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
  }
  return pcm;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& reason) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    reason = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    reason = "the sound device could not be set up";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The whole board is on screen: direction tells where a sound is, distance does not soften it.
  alDistanceModel(AL_NONE);
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  // The deletions below act on the current context. Voices go first because a buffer still
  // attached to a source cannot be deleted, and the context is made non-current before it is
  // destroyed.
  alcMakeContextCurrent(context_);
  for (const Voice& voice : voices_) Release(voice);
  voices_.clear();
  if (!freeSources_.empty())
    alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.alBuffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

const OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(const AudioSource& source) const {
  for (const Voice& voice : voices_) {
    if (voice.key != &source) continue;
    // The address alone is not enough: a new source may stand where a destroyed one stood, and the
    // failed lock keeps it from taking over the old voice.
    auto live = voice.source.lock();
    return live && !live->IsRemoved() ? &voice : nullptr;
  }
  return nullptr;
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(const AudioSource& source) {
  return const_cast<Voice*>(std::as_const(*this).Find(source));
}

bool OpenAlAudioBackend::Sounding(const Voice& voice) const {
  // Starts as stopped, so a failed query counts as ended. Initial and paused voices count as
  // sounding, which keeps held playbacks from being dropped.
  ALint state = AL_STOPPED;
  alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
  return state != AL_STOPPED;
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) {
    // The map is keyed by address, which a new clip can inherit from a dead one; comparing the
    // locked pointer tells them apart.
    if (found->second.clip.lock() == clip) return found->second.alBuffer;
    // A clip that ended left its buffer; no playback holds it, since playbacks keep their clip.
    alDeleteBuffers(1, &found->second.alBuffer);
    buffers_.erase(found);
  }
  ALenum format = FormatOf(*clip);
  if (format == 0 || clip->sampleRate <= 0) return 0;
  std::vector<int16_t> pcm = ToPcm16(*clip);
  if (pcm.empty()) return 0;

  // Clears any older error, so the checks below speak only of these calls.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

ALuint OpenAlAudioBackend::TakeSource() {
  if (!freeSources_.empty()) {
    ALuint source = freeSources_.back();
    freeSources_.pop_back();
    return source;
  }
  // Counts sources ever generated, not those in use: they return to the pool and are deleted only
  // at the end, so an empty pool at the limit means all 64 are lent out.
  if (sourceCount_ >= kMaxSources) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++sourceCount_;
  return source;
}

void OpenAlAudioBackend::ApplySettings(const AudioSource& source, ALuint alSource) const {
  alSourcef(alSource, AL_PITCH, std::max(source.pitch, 0.0f));
  alSourcef(alSource, AL_GAIN, EffectiveVolume(source));
  alSourcei(alSource, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  // Both branches write both properties, since a pooled source still carries what its last
  // playback set.
  if (source.spatial) {
    glm::vec3 position = source.Position();
    alSourcei(alSource, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(alSource, AL_POSITION, position.x, position.y, position.z);
  } else {
    alSourcei(alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(alSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

void OpenAlAudioBackend::PlaceListener() {
  for (const Voice& voice : voices_) {
    auto live = voice.source.lock();
    if (!live) continue;
    // The first voice with a living source decides for all. Without a camera the listener stays
    // where it was.
    Camera* camera = live->scene().mainCamera();
    if (!camera) return;
    const Object& eye = camera->object();
    glm::vec3 position = eye.WorldPosition();
    glm::quat rotation = eye.WorldRotation();
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // OpenAL takes the facing direction first, then up, as six floats in a row.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
    return;
  }
}

void OpenAlAudioBackend::Release(const Voice& voice) {
  // A playing source refuses a buffer change, so it is stopped first; detaching then leaves the
  // buffer free to be deleted.
  alSourceStop(voice.alSource);
  alSourcei(voice.alSource, AL_BUFFER, 0);
  freeSources_.push_back(voice.alSource);
}

void OpenAlAudioBackend::EndVoices(const std::function<bool(const Voice&)>& ends) {
  std::erase_if(voices_, [&](const Voice& voice) {
    if (!ends(voice)) return false;
    Release(voice);
    return true;
  });
}

void OpenAlAudioBackend::DropGone() {
  EndVoices([](const Voice& voice) {
    auto live = voice.source.lock();
    return !live || live->IsRemoved();
  });
}

void OpenAlAudioBackend::DropUnusedBuffers() {
  std::erase_if(buffers_, [](const auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.alBuffer);
    return true;
  });
}

void OpenAlAudioBackend::Play(AudioSource& source, float position) {
  // Returns the device sources of dead playbacks to the pool before one is needed, and clears a
  // stale voice that may share this source's address.
  DropGone();
  Stop(source);
  if (!source.clip) return;
  auto place = source.clip->PlaceInClip(position, source.loop);
  if (!place) return;
  // The buffer is sought before a device source is borrowed, so a clip that cannot be uploaded
  // leaves nothing to give back.
  ALuint buffer = BufferFor(source.clip);
  if (buffer == 0) return;
  ALuint alSource = TakeSource();
  if (alSource == 0) return;
  alSourcei(alSource, AL_BUFFER, static_cast<ALint>(buffer));
  ApplySettings(source, alSource);
  alSourcef(alSource, AL_SEC_OFFSET, *place);
  // While every sound is held, the playback waits for `ResumeAll` to begin.
  if (!allPaused_) alSourcePlay(alSource);
  voices_.push_back(Voice{&source, source.weak_from_this(), source.clip, alSource, false, *place});
  PlaceListener();  // a sound that starts now is heard from the right side at once
}

void OpenAlAudioBackend::Stop(const AudioSource& source) {
  // Matched by identity alone: the source may be in its destructor, past locking.
  EndVoices([&](const Voice& voice) { return voice.key == &source; });
}

void OpenAlAudioBackend::Pause(const AudioSource& source) {
  Voice* voice = Find(source);
  // A voice that has run out stays listed until the next cleanup; it must not be marked paused.
  if (!voice || !Sounding(*voice)) return;
  voice->paused = true;
  alSourcePause(voice->alSource);
}

void OpenAlAudioBackend::UnPause(const AudioSource& source) {
  Voice* voice = Find(source);
  if (!voice || !voice->paused || !Sounding(*voice)) return;
  voice->paused = false;
  // Under the hold only the flag changes, and `ResumeAll` then starts the voice.
  if (!allPaused_) alSourcePlay(voice->alSource);
}

void OpenAlAudioBackend::Seek(const AudioSource& source, float position) {
  Voice* voice = Find(source);
  if (!voice || !Sounding(*voice)) return;
  auto place = voice->clip->PlaceInClip(position, source.loop);
  if (!place) {
    Stop(source);
    return;
  }
  alSourcef(voice->alSource, AL_SEC_OFFSET, *place);
  // Kept in step because `Position` answers with it while the playback has not begun.
  voice->startPosition = *place;
}

bool OpenAlAudioBackend::IsPlaying(const AudioSource& source) const {
  const Voice* voice = Find(source);
  // Reads the voice's own flag, so a source silenced only by `PauseAll` still counts as playing.
  return voice && !voice->paused && Sounding(*voice);
}

bool OpenAlAudioBackend::IsPaused(const AudioSource& source) const {
  const Voice* voice = Find(source);
  return voice && voice->paused && Sounding(*voice);
}

std::optional<float> OpenAlAudioBackend::Position(const AudioSource& source) const {
  const Voice* voice = Find(source);
  if (!voice) return std::nullopt;
  ALint state = AL_STOPPED;
  alGetSourcei(voice->alSource, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) return std::nullopt;
  // A playback that has not begun reports no offset of its own.
  if (state == AL_INITIAL) return voice->startPosition;
  ALfloat seconds = 0.0f;
  alGetSourcef(voice->alSource, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlAudioBackend::PauseAll() {
  if (allPaused_) return;
  allPaused_ = true;
  // The voices' own flags stay untouched, so `ResumeAll` can tell which were paused one by one and
  // leave those silent.
  for (const Voice& voice : voices_)
    if (!voice.paused) alSourcePause(voice.alSource);
}

void OpenAlAudioBackend::ResumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  // Playing a stopped source would start it again from the beginning, so voices that have run out
  // are passed over.
  for (const Voice& voice : voices_)
    if (!voice.paused && Sounding(voice)) alSourcePlay(voice.alSource);
}

void OpenAlAudioBackend::Update(float dt) {
  (void)dt;
  // Must come first: the settings loop below follows the raw `key`, which is valid only while the
  // source lives.
  DropGone();
  EndVoices([this](const Voice& voice) { return !Sounding(voice); });
  for (const Voice& voice : voices_) ApplySettings(*voice.key, voice.alSource);
  PlaceListener();
  // Runs after the voices have ended, since a voice's hold on its clip may have been the last one.
  DropUnusedBuffers();
}

std::unique_ptr<AudioBackend> OpenAudioDevice(std::ostream& err, bool mute) {
  if (mute) return std::make_unique<NullAudioBackend>();
  std::string reason;
  // A failed open costs only the sound: the caller gets a usable backend either way.
  if (auto backend = OpenAlAudioBackend::Open(reason)) return backend;
  err << "tidelands: " << reason << "; playing without sound\n";
  return std::make_unique<NullAudioBackend>();
}

}  // namespace tl
