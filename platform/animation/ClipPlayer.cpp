/*
 * Advances one clip of a shared animation set on a normalised clock and writes its sampled tracks
 * straight to the scene. A play request only picks the clip and rewinds the clock; the next
 * animate call moves time, writes the pose and then fires the events passed. The entry points that
 * start or advance a clip first compare the public animations field with the set last bound, so
 * assigning that field directly also works. Object paths are resolved at the first animate after a
 * change of set.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<ClipPlayer> clipPlayerRegistration("ClipPlayer", [](ComponentDefinition<ClipPlayer>& d) {
  d.field("animations", &ClipPlayer::animations);
  d.field("defaultClip", &ClipPlayer::defaultClip);
  d.field("playOnStart", &ClipPlayer::playOnStart);
  d.operation("Play", &ClipPlayer::Play);
  d.operation("Stop", &ClipPlayer::Stop);
});
const std::string kNoClip;
}  // namespace

void ClipPlayer::onCreate() {
  AnimatedComponent::onCreate();
  ensureSet();
  if (playOnStart && bound_) play();
}

void ClipPlayer::setAnimations(std::shared_ptr<const AnimationSet> set) {
  // The name is taken before the move below, which leaves the pointer empty.
  animations.name = set ? set->name() : std::string();
  animations.set = std::move(set);
  ensureSet();
}

// Compares the pointers, not the contents. A different set invalidates the channels and the clip
// index, so both are dropped and playback stops until play is called again. Warnings already given
// are kept.
void ClipPlayer::ensureSet() {
  if (animations.set == bound_) return;
  bound_ = animations.set;
  objectsBound_ = false;
  channels_.clear();
  trackChannels_.clear();
  clip_ = -1;
  playing_ = false;
}

// Needs a non-null bound_. Builds trackChannels_[clip][track] for every clip at once, so switching
// clips later needs no new lookup.
void ClipPlayer::bindObjects() {
  objectsBound_ = true;
  for (const Clip& clip : bound_->clips()) {
    std::vector<int> tracks;
    for (const Track& track : clip.tracks) {
      int channel = channels_.require(object(), track.object, track.property);
      if (channel < 0 && std::find(warned_.begin(), warned_.end(), track.object) == warned_.end()) {
        warned_.push_back(track.object);
        std::cerr << "animation \"" << bound_->name() << "\": no object '" << track.object << "' under '"
                  << object().path() << "' (clip \"" << clip.name << "\")\n";
      }
      // A missing object still gets its -1, which keeps this list in step with the clip's tracks.
      tracks.push_back(channel);
    }
    trackChannels_.push_back(std::move(tracks));
  }
}

int ClipPlayer::defaultClipIndex() const {
  if (!bound_ || bound_->clips().empty()) return -1;
  return defaultClip.empty() ? 0 : bound_->findClip(defaultClip);
}

void ClipPlayer::play() {
  ensureSet();
  if (defaultClip.empty()) {
    if (defaultClipIndex() >= 0) play(bound_->clips().front().name);
  } else {
    play(defaultClip);
  }
}

bool ClipPlayer::play(std::string_view name) {
  ensureSet();
  int found = bound_ ? bound_->findClip(name) : -1;
  if (found < 0) {
    // The prefix keeps clip names apart from the object paths that bindObjects stores in the same
    // list.
    std::string key = "clip:" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
      warned_.push_back(key);
      std::cerr << "ClipPlayer on '" << object().path() << "': no clip \"" << name << "\""
                << (bound_ ? " in animation \"" + bound_->name() + "\"" : std::string(" (no animations)")) << "\n";
    }
    return false;
  }
  clip_ = found;
  time_ = 0.0;
  fresh_ = true;
  playing_ = true;
  return true;
}

void ClipPlayer::Play(const std::string& clip) {
  if (clip.empty()) play();
  else play(clip);
}

void ClipPlayer::stop() { playing_ = false; }

bool ClipPlayer::isPlaying(std::string_view clip) const {
  return playing_ && bound_ && clip_ >= 0 && bound_->clips()[clip_].name == clip;
}

const std::string& ClipPlayer::currentClip() const {
  return bound_ && clip_ >= 0 ? bound_->clips()[clip_].name : kNoClip;
}

float ClipPlayer::time() const {
  return bound_ && clip_ >= 0 ? clipSeconds(bound_->clips()[clip_], static_cast<float>(time_)) : 0.0f;
}

void ClipPlayer::animate(float deltaSeconds) {
  ensureSet();
  if (!playing_ || !bound_) return;
  if (!objectsBound_) bindObjects();
  // An event may replace the set or start another clip, so this copy keeps the clip and its events
  // alive to the end of the call.
  std::shared_ptr<const AnimationSet> set = bound_;
  const int index = clip_;
  const Clip& clip = set->clips()[index];
  double from = time_;
  // Time counts in clip lengths: 0.5 s of a 2 s clip adds 0.25. A negative delta counts as zero.
  time_ += static_cast<double>(std::max(0.0f, deltaSeconds)) / clip.length;
  if (!clip.loop && time_ >= 1.0) {
    time_ = 1.0;
    playing_ = false;
  }
  float seconds = clipSeconds(clip, static_cast<float>(time_));
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    if (int channel = trackChannels_[index][i]; channel >= 0)
      channels_.write(channel, sampleTrack(clip.tracks[i], seconds));
  // Events are collected first and called last, when the clock is settled. If one of them calls
  // play, the new clip's time_ and fresh_ are not overwritten here.
  std::vector<const ClipEvent*> events;
  forEventsPassed(clip, static_cast<float>(from), static_cast<float>(time_), fresh_,
                  [&](const ClipEvent& event) { events.push_back(&event); });
  fresh_ = false;
  // Wrapped only after the events are gathered, as they need the unwrapped span: going from 0.9 to
  // 1.1 passes an event at 0.05 as 1.05, and the clock then becomes 0.1.
  if (clip.loop) time_ -= std::floor(time_);
  for (const ClipEvent* event : events) callOnObject(*event, clip.name);
}

}  // namespace outrider
