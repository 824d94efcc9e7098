#pragma once
// Plays one clip of an animation file at a time on its object and children:
// the default clip from creation (when playOnStart), others by name. Only the
// playing clip's properties are written; stopping holds the pose where it is.
// A clip that does not loop stops by itself at its end, after its last events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSetRef.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Pose.h"

namespace outrider {

class ClipPlayer : public AnimatedComponent {
 public:
  AnimationSetRef animations;  // the animation file whose clips it plays
  std::string defaultClip;     // empty: the file's first clip
  bool playOnStart = true;     // start the default clip when created

  void onCreate() override;

  void setAnimations(std::shared_ptr<const AnimationSet> set);
  // The default clip from its start (also when it is playing).
  void play();
  // False, with one line on stderr, when the file has no such clip.
  bool play(std::string_view clip);
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view clip) const;
  // The clip last started; empty before any.
  const std::string& currentClip() const;
  // Seconds into the current clip.
  float time() const;

  void animate(float deltaSeconds) override;

  // Named operations; an empty name plays the default clip.
  void Play(const std::string& clip);
  void Stop() { stop(); }

 private:
  void ensureSet();
  void bindObjects();
  int defaultClipIndex() const;

  std::shared_ptr<const AnimationSet> bound_;
  bool objectsBound_ = false;
  PoseChannels channels_;
  std::vector<std::vector<int>> trackChannels_;
  int clip_ = -1;
  double time_ = 0.0;  // normalised; wrapped after each loop
  bool fresh_ = false;
  bool playing_ = false;
  std::vector<std::string> warned_;
};

}  // namespace outrider
