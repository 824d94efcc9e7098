#pragma once
// What clips write: channels (one property of one object under the animated
// object), sampling of keyframes, mixing of poses, and the events a stretch
// of playback passes.

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/AnimationSet.h"
#include "platform/core/Ref.h"

namespace outrider {

class SceneObject;

struct Channel {
  Ref<SceneObject> target;
  AnimatedProperty property = AnimatedProperty::position;
  glm::vec4 rest{0.0f};  // the value the object had when it was bound
};

class PoseChannels {
 public:
  void clear() { channels_.clear(); }
  // The channel of `property` on the object at `path` under root (made on
  // first request, with the object's present value as its rest value); -1
  // when there is no such object.
  int require(SceneObject& root, const std::string& path, AnimatedProperty property);
  const std::vector<Channel>& channels() const { return channels_; }
  size_t size() const { return channels_.size(); }
  void restPose(std::vector<glm::vec4>& pose) const;
  // Writes every channel whose object still exists.
  void write(const std::vector<glm::vec4>& pose) const;
  void write(int channel, const glm::vec4& value) const;

 private:
  std::vector<Channel> channels_;
};

glm::vec4 readValue(const SceneObject& object, AnimatedProperty property);
void writeValue(SceneObject& object, AnimatedProperty property, const glm::vec4& value);

// The track's value at `seconds`: held before the first key and after the
// last, linear between (rotations by their Euler angles, returned as a
// quaternion), steps for active.
glm::vec4 sampleTrack(const Track& track, float seconds);
glm::vec4 mixValue(AnimatedProperty property, const glm::vec4& a, const glm::vec4& b, float t);
// pose = mix(pose, other, t) on every channel.
void mixPose(const PoseChannels& channels, std::vector<glm::vec4>& pose, const std::vector<glm::vec4>& other, float t);
// Writes the clip's tracks at `seconds` into the pose; trackChannels[i] is
// the channel of track i (-1: skipped).
void sampleClip(const Clip& clip, const std::vector<int>& trackChannels, float seconds, std::vector<glm::vec4>& pose);

// Seconds into the clip at a normalised time that counts loops in its integer
// part: wrapped for looping clips, held at the end for others.
float clipSeconds(const Clip& clip, float normalisedTime);

// The events passed while playback moved from `from` to `to` (normalised,
// counting loops), in order; an event exactly at `from` counts only when
// includeFrom (playback has just started there).
template <class Fire>
void forEventsPassed(const Clip& clip, float from, float to, bool includeFrom, Fire fire) {
  constexpr int kMaxLoopsPerFrame = 8;  // a tiny looping clip on a long frame must not flood the log
  if (clip.events.empty() || to < from) return;
  const float length = clip.length;
  if (!clip.loop) {
    for (const ClipEvent& event : clip.events) {
      float at = event.time / length;
      if ((at > from || (includeFrom && at == from)) && at <= to) fire(event);
    }
    return;
  }
  float cycle = std::floor(from);
  for (int loop = 0; loop <= kMaxLoopsPerFrame && cycle <= to; ++loop, cycle += 1.0f) {
    for (const ClipEvent& event : clip.events) {
      float at = cycle + event.time / length;
      if ((at > from || (includeFrom && at == from)) && at <= to) fire(event);
    }
  }
}

}  // namespace outrider
