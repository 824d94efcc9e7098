#pragma once
// A character's or a panel's animation: the states of an animation file on
// one or more layers, moved between by transitions on parameters and exit
// times, by play and by cross-fade. Each frame (the animate step) it advances
// the states, writes the pose to the object and its children, runs the IK
// passes and solves the IK goals, then calls the clips' events on the object.
//
// Layer 0 is the base; a later layer overrides what its clips animate, by its
// weight. Every property any clip of the file animates is written every
// frame: a state that does not animate it shows the value the object had
// when the machine first played (its rest pose).
//
// Play, cross-fade and parameter changes take effect at the next animate
// step; the queries answer at once. Unknown parameter, state or layer names
// are skipped with one line on stderr per name.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimationSetRef.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Pose.h"

namespace outrider {

class AnimationStateMachine : public AnimatedComponent {
 public:
  AnimationSetRef animations;  // the animation file (assets/animations/NAME.json)
  float playbackSpeed = 1.0f;  // multiplies every state's speed; 0 freezes it, below 0 counts as 0

  void onCreate() override;

  // Another set: parameters take their initial values and every layer starts
  // again in its default state. The name form reads the library and throws
  // SceneDataError on bad data.
  void setAnimations(std::shared_ptr<const AnimationSet> set);
  void setAnimations(const std::string& name);

  // --- parameters
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires, or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  // --- states. Times are normalised: 1 is one length of the state.
  // Jumps to the state at that time, ending any transition of the layer.
  bool play(std::string_view state, int layer = 0, float normalisedTime = 0.0f);
  // Blends from the current state to this one over normalisedDuration of the
  // current state's length; the new state starts at normalisedOffset. Fading
  // to the state already playing (or already faded to) changes nothing. A
  // fade begun during another leaves from whichever of its two states shows
  // more, at once.
  bool crossFade(std::string_view state, float normalisedDuration, int layer = 0, float normalisedOffset = 0.0f);
  void setPlaybackSpeed(float speed) { playbackSpeed = speed; }
  float getPlaybackSpeed() const { return playbackSpeed; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // --- what plays. In a transition the current state is the one being left.
  const std::string& currentStateName(int layer = 0) const;
  const std::string& currentStateTag(int layer = 0) const;
  bool currentStateHasTag(std::string_view tag, int layer = 0) const;
  // Counts loops in its integer part; a state that does not loop keeps
  // counting past 1 while it holds its last pose.
  float currentNormalisedTime(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& nextStateName(int layer = 0) const;  // empty when not in a transition
  float transitionProgress(int layer = 0) const;         // 0..1, 0 when not in a transition

  // --- IK: goals in world space, weights 0..1. Goals and weights hold until
  // changed; a goal without a chain in the file is ignored.
  void setIkPosition(IkGoal goal, const glm::vec3& position);
  void setIkRotation(IkGoal goal, const glm::quat& rotation);
  void setIkPositionWeight(IkGoal goal, float weight);
  void setIkRotationWeight(IkGoal goal, float weight);
  float ikPositionWeight(IkGoal goal) const { return ik_[index(goal)].positionWeight; }
  float ikRotationWeight(IkGoal goal) const { return ik_[index(goal)].rotationWeight; }
  bool hasIkChain(IkGoal goal) const;
  // Called every frame after the pose is written and before the goals are
  // solved, while `owner` is active and enabled; dropped when it is destroyed.
  using IkPass = std::function<void(AnimationStateMachine&)>;
  void addIkPass(Component& owner, IkPass pass);
  void removeIkPasses(const Component& owner);

  void animate(float deltaSeconds) override;

  // Named operations, for scene data and clip events.
  void Play(const std::string& state) { play(state); }
  void SetTrigger(const std::string& name) { setTrigger(name); }
  void ResetTrigger(const std::string& name) { resetTrigger(name); }
  void SetPlaybackSpeed(float speed) { setPlaybackSpeed(speed); }

 private:
  struct StateTime {
    int state = -1;
    double time = 0.0;  // normalised, counting loops
    bool fresh = true;  // just started: an event exactly at `time` still fires
  };
  struct Layer {
    StateTime current;
    StateTime next;             // state -1: no transition
    float progress = 0.0f;
    float durationSeconds = 0.0f;
    float weight = 1.0f;
    std::vector<char> animates;  // per channel: some clip of this layer writes it
  };
  struct IkGoalState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPosition = false;
    bool hasRotation = false;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    Ref<SceneObject> upper, middle, end;
  };
  struct IkPassEntry {
    Ref<Component> owner;
    IkPass pass;
  };
  struct PendingEvent {
    const ClipEvent* event;
    int clip;
  };

  static int index(IkGoal goal) { return static_cast<int>(goal); }
  // Catches a set given by writing `animations` directly.
  void ensureSet();
  void resetToSet();
  void bindObjects();
  int parameterFor(std::string_view name, ParameterType type, const char* use) const;
  const StateDefinition* stateOf(int layer, int state) const;
  const StateDefinition* currentState(int layer) const;
  bool layerOk(int layer, const char* use) const;
  void warnOnce(const std::string& key, const std::string& message) const;

  float stateLength(int layer, int state) const;
  bool stateLoops(int layer, int state) const;
  // The blend's two clips and the weight of the second.
  void blendAt(const StateDefinition& state, int& first, int& second, float& weight) const;
  double advance(int layer, StateTime& time, float seconds);
  void advanceLayer(int layer, float seconds);
  const Transition* readyTransition(int layer, double before) const;
  bool conditionsHold(const Transition& transition) const;
  void start(int layer, const Transition& transition);
  void sampleState(int layer, const StateTime& time, std::vector<glm::vec4>& pose);
  void buildPose();
  void runIk();

  std::shared_ptr<const AnimationSet> bound_;
  bool objectsBound_ = false;
  std::vector<float> parameters_;
  std::vector<Layer> layers_;
  std::array<IkGoalState, kIkGoalCount> ik_;
  std::vector<IkPassEntry> ikPasses_;

  PoseChannels channels_;
  std::vector<std::vector<int>> trackChannels_;  // per clip, per track
  std::vector<glm::vec4> pose_, layerPose_, nextPose_, blendPose_;
  std::vector<PendingEvent> pending_;
  mutable std::vector<std::string> warned_;
};

}  // namespace outrider
