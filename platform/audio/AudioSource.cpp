/*
 * Ties a scene object's sound fields to a device-level SoundSource. sound() creates that source
 * and joins the audio system on first use, and sync() then carries the clip and settings over, at
 * each frame's end and before play(). A clip the worker is still making leaves a pending play,
 * which a later sync() turns into a real one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<AudioSource> audioSourceRegistration("AudioSource", [](ComponentDefinition<AudioSource>& d) {
  d.field("clip", &AudioSource::clip);
  d.field("volume", &AudioSource::volume);
  d.field("pitch", &AudioSource::pitch);
  d.field("loop", &AudioSource::loop);
  d.field("playOnCreate", &AudioSource::playOnCreate);
  d.field("spatial", &AudioSource::spatial);
  d.field("minDistance", &AudioSource::minDistance);
  d.field("maxDistance", &AudioSource::maxDistance);
  d.field("group", &AudioSource::group);
  d.field("tone", &AudioSource::tone);
  d.operation("Play", &AudioSource::play);
  d.operation("Stop", &AudioSource::stop);
  d.operation("Pause", &AudioSource::pause);
  d.operation("Resume", &AudioSource::resume);
});
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  // Set only where the source attaches, so a source that never made its sound has nothing to
  // leave.
  if (system_) system_->detach(*this);
}

// The sound is made on first need, so a source reached by another
// component's onCreate before its own works all the same.
SoundSource& AudioSource::sound() const {
  if (!sound_) {
    // Const getters such as isPlaying() may be the first to need the sound, yet attaching writes
    // the source's slot.
    auto* self = const_cast<AudioSource*>(this);
    self->system_ = &runtime().service<AudioSystem>();
    sound_ = std::make_unique<SoundSource>(system_->device());
    system_->attach(*self);
  }
  return *sound_;
}

void AudioSource::onCreate() { sync(); }

void AudioSource::onDestroy() {
  // Tests sound_ rather than calling sound(), which would create and attach a sound during
  // teardown.
  if (sound_) sound_->stop();
}

void AudioSource::sync() {
  SoundSource& s = sound();
  if (appliedClip_ != clip) {
    ClipHandle next;
    clipComing_ = false;
    if (!clip.empty()) next = system_->clip(clip, object().path(), clipComing_);
    if (clipComing_) {
      // appliedClip_ keeps its old value while the clip is coming, so the next sync() asks for it
      // again.
      if (s.clip()) s.setClip(nullptr);  // the old clip is not what was asked for
    } else {
      // Recorded for an unknown name too, so a missing clip is not looked up every frame.
      appliedClip_ = clip;
      s.setClip(std::move(next));
      if (playWhenReady_) {
        playWhenReady_ = false;
        // Settings go in before play(), so the sound starts at the right volume and place.
        applySettings(s);
        s.play();
        return;
      }
    }
  }
  applySettings(s);
}

void AudioSource::applySettings(SoundSource& s) {
  s.setVolume(volume);
  volume = s.volume();
  // Compared here first: this runs for every source every frame.
  if (system_ && system_->groupVolume(group) != s.outputGain()) s.setOutputGain(system_->groupVolume(group));
  if (tone != s.tone()) {
    s.setTone(tone);
    tone = s.tone();
  }
  s.setPitch(pitch);
  s.setLooping(loop);
  s.setDistances(minDistance, maxDistance);
  s.setSpatial(spatial);
  // Repeated at every frame's end, which is how the sound follows its object.
  if (spatial) s.setPosition(transform().position());
}

void AudioSource::play() {
  if (!isLive()) return;
  // Brings in fields written directly, so a clip name assigned just before is the one that plays.
  sync();
  if (clipComing_) {
    playWhenReady_ = true;
    return;
  }
  sound().play();
}

void AudioSource::stop() {
  // Without this a stopped source would still start once its clip was ready.
  playWhenReady_ = false;
  sound().stop();
}

void AudioSource::pause() { sound().pause(); }

void AudioSource::resume() {
  if (isLive()) sound().resume();
}

bool AudioSource::isPaused() const { return sound().isPaused(); }

bool AudioSource::isPlaying() const { return playWhenReady_ || sound().isPlaying(); }

float AudioSource::playbackTime() const { return sound().playbackTime(); }

void AudioSource::setClip(const std::string& name) {
  clip = name;
  sync();
}

void AudioSource::setClip(ClipHandle made) {
  clip = made ? made->name() : std::string();
  // Marking the name as applied keeps sync() from looking it up in the library and replacing this
  // clip.
  appliedClip_ = clip;
  clipComing_ = false;
  sound().setClip(std::move(made));
}

ClipHandle AudioSource::currentClip() const { return sound().clip(); }

void AudioSource::setVolume(float value) {
  volume = value;
  sound().setVolume(value);
  volume = sound().volume();
}

void AudioSource::setPitch(float value) {
  pitch = value;
  sound().setPitch(value);
}

void AudioSource::setTone(float value) {
  sound().setTone(value);
  tone = sound().tone();
}

void AudioSource::setLoop(bool value) {
  loop = value;
  sound().setLooping(value);
}

void AudioSource::setSpatial(bool value) {
  spatial = value;
  sync();
}

}  // namespace outrider
