/*
 * Turns keyframes into values and moves those values between clips, poses and scene objects. Every
 * property travels as a vec4: position and scale in xyz, rotation as a quaternion in xyzw, active
 * as a number tested against one half. A pose is a plain vector indexed by channel, so poses and
 * track lists are only valid with the PoseChannels that numbered them. Values can be sampled into
 * a pose, mixed there with another and written out together, or written one channel at a time.
 */
#include "platform/animation/Pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace outrider {

namespace {
// glm's constructor takes w first, while the vec4 keeps it last.
glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 fromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

glm::quat slerpShort(const glm::quat& a, glm::quat b, float t) {
  // q and -q are the same rotation; flipping one when the dot product is negative makes the blend
  // take the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}
}  // namespace

glm::vec4 readValue(const SceneObject& object, AnimatedProperty property) {
  const Transform& transform = object.transform();
  switch (property) {
    case AnimatedProperty::position: return glm::vec4(transform.localPosition(), 0.0f);
    case AnimatedProperty::rotation: return fromQuat(transform.localRotation());
    case AnimatedProperty::scale: return glm::vec4(transform.localScale(), 0.0f);
    case AnimatedProperty::active: return glm::vec4(object.isShown() ? 1.0f : 0.0f);
  }
  return {};
}

void writeValue(SceneObject& object, AnimatedProperty property, const glm::vec4& value) {
  Transform& transform = object.transform();
  switch (property) {
    case AnimatedProperty::position: transform.setLocalPosition(glm::vec3(value)); break;
    case AnimatedProperty::rotation: transform.setLocalRotation(toQuat(value)); break;
    case AnimatedProperty::scale: transform.setLocalScale(glm::vec3(value)); break;
    case AnimatedProperty::active: object.setShown(value.x >= 0.5f); break;
  }
}

int PoseChannels::require(SceneObject& root, const std::string& path, AnimatedProperty property) {
  SceneObject* target = path.empty() ? &root : root.findDescendant(path);
  if (!target) return -1;
  // Two tracks on the same object and property share one channel, and the rest value stays the one
  // read at the first request.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].target.get() == target && channels_[i].property == property) return static_cast<int>(i);
  channels_.push_back({Ref<SceneObject>(target), property, readValue(*target, property)});
  return static_cast<int>(channels_.size() - 1);
}

void PoseChannels::restPose(std::vector<glm::vec4>& pose) const {
  pose.resize(channels_.size());
  for (size_t i = 0; i < channels_.size(); ++i) pose[i] = channels_[i].rest;
}

void PoseChannels::write(const std::vector<glm::vec4>& pose) const {
  // A pose shorter than the channel list writes only the channels it covers.
  for (size_t i = 0; i < channels_.size() && i < pose.size(); ++i) write(static_cast<int>(i), pose[i]);
}

void PoseChannels::write(int channel, const glm::vec4& value) const {
  const Channel& c = channels_[channel];
  if (SceneObject* target = c.target.get()) writeValue(*target, c.property, value);
}

glm::vec4 sampleTrack(const Track& track, float seconds) {
  const auto& times = track.times;
  glm::vec4 value;
  // Reads the first key without a check, so a track must have at least one, with its times
  // ascending.
  if (seconds <= times.front()) {
    value = track.values.front();
  } else if (seconds >= times.back()) {
    value = track.values.back();
  } else {
    // Finds the first key after seconds; the two tests above ensure that a key exists on both
    // sides. With keys at 0, 1 and 3, a time of 2 gives next = 2, prev = 1 and t = 0.5. A time
    // exactly on a key takes that key as prev, so a switch changes right at its key.
    size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    size_t prev = next - 1;
    float span = times[next] - times[prev];
    float t = span > 0.0f ? (seconds - times[prev]) / span : 1.0f;
    // A switch holds until its next key; the rest move in a straight line.
    value = track.property == AnimatedProperty::active ? track.values[prev]
                                                       : track.values[prev] + (track.values[next] - track.values[prev]) * t;
  }
  // Euler angles are interpolated before the conversion, so keys more than half a turn apart
  // really turn the long way, which a quaternion blend would not do.
  return track.property == AnimatedProperty::rotation ? fromQuat(euler(glm::vec3(value))) : value;
}

glm::vec4 mixValue(AnimatedProperty property, const glm::vec4& a, const glm::vec4& b, float t) {
  // The ends return an input unchanged, with no rounding from the blend.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  switch (property) {
    case AnimatedProperty::position:
    case AnimatedProperty::scale: return a + (b - a) * t;
    case AnimatedProperty::rotation: return fromQuat(slerpShort(toQuat(a), toQuat(b), t));
    case AnimatedProperty::active: return t < 0.5f ? a : b;  // a switch flips half-way
  }
  return b;
}

// Both poses must hold at least one value per channel; sizes are not checked.
void mixPose(const PoseChannels& channels, std::vector<glm::vec4>& pose, const std::vector<glm::vec4>& other,
             float t) {
  const auto& list = channels.channels();
  for (size_t i = 0; i < list.size(); ++i) pose[i] = mixValue(list[i].property, pose[i], other[i], t);
}

// Channels that no track names keep what the pose already held, so the caller decides what lies
// beneath the clip.
void sampleClip(const Clip& clip, const std::vector<int>& trackChannels, float seconds, std::vector<glm::vec4>& pose) {
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    if (int channel = trackChannels[i]; channel >= 0) pose[channel] = sampleTrack(clip.tracks[i], seconds);
}

float clipSeconds(const Clip& clip, float normalisedTime) {
  float n = normalisedTime < 0.0f ? 0.0f : normalisedTime;
  // For a 4 s clip, 2.25 gives 1 s when looping and 4 s when not. Exactly 1 wraps to the start of
  // a looping clip.
  if (clip.loop) n -= std::floor(n);
  else n = std::min(n, 1.0f);
  return n * clip.length;
}

}  // namespace outrider
