#pragma once
// Internal to platform/audio: the state the device and its sources share. It
// lives until the last source is gone, so sources may outlive the device
// object without touching a destroyed OpenAL context.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundClip.h"

namespace outrider {

struct AudioBackend {
  ~AudioBackend();

  // Gives an opened device a context; false (the device closed, reported)
  // when it will not start.
  bool start(ALCdevice* opened, const ALCint* attributes);
  // Makes this context current (several devices may exist one after another
  // in tests); false when silent.
  bool makeCurrent();
  // The OpenAL buffer holding the clip, uploaded on first use; 0 when silent.
  ALuint bufferFor(const ClipHandle& clip);
  // A new OpenAL source, or 0 when silent or out of voices.
  ALuint newVoice();
  void purgeUnusedBuffers();
  // Voices of sounds that were stopped while playing: turned down at once
  // (OpenAL Soft ramps a gain change over its next mix, a few milliseconds, so
  // the wave does not cut off mid-swing) and stopped once the ramp is done.
  void fadeOut(ALuint voice, ClipHandle clip);
  void finishFades(float realSeconds);
  // How long a gain ramp takes to be mixed for sure: two mixing updates.
  static constexpr float kFadeSeconds = 0.03f;
  void applyListener();
  void report(const std::string& line) const;
  // Puts the voice's highs at `highsGain` (1: untouched); does nothing
  // without the device's filter extension.
  void setHighsGain(ALuint voice, float highsGain);
  // A capturing device mixes here what a sound card would have played over
  // these real seconds, onto the end of `captured`.
  void mixFor(float realSeconds);

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  AudioDevice::LogSink log;
  ListenerPose listener;
  float masterVolume = 1.0f;
  bool voicesExhaustedReported = false;

  // One filter object serves every voice: a source copies its values when
  // the filter is attached.
  ALuint highsFilter = 0;
  bool filtersChecked = false;
  LPALFILTERF setFilterValue = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;

  void (*renderMix)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;  // capturing devices only
  std::vector<float> captured;
  double framesOwed = 0.0;

  // A buffer stays while its clip lives; sources hold their clip, so an
  // expired clip has no source attached and its buffer can go.
  struct CachedBuffer {
    std::weak_ptr<const SoundClip> clip;
    ALuint buffer = 0;
  };
  std::unordered_map<std::uint64_t, CachedBuffer> buffers;
  std::vector<SoundSource*> sources;

  struct FadingVoice {
    ALuint voice = 0;
    ClipHandle clip;  // keeps its buffer until the voice is gone
    float secondsLeft = 0.0f;
  };
  std::vector<FadingVoice> fading;
  // Sources whose pause or resume is still fading (SoundSource's hold).
  std::vector<SoundSource*> settling;
};

}  // namespace outrider
