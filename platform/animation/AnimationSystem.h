#pragma once
// The runtime's animation: the animation files, and every frame (in the
// services' animate step, see Runtime.h) each live state machine and clip
// player advanced by the frame's scaled time, so a pause freezes them.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/RuntimeService.h"

namespace outrider {

// A component the animation system advances.
class AnimatedComponent : public Component {
 public:
  void onCreate() override;
  void onDestroy() override;
  // Scaled seconds since the last call; only while active and enabled.
  virtual void animate(float deltaSeconds) = 0;

 protected:
  // Runs the named operation on every component of this object that has
  // one (through the runtime, so the event log records it). Says once on
  // stderr when nothing on the object has it.
  void callOnObject(const ClipEvent& event, const std::string& clipName);

 private:
  std::vector<std::string> reportedMissing_;
};

class AnimationSystem : public RuntimeService {
 public:
  explicit AnimationSystem(Runtime& runtime);

  AnimationLibrary& library() { return library_; }

  void onAnimate(float deltaSeconds) override;

  void attach(AnimatedComponent& component);
  void detach(AnimatedComponent& component);
  size_t animatedCount() const;

 private:
  AnimationLibrary library_;
  std::vector<AnimatedComponent*> animated_;  // creation order; null once detached
};

}  // namespace outrider
