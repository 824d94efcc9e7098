#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundSource.h"

namespace outrider {

namespace {

// OpenAL's axes are right-handed: the world's +z forward is its -z.
void setAlVector(ALenum what, const glm::vec3& v) { alListener3f(what, v.x, v.y, -v.z); }

}  // namespace

AudioBackend::~AudioBackend() {
  if (!context) return;
  makeCurrent();
  for (const FadingVoice& fade : fading) {
    alSourceStop(fade.voice);
    alDeleteSources(1, &fade.voice);
  }
  for (auto& [id, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

bool AudioBackend::makeCurrent() {
  if (!context) return false;
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  return true;
}

ALuint AudioBackend::bufferFor(const ClipHandle& clip) {
  if (!clip || !makeCurrent()) return 0;
  auto found = buffers.find(clip->id());
  if (found != buffers.end()) return found->second.buffer;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    report("audio: could not make a buffer for clip '" + clip->name() + "'; it plays silently");
    return 0;
  }
  const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  const auto& samples = clip->samples();
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    report("audio: could not upload clip '" + clip->name() + "'; it plays silently");
    return 0;
  }
  buffers[clip->id()] = CachedBuffer{clip, buffer};
  return buffer;
}

namespace {
// Long enough for two mixing updates of OpenAL Soft.
constexpr float kFadeSeconds = 0.03f;
}  // namespace

void AudioBackend::fadeOut(ALuint voice, ClipHandle clip) {
  alSourcef(voice, AL_GAIN, 0.0f);
  fading.push_back({voice, std::move(clip), kFadeSeconds});
}

void AudioBackend::finishFades(float realSeconds) {
  if (fading.empty() || !makeCurrent()) return;
  for (FadingVoice& fade : fading) fade.secondsLeft -= realSeconds;
  std::erase_if(fading, [](const FadingVoice& fade) {
    if (fade.secondsLeft > 0.0f) return false;
    alSourceStop(fade.voice);
    alDeleteSources(1, &fade.voice);
    return true;
  });
}

ALuint AudioBackend::newVoice() {
  if (!makeCurrent()) return 0;
  ALuint voice = 0;
  alGetError();
  alGenSources(1, &voice);
  if (alGetError() != AL_NO_ERROR) {
    if (!voicesExhaustedReported) {
      report("audio: the device has no more voices (" + std::to_string(sources.size()) +
             " sources); further sources play silently");
      voicesExhaustedReported = true;
    }
    return 0;
  }
  return voice;
}

void AudioBackend::purgeUnusedBuffers() {
  if (!makeCurrent()) return;
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioBackend::applyListener() {
  if (!makeCurrent()) return;
  setAlVector(AL_POSITION, listener.position);
  const ALfloat orientation[6] = {listener.forward.x, listener.forward.y, -listener.forward.z,
                                  listener.up.x,      listener.up.y,      -listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, masterVolume);
}

void AudioBackend::report(const std::string& line) const {
  if (log)
    log(line);
  else
    std::cerr << line << '\n';
}

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) : backend_(std::make_shared<AudioBackend>()) {
  backend_->log = std::move(options.log);
  if (options.silent) return;
  // OpenAL Soft's own error lines would repeat ours; a player who sets the
  // level still gets them.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    backend_->report("audio: no sound device could be opened; the game runs silent");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    backend_->report("audio: the sound device would not start; the game runs silent");
    return;
  }
  backend_->device = device;
  backend_->context = context;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  backend_->applyListener();
}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::silent() const { return backend_->context == nullptr; }

std::string AudioDevice::deviceName() const {
  if (!backend_->device) return "silent";
  const ALCchar* name = alcGetString(backend_->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "unnamed";
}

void AudioDevice::setListener(const ListenerPose& pose) {
  backend_->listener = pose;
  backend_->applyListener();
}

const ListenerPose& AudioDevice::listener() const { return backend_->listener; }

void AudioDevice::setMasterVolume(float volume) {
  backend_->masterVolume = std::clamp(volume, 0.0f, 1.0f);
  backend_->applyListener();
}

float AudioDevice::masterVolume() const { return backend_->masterVolume; }

void AudioDevice::advance(float realSeconds) {
  if (realSeconds > 0.0f) {
    // Copy: a source never removes itself here, but keep the walk safe anyway.
    const std::vector<SoundSource*> sources = backend_->sources;
    for (SoundSource* source : sources)
      if (!source->voiced()) source->advanceSilently(realSeconds);
    backend_->finishFades(realSeconds);
  }
  backend_->purgeUnusedBuffers();
}

int AudioDevice::sourceCount() const { return static_cast<int>(backend_->sources.size()); }

}  // namespace outrider
