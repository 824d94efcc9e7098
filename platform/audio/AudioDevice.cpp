/*
 * Runs the OpenAL side of sound: opens a device, uploads clips, hands out voices, and ends them
 * softly. AudioDevice is a thin front; the working state sits in a shared AudioBackend, where a
 * null context means silent and turns the OpenAL work into no-ops. Each call to advance moves
 * voiceless sources on, mixes captured sound, ends finished fades, settles pauses and lastly frees
 * buffers of dead clips. Failures are reported as log lines and never thrown here, so the game
 * carries on without sound.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundSource.h"

namespace outrider {

namespace {

// OpenAL's axes are right-handed: the world's +z forward is its -z.
void setAlVector(ALenum what, const glm::vec3& v) { alListener3f(what, v.x, v.y, -v.z); }

}  // namespace

AudioBackend::~AudioBackend() {
  if (!context) return;
  // The deletions below act on the current context, which may belong to another device. Voices go
  // before buffers, since OpenAL refuses to delete a buffer still attached to a source, and the
  // context is released before it is destroyed and its device closed.
  makeCurrent();
  for (const FadingVoice& fade : fading) {
    alSourceStop(fade.voice);
    alDeleteSources(1, &fade.voice);
  }
  for (auto& [id, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
  if (highsFilter) deleteFilters(1, &highsFilter);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

bool AudioBackend::makeCurrent() {
  if (!context) return false;
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  return true;
}

// Buffers are cached by clip id, so sources playing the same clip share one. A failure is not
// cached: the next request tries, and reports, again.
ALuint AudioBackend::bufferFor(const ClipHandle& clip) {
  if (!clip || !makeCurrent()) return 0;
  auto found = buffers.find(clip->id());
  if (found != buffers.end()) return found->second.buffer;
  ALuint buffer = 0;
  // Clears any older error, so that the checks below see only what these calls raise.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    report("audio: could not make a buffer for clip '" + clip->name() + "'; it plays silently");
    return 0;
  }
  // Any channel count other than one is uploaded as stereo.
  const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  const auto& samples = clip->samples();
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    report("audio: could not upload clip '" + clip->name() + "'; it plays silently");
    return 0;
  }
  // The cache holds the clip weakly, so it does not keep unused sounds in memory.
  buffers[clip->id()] = CachedBuffer{clip, buffer};
  return buffer;
}

// Takes over the voice: it is deleted by finishFades or with the backend. Expects the context to
// be current already.
void AudioBackend::fadeOut(ALuint voice, ClipHandle clip) {
  alSourcef(voice, AL_GAIN, 0.0f);
  fading.push_back({voice, std::move(clip), kFadeSeconds});
}

void AudioBackend::finishFades(float realSeconds) {
  if (fading.empty() || !makeCurrent()) return;
  // With 0.03 s to fade and frames of 0.016 s, the first call leaves 0.014 s and the second ends
  // the voice.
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
    // Reported once per backend, as every later sound could hit the same limit.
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
  // OpenAL wants forward and then up in one array, both with z negated like the position.
  const ALfloat orientation[6] = {listener.forward.x, listener.forward.y, -listener.forward.z,
                                  listener.up.x,      listener.up.y,      -listener.up.z};
  alListenerfv(AL_ORIENTATION, orientation);
  // Master volume is the listener's gain, so it scales all voices without touching them one by
  // one.
  alListenerf(AL_GAIN, masterVolume);
}

void AudioBackend::setHighsGain(ALuint voice, float highsGain) {
  // The extension is looked up once, at first use. If it or one of its functions is absent,
  // highsFilter stays 0 and later calls return early.
  if (!filtersChecked) {
    filtersChecked = true;
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
      auto genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
      auto filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
      setFilterValue = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
      deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
      if (genFilters && filteri && setFilterValue && deleteFilters) {
        genFilters(1, &highsFilter);
        filteri(highsFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      }
    }
  }
  if (!highsFilter) return;
  // At full gain the filter is detached rather than set to pass everything.
  if (highsGain >= 1.0f) {
    alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return;
  }
  setFilterValue(highsFilter, AL_LOWPASS_GAIN, 1.0f);
  setFilterValue(highsFilter, AL_LOWPASS_GAINHF, std::clamp(highsGain, 0.0f, 1.0f));
  alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(highsFilter));
}

void AudioBackend::mixFor(float realSeconds) {
  if (!renderMix || !makeCurrent()) return;
  // Whole frames only; the remainder is carried, so 1/60 s frames add up.
  framesOwed += static_cast<double>(realSeconds) * AudioDevice::kCaptureRate;
  const auto frames = static_cast<ALCsizei>(std::floor(framesOwed));
  if (frames <= 0) return;
  // If 735.5 frames are owed, 735 are mixed now and the half is kept for the next call.
  framesOwed -= frames;
  const size_t start = captured.size();
  // Two floats per frame, left and right. The write position is computed after the resize, which
  // may move the storage.
  captured.resize(start + static_cast<size_t>(frames) * 2);
  renderMix(device, captured.data() + start, frames);
}

void AudioBackend::report(const std::string& line) const {
  if (log)
    log(line);
  else
    std::cerr << line << '\n';
}

// Takes ownership of the opened device in either outcome. The members are set only once the
// context is current, so a non-null context means a started device.
bool AudioBackend::start(ALCdevice* opened, const ALCint* attributes) {
  ALCcontext* made = alcCreateContext(opened, attributes);
  if (!made || !alcMakeContextCurrent(made)) {
    if (made) alcDestroyContext(made);
    alcCloseDevice(opened);
    report("audio: the sound device would not start; the game runs silent");
    return false;
  }
  device = opened;
  context = made;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Sends the stored listener pose and volume to the new context, which knows nothing of them yet.
  applyListener();
  return true;
}

namespace {

void openCapturing(AudioBackend& backend) {
  // Both functions are fetched with a null device because they are needed before one is open.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openLoopback && render ? openLoopback(nullptr) : nullptr;
  if (!device) {
    backend.report("audio: this OpenAL cannot mix into memory; the capturing device runs silent");
    return;
  }
  // Plain stereo, no head-related filtering: what is measured is the mix itself.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, AudioDevice::kCaptureRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  // renderMix is set only after a successful start, so capturing() is false when the device fell
  // back to silence.
  if (backend.start(device, attributes)) backend.renderMix = render;
}

}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) : backend_(std::make_shared<AudioBackend>()) {
  // The sink is set before anything is opened, so that failures to open reach it too.
  backend_->log = std::move(options.log);
  if (options.silent) return;
  // OpenAL Soft's own error lines would repeat ours; a player who sets the
  // level still gets them.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (options.capture) {
    openCapturing(*backend_);
    return;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    backend_->report("audio: no sound device could be opened; the game runs silent");
    return;
  }
  backend_->start(device, nullptr);
}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::silent() const { return backend_->context == nullptr; }

std::string AudioDevice::deviceName() const {
  if (!backend_->device) return "silent";
  const ALCchar* name = alcGetString(backend_->device, ALC_DEVICE_SPECIFIER);
  return name ? name : "unnamed";
}

void AudioDevice::setListener(const ListenerPose& pose) {
  // Stored even when silent, so listener() returns what was last set.
  backend_->listener = pose;
  backend_->applyListener();
}

const ListenerPose& AudioDevice::listener() const { return backend_->listener; }

void AudioDevice::setMasterVolume(float volume) {
  backend_->masterVolume = std::clamp(volume, 0.0f, 1.0f);
  backend_->applyListener();
}

float AudioDevice::masterVolume() const { return backend_->masterVolume; }

// Takes real time, not scaled time, because fades and the mixer run on the real clock. With zero
// or negative time only the buffer purge runs.
void AudioDevice::advance(float realSeconds) {
  if (realSeconds > 0.0f) {
    // Copy: a source never removes itself here, but keep the walk safe anyway. The
    // order is of no account: a leaving source hands its slot to the last one.
    const std::vector<SoundSource*> sources = backend_->sources;
    for (SoundSource* source : sources)
      if (!source->voiced()) source->advanceSilently(realSeconds);
    // Mixed before fading voices end or pause, so their ramp down is in the mix.
    backend_->mixFor(realSeconds);
    // Ended fades release their clips here, so a clip held by nothing else loses its buffer in the
    // purge at the end of this same call.
    backend_->finishFades(realSeconds);
    if (!backend_->settling.empty() && backend_->makeCurrent())
      std::erase_if(backend_->settling, [&](SoundSource* source) { return source->settle(realSeconds); });
  }
  backend_->purgeUnusedBuffers();
}

bool AudioDevice::capturing() const { return backend_->renderMix != nullptr; }

// Hands over the samples gathered so far and leaves an empty buffer; a fraction of a frame still
// owed is kept.
std::vector<float> AudioDevice::takeCaptured() { return std::exchange(backend_->captured, {}); }

int AudioDevice::sourceCount() const { return static_cast<int>(backend_->sources.size()); }

}  // namespace outrider
