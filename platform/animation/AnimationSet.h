#pragma once
// One animation file (assets/animations/NAME.json, format in assets/README.md):
// the parameters, clips, layers of states and IK chains of a rig. Parsed and
// checked once, then shared read-only by every state machine and clip player
// that uses it. Names are resolved to indices here so play-time code never
// looks a name up twice.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/CallArgument.h"

namespace outrider {

enum class AnimatedProperty { position, rotation, scale, active };

// Keyframes of one property of one object under the animated object.
// Values are vec4s: xyz for position and scale, Euler degrees for rotation
// (interpolated as angles, so 0 to 360 is a full turn), x = 0 or 1 for active.
struct Track {
  std::string object;  // path below the animated object; empty: the object itself
  AnimatedProperty property = AnimatedProperty::position;
  std::vector<float> times;  // seconds, not decreasing
  std::vector<glm::vec4> values;
};

// Calls an operation by name on the animated object when playback passes `time`.
struct ClipEvent {
  float time = 0.0f;  // seconds into the clip
  std::string operation;
  CallArgument argument;
};

struct Clip {
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time
};

enum class ParameterType { number, flag, trigger };

struct ParameterDefinition {
  std::string name;
  ParameterType type = ParameterType::number;
  float initial = 0.0f;  // flags and triggers: 0 or 1
};

enum class ConditionTest { greater, less, equals, triggerSet };

struct Condition {
  int parameter = 0;
  ConditionTest test = ConditionTest::triggerSet;
  float value = 0.0f;
};

struct Transition {
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised time of the source state
  float duration = 0.0f;  // cross-fade length as a fraction of the source state's length
  float offset = 0.0f;    // normalised time the destination starts at
  bool toSelf = false;    // any-state transitions only: may restart the current state
};

// One point of a one-parameter blend: at `at`, the state shows `clip` alone.
struct BlendPoint {
  float at = 0.0f;
  int clip = 0;
};

struct StateDefinition {
  std::string name;
  std::string tag;
  int clip = -1;  // -1: no clip (a blend, or an empty state lasting 1 s)
  float speed = 1.0f;
  int blendParameter = -1;
  std::vector<BlendPoint> blend;  // sorted by `at`
  std::vector<Transition> transitions;
};

struct LayerDefinition {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<StateDefinition> states;
  std::vector<Transition> fromAnyState;  // checked before the state's own
};

enum class IkGoal { leftHand, rightHand, leftFoot, rightFoot };
constexpr int kIkGoalCount = 4;
const char* ikGoalName(IkGoal goal);

// upper/middle/end joints: the end joint's path; the other two are its parent
// and grandparent.
struct IkChainDefinition {
  std::string end;  // empty: no chain for this goal
  glm::vec3 bend{0.0f, 0.0f, 1.0f};  // where the middle joint points when the chain is straight (object space)
};

class AnimationSet {
 public:
  // Throws SceneDataError naming `file` and the place in it.
  static std::shared_ptr<const AnimationSet> parse(const nlohmann::json& data, std::string name, std::string file);

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const std::vector<ParameterDefinition>& parameters() const { return parameters_; }
  const std::vector<Clip>& clips() const { return clips_; }
  const std::vector<LayerDefinition>& layers() const { return layers_; }
  const IkChainDefinition& ikChain(IkGoal goal) const { return ik_[static_cast<int>(goal)]; }

  int findParameter(std::string_view name) const;
  int findClip(std::string_view name) const;
  int findState(int layer, std::string_view name) const;

 private:
  friend class AnimationSetParser;
  std::string name_;
  std::string file_;
  std::vector<ParameterDefinition> parameters_;
  std::vector<Clip> clips_;
  std::vector<LayerDefinition> layers_;
  std::array<IkChainDefinition, kIkGoalCount> ik_;
};

}  // namespace outrider
