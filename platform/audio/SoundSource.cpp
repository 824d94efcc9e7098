#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioDevice.h"

namespace outrider {

SoundSource::SoundSource(AudioDevice& device) : backend_(device.backend_) {
  backendSlot_ = backend_->sources.size();
  backend_->sources.push_back(this);
  voice_ = backend_->newVoice();
  if (voice_) setUpVoice();
}

void SoundSource::setUpVoice() {
  alSourcef(voice_, AL_REFERENCE_DISTANCE, referenceDistance_);
  alSourcef(voice_, AL_MAX_DISTANCE, maxDistance_);
  alSourcef(voice_, AL_GAIN, volume_ * outputGain_);
  if (tone_ < 1.0f) applyTone();  // a fresh voice has no filter, and only a dulled sound needs one
  alSourcef(voice_, AL_PITCH, std::max(pitch_, 0.0f));
  alSourcei(voice_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
  if (clip_) alSourcei(voice_, AL_BUFFER, static_cast<ALint>(backend_->bufferFor(clip_)));
  applyPosition();
}

SoundSource::~SoundSource() {
  leaveHold();
  if (voice_ && backend_->makeCurrent()) {
    alSourceStop(voice_);
    alDeleteSources(1, &voice_);
  }
  // The last source takes this one's slot: leaving costs the same however many there are.
  auto& sources = backend_->sources;
  sources[backendSlot_] = sources.back();
  sources[backendSlot_]->backendSlot_ = backendSlot_;
  sources.pop_back();
}

void SoundSource::setClip(ClipHandle clip) {
  stop();
  clip_ = std::move(clip);
  if (voice_ && backend_->makeCurrent())
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(backend_->bufferFor(clip_)));
}

void SoundSource::setVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_) return;
  volume_ = volume;
  applyGain();
}

void SoundSource::setOutputGain(float gain) {
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (gain == outputGain_) return;
  outputGain_ = gain;
  applyGain();
}

void SoundSource::applyGain() {
  // A held voice stays muted whatever its volume, until its resume turns it up.
  const float gain = hold_ == Hold::None ? volume_ * outputGain_ : 0.0f;
  if (voice_ && backend_->makeCurrent()) alSourcef(voice_, AL_GAIN, gain);
}

void SoundSource::beginSettling(Hold hold) {
  if (hold_ != Hold::Fading && hold_ != Hold::Returning) backend_->settling.push_back(this);
  hold_ = hold;
  settleLeft_ = AudioBackend::kFadeSeconds;
}

void SoundSource::leaveHold() {
  if (hold_ == Hold::Fading || hold_ == Hold::Returning) std::erase(backend_->settling, this);
  hold_ = Hold::None;
}

bool SoundSource::settle(float realSeconds) {
  settleLeft_ -= realSeconds;
  if (settleLeft_ > 0.0f) return false;
  if (hold_ == Hold::Fading) {
    alSourcePause(voice_);
    ALint state = AL_STOPPED;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    // A clip that ended while it faded has nothing left to hold.
    hold_ = state == AL_PAUSED ? Hold::Held : Hold::None;
  } else {
    hold_ = Hold::None;
  }
  if (hold_ == Hold::None) applyGain();
  return true;
}

void SoundSource::setTone(float tone) {
  tone = std::clamp(tone, 0.0f, 1.0f);
  if (tone == tone_) return;
  tone_ = tone;
  if (voice_ && backend_->makeCurrent()) applyTone();
}

void SoundSource::applyTone() {
  // Even steps of tone are even steps in decibels, as the ear hears them.
  backend_->setHighsGain(voice_, std::pow(kDullestHighs, 1.0f - tone_));
}

void SoundSource::setPitch(float pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (voice_ && backend_->makeCurrent()) alSourcef(voice_, AL_PITCH, std::max(pitch_, 0.0f));
}

void SoundSource::setLooping(bool looping) {
  if (looping == looping_) return;
  looping_ = looping;
  if (voice_ && backend_->makeCurrent()) alSourcei(voice_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
}

void SoundSource::setSpatial(bool spatial) {
  if (spatial == spatial_) return;
  spatial_ = spatial;
  applyPosition();
}

void SoundSource::setPosition(const glm::vec3& position) {
  if (position == position_) return;
  position_ = position;
  if (spatial_) applyPosition();
}

void SoundSource::setDistances(float reference, float maximum) {
  reference = std::max(reference, 0.0f);
  maximum = std::max(maximum, reference);
  if (reference == referenceDistance_ && maximum == maxDistance_) return;
  referenceDistance_ = reference;
  maxDistance_ = maximum;
  if (voice_ && backend_->makeCurrent()) {
    alSourcef(voice_, AL_REFERENCE_DISTANCE, referenceDistance_);
    alSourcef(voice_, AL_MAX_DISTANCE, maxDistance_);
  }
}

void SoundSource::applyPosition() {
  if (!voice_ || !backend_->makeCurrent()) return;
  // A flat source rides on the listener, so distance and direction do not apply.
  alSourcei(voice_, AL_SOURCE_RELATIVE, spatial_ ? AL_FALSE : AL_TRUE);
  if (spatial_)
    alSource3f(voice_, AL_POSITION, position_.x, position_.y, -position_.z);
  else
    alSource3f(voice_, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void SoundSource::play() {
  if (!clip_ || clip_->frames() == 0) {
    stop();
    return;
  }
  if (voice_ && backend_->makeCurrent()) {
    alSourceRewind(voice_);  // from the beginning, also out of a pause
    leaveHold();
    // A loop's first sample carries on from its last and is seldom near zero,
    // so a loop comes in as a resume does; a one-shot keeps its attack.
    if (looping_) beginSettling(Hold::Returning);
    applyGain();
    alSourcePlay(voice_);
    return;
  }
  silentPlaying_ = true;
  silentPaused_ = false;
  silentTime_ = 0.0f;
}

void SoundSource::pause() {
  if (!isPlaying()) return;
  if (voice_ && backend_->makeCurrent()) {
    // Cut mid-wave a pause clicks: turned down now, paused once that is mixed.
    beginSettling(Hold::Fading);
    applyGain();
    return;
  }
  silentPlaying_ = false;
  silentPaused_ = true;
}

void SoundSource::resume() {
  if (!isPaused()) return;
  if (voice_ && backend_->makeCurrent()) {
    if (hold_ == Hold::Fading) {  // not paused yet: simply turned back up
      leaveHold();
      applyGain();
      return;
    }
    // A paused OpenAL source plays on from its offset, but at its full gain at
    // once: it starts muted and is turned up once that has been mixed.
    beginSettling(Hold::Returning);
    applyGain();
    alSourcePlay(voice_);
    return;
  }
  silentPaused_ = false;
  silentPlaying_ = true;
}

bool SoundSource::isPaused() const {
  if (voice_ && backend_->makeCurrent()) {
    if (hold_ == Hold::Fading) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
  }
  return silentPaused_;
}

void SoundSource::stop() {
  if (voice_ && backend_->makeCurrent()) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    // A sound cut off while playing clicks: its voice fades out on its own
    // and this source carries on with a fresh one, stopped at once.
    ALuint fresh = state == AL_PLAYING ? backend_->newVoice() : 0;
    leaveHold();
    if (fresh) {
      backend_->fadeOut(voice_, clip_);
      voice_ = fresh;
      setUpVoice();
    } else {
      alSourceStop(voice_);
      alSourceRewind(voice_);
      applyGain();
    }
  }
  silentPlaying_ = false;
  silentPaused_ = false;
  silentTime_ = 0.0f;
}

bool SoundSource::isPlaying() const {
  if (voice_ && backend_->makeCurrent()) {
    if (hold_ == Hold::Fading) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  return silentPlaying_;
}

float SoundSource::playbackTime() const {
  if (voice_ && backend_->makeCurrent()) {
    ALfloat seconds = 0.0f;
    alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  return silentTime_;
}

void SoundSource::advanceSilently(float seconds) {
  if (!silentPlaying_ || !clip_) return;
  const float length = clip_->seconds();
  silentTime_ += seconds * std::max(pitch_, 0.0f);
  if (silentTime_ < length) return;
  if (looping_ && length > 0.0f) {
    silentTime_ = std::fmod(silentTime_, length);
  } else {
    silentPlaying_ = false;
    silentTime_ = 0.0f;
  }
}

}  // namespace outrider
