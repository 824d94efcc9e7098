/*
 * Plays the states of an animation set on stacked layers and turns them into one pose per frame.
 * animate drives it: each layer's clock advances and its transitions are tested, the sampled clips
 * are mixed into pose_ and written, then IK is solved and the queued clip events are called last.
 * bound_ is the set that parameters_, layers_ and the channel tables were built from, so indices
 * into them hold only until resetToSet runs. Parameter setters and play calls go through ensureSet
 * first and change only this state; the objects follow at the next animate.
 */
#include "platform/animation/AnimationStateMachine.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/animation/TwoBoneIk.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {

const ComponentRegistration<AnimationStateMachine> animationStateMachineRegistration(
    "AnimationStateMachine", [](ComponentDefinition<AnimationStateMachine>& d) {
      d.field("animations", &AnimationStateMachine::animations);
      d.field("playbackSpeed", &AnimationStateMachine::playbackSpeed);
      d.operation("Play", &AnimationStateMachine::Play);
      d.operation("SetTrigger", &AnimationStateMachine::SetTrigger);
      d.operation("ResetTrigger", &AnimationStateMachine::ResetTrigger);
      d.operation("SetPlaybackSpeed", &AnimationStateMachine::SetPlaybackSpeed);
    });

const std::string kNoState;

}  // namespace

void AnimationStateMachine::onCreate() {
  AnimatedComponent::onCreate();
  ensureSet();
}

// ---------------------------------------------------------------- the set

void AnimationStateMachine::setAnimations(std::shared_ptr<const AnimationSet> set) {
  // The name is taken before the move empties set. resetToSet runs even for the set already bound,
  // so giving the same one again restarts it.
  animations.name = set ? set->name() : std::string();
  animations.set = std::move(set);
  resetToSet();
}

void AnimationStateMachine::setAnimations(const std::string& name) {
  setAnimations(runtime().service<AnimationSystem>().library().get(name));
}

void AnimationStateMachine::ensureSet() {
  // Compares set pointers only: changing animations.name by itself rebinds nothing.
  if (animations.set != bound_) resetToSet();
}

// Everything indexed by the old set is dropped before the null check, so a null set leaves no
// layers and the layer queries give their defaults. IK targets, weights and passes survive; only
// the joints are cleared, so runIk skips the goals until bindObjects has run for the new set.
void AnimationStateMachine::resetToSet() {
  bound_ = animations.set;
  objectsBound_ = false;
  parameters_.clear();
  layers_.clear();
  channels_.clear();
  trackChannels_.clear();
  for (auto& goal : ik_) goal.upper = goal.middle = goal.end = nullptr;
  if (!bound_) return;
  for (const auto& parameter : bound_->parameters()) parameters_.push_back(parameter.initial);
  for (const auto& definition : bound_->layers()) {
    Layer layer;
    layer.current.state = definition.defaultState;
    layer.weight = definition.weight;
    layers_.push_back(std::move(layer));
  }
  if (!layers_.empty()) layers_[0].weight = 1.0f;  // the base layer is the pose
}

// Finds the animated objects; done at the first animate step so children
// added in code after the component are found too.
void AnimationStateMachine::bindObjects() {
  // Cleared only by resetToSet: an object missing now is not looked for again while this set stays
  // bound.
  objectsBound_ = true;
  const AnimationSet& set = *bound_;
  for (const Clip& clip : set.clips()) {
    std::vector<int> tracks;
    for (const Track& track : clip.tracks) {
      int channel = channels_.require(object(), track.object, track.property);
      if (channel < 0)
        warnOnce("object:" + track.object, "animation \"" + set.name() + "\": no object '" + track.object +
                                               "' under '" + object().path() + "' (clip \"" + clip.name + "\")");
      // A missing object keeps its negative entry, so the list stays parallel to clip.tracks.
      tracks.push_back(channel);
    }
    trackChannels_.push_back(std::move(tracks));
  }
  for (int i = 0; i < kIkGoalCount; ++i) {
    const IkChainDefinition& chain = set.ikChain(static_cast<IkGoal>(i));
    if (chain.end.empty()) continue;
    SceneObject* end = object().findDescendant(chain.end);
    if (!end) {
      warnOnce("object:" + chain.end, "animation \"" + set.name() + "\": no IK joint '" + chain.end + "' under '" +
                                          object().path() + "'");
      continue;
    }
    ik_[i].end = end;
    ik_[i].middle = end->parent();
    ik_[i].upper = end->parent()->parent();
    // The joints go back to their animated (or rest) turn each frame, so a
    // partial weight never builds up from one frame to the next.
    for (SceneObject* joint : {end, end->parent(), end->parent()->parent()})
      channels_.require(*joint, "", AnimatedProperty::rotation);
  }
  // Must come after the IK joints have added their channels: buildPose indexes animates with every
  // channel, so it has to be as long as the final list.
  for (size_t l = 0; l < layers_.size(); ++l) {
    Layer& layer = layers_[l];
    layer.animates.assign(channels_.size(), 0);
    auto mark = [&](int clip) {
      for (int channel : trackChannels_[clip])
        if (channel >= 0) layer.animates[channel] = 1;
    };
    for (const StateDefinition& state : set.layers()[l].states) {
      if (state.clip >= 0) mark(state.clip);
      for (const BlendPoint& point : state.blend) mark(point.clip);
    }
  }
}

// The key decides, not the message: asking for one parameter name with two wrong types prints one
// line. The list outlives a change of set, so a name already reported stays quiet with the next
// one.
void AnimationStateMachine::warnOnce(const std::string& key, const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  std::cerr << message << "\n";
}

// ---------------------------------------------------------------- parameters

int AnimationStateMachine::parameterFor(std::string_view name, ParameterType type, const char* use) const {
  if (!bound_) return -1;
  int found = bound_->findParameter(name);
  // A parameter of another type counts as missing, so a setter cannot put a number into a flag's
  // or trigger's slot.
  if (found >= 0 && bound_->parameters()[found].type == type) return found;
  warnOnce("parameter:" + std::string(name),
           "animation \"" + bound_->name() + "\" on '" + object().path() + "': " +
               (found < 0 ? "no parameter \"" + std::string(name) + "\""
                          : "parameter \"" + std::string(name) + "\" is not a " + use));
  return -1;
}

void AnimationStateMachine::setFloat(std::string_view name, float value) {
  ensureSet();
  if (int p = parameterFor(name, ParameterType::number, "float"); p >= 0) parameters_[p] = value;
}

float AnimationStateMachine::getFloat(std::string_view name) const {
  int p = parameterFor(name, ParameterType::number, "float");
  return p >= 0 ? parameters_[p] : 0.0f;
}

void AnimationStateMachine::setBool(std::string_view name, bool value) {
  ensureSet();
  // Flags and triggers share the float array with the numbers, as 1 or 0, which lets
  // conditionsHold read them all alike.
  if (int p = parameterFor(name, ParameterType::flag, "bool"); p >= 0) parameters_[p] = value ? 1.0f : 0.0f;
}

bool AnimationStateMachine::getBool(std::string_view name) const {
  int p = parameterFor(name, ParameterType::flag, "bool");
  return p >= 0 && parameters_[p] != 0.0f;
}

void AnimationStateMachine::setTrigger(std::string_view name) {
  ensureSet();
  if (int p = parameterFor(name, ParameterType::trigger, "trigger"); p >= 0) parameters_[p] = 1.0f;
}

void AnimationStateMachine::resetTrigger(std::string_view name) {
  ensureSet();
  if (int p = parameterFor(name, ParameterType::trigger, "trigger"); p >= 0) parameters_[p] = 0.0f;
}

bool AnimationStateMachine::isTriggerSet(std::string_view name) const {
  int p = parameterFor(name, ParameterType::trigger, "trigger");
  return p >= 0 && parameters_[p] != 0.0f;
}

// ---------------------------------------------------------------- states

bool AnimationStateMachine::layerOk(int layer, const char* use) const {
  if (layer >= 0 && layer < layerCount()) return true;
  if (bound_)
    warnOnce("layer:" + std::to_string(layer), "animation \"" + bound_->name() + "\" on '" + object().path() +
                                                   "': " + use + " on layer " + std::to_string(layer) +
                                                   ", which it does not have");
  return false;
}

// A state that is not negative must be a valid index on this layer. The result points into bound_,
// so use it only while that set is held.
const StateDefinition* AnimationStateMachine::stateOf(int layer, int state) const {
  if (!bound_ || layer < 0 || layer >= layerCount() || state < 0) return nullptr;
  return &bound_->layers()[layer].states[state];
}

bool AnimationStateMachine::play(std::string_view state, int layer, float normalisedTime) {
  ensureSet();
  if (!layerOk(layer, "play")) return false;
  int found = bound_->findState(layer, state);
  if (found < 0) {
    warnOnce("state:" + std::string(state), "animation \"" + bound_->name() + "\" on '" + object().path() +
                                                "': no state \"" + std::string(state) + "\" on layer " +
                                                std::to_string(layer));
    return false;
  }
  Layer& l = layers_[layer];
  // Restarts even the state already playing. A negative time becomes 0, and the fresh flag lets an
  // event exactly at the start time fire on the next advance.
  l.current = {found, std::max(0.0f, normalisedTime), true};
  l.next = {};
  l.progress = 0.0f;
  return true;
}

bool AnimationStateMachine::crossFade(std::string_view state, float normalisedDuration, int layer,
                                      float normalisedOffset) {
  ensureSet();
  if (!layerOk(layer, "cross-fade")) return false;
  int found = bound_->findState(layer, state);
  if (found < 0) return play(state, layer, normalisedOffset);  // reports the name
  Layer& l = layers_[layer];
  // With A fading to B at progress 0.6, a call for C makes B current and fades B to C; at 0.4 it
  // fades A to C. A call for A at 0.4 only cancels the fade, as A is still current; at 0.6 it
  // starts a fade from B back to A.
  if (l.next.state >= 0) {
    if (l.next.state == found) return true;
    // Fading again mid-way: leave from whichever side shows more.
    if (l.progress >= 0.5f) l.current = l.next;
    l.next = {};
    l.progress = 0.0f;
  }
  if (l.current.state == found) return true;
  if (normalisedDuration <= 0.0f) return play(state, layer, normalisedOffset);
  l.next = {found, std::max(0.0f, normalisedOffset), true};
  l.progress = 0.0f;
  // A share of the state being left: 0.25 of a 2 second state gives 0.5 seconds. It is fixed here,
  // so a blend parameter that changes later does not alter the fade.
  l.durationSeconds = normalisedDuration * stateLength(layer, l.current.state);
  return true;
}

float AnimationStateMachine::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void AnimationStateMachine::setLayerWeight(int layer, float weight) {
  ensureSet();
  // Layer 0 is ignored without a message and stays at the weight of 1 given by resetToSet.
  if (layerOk(layer, "a weight") && layer > 0) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

const StateDefinition* AnimationStateMachine::currentState(int layer) const {
  return layer >= 0 && layer < layerCount() ? stateOf(layer, layers_[layer].current.state) : nullptr;
}

const std::string& AnimationStateMachine::currentStateName(int layer) const {
  const StateDefinition* state = currentState(layer);
  return state ? state->name : kNoState;
}

const std::string& AnimationStateMachine::currentStateTag(int layer) const {
  const StateDefinition* state = currentState(layer);
  return state ? state->tag : kNoState;
}

bool AnimationStateMachine::currentStateHasTag(std::string_view tag, int layer) const {
  const StateDefinition* state = currentState(layer);
  return state && !tag.empty() && state->tag == tag;
}

float AnimationStateMachine::currentNormalisedTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? static_cast<float>(layers_[layer].current.time) : 0.0f;
}

bool AnimationStateMachine::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next.state >= 0;
}

const std::string& AnimationStateMachine::nextStateName(int layer) const {
  const StateDefinition* state = stateOf(layer, isInTransition(layer) ? layers_[layer].next.state : -1);
  return state ? state->name : kNoState;
}

float AnimationStateMachine::transitionProgress(int layer) const {
  return isInTransition(layer) ? layers_[layer].progress : 0.0f;
}

// ---------------------------------------------------------------- time

void AnimationStateMachine::blendAt(const StateDefinition& state, int& first, int& second, float& weight) const {
  // Needs at least one blend point, in ascending order of at. Outside their range the end clip
  // plays alone. With points at 0, 2 and 6 and a parameter of 3, the loop passes over the point at
  // 2 and gives the clips at 2 and 6 with weight (3 - 2) / 4 = 0.25.
  const auto& points = state.blend;
  float at = parameters_[state.blendParameter];
  first = second = points.front().clip;
  weight = 0.0f;
  if (at <= points.front().at) return;
  if (at >= points.back().at) {
    first = second = points.back().clip;
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (at > points[i].at) continue;
    first = points[i - 1].clip;
    second = points[i].clip;
    float span = points[i].at - points[i - 1].at;
    weight = span > 0.0f ? (at - points[i - 1].at) / span : 1.0f;
    return;
  }
}

// A blend's length follows its parameter: clips of 1 and 2 seconds at weight 0.25 give 1.25. A
// missing or clipless state counts as 1 second, so advance still has a length to divide by.
float AnimationStateMachine::stateLength(int layer, int state) const {
  const StateDefinition* definition = stateOf(layer, state);
  if (!definition) return 1.0f;
  const auto& clips = bound_->clips();
  if (definition->clip >= 0) return clips[definition->clip].length;
  if (definition->blend.empty()) return 1.0f;
  int first, second;
  float weight;
  blendAt(*definition, first, second, weight);
  return clips[first].length + (clips[second].length - clips[first].length) * weight;
}

bool AnimationStateMachine::stateLoops(int layer, int state) const {
  const StateDefinition* definition = stateOf(layer, state);
  if (!definition) return false;
  if (definition->clip >= 0) return bound_->clips()[definition->clip].loop;
  // The first point's clip decides for the whole blend.
  return !definition->blend.empty() && bound_->clips()[definition->blend.front().clip].loop;
}

// Moves one state's time on; queues the events it passes (of the clip that
// shows most). Returns the normalised step.
double AnimationStateMachine::advance(int layer, StateTime& time, float seconds) {
  const StateDefinition& state = *stateOf(layer, time.state);
  // A 0.5 second step at speed 2 in a 4 second state moves the time by 0.25. A negative state
  // speed counts as 0.
  double step = static_cast<double>(seconds) * std::max(0.0f, state.speed) / stateLength(layer, time.state);
  double from = time.time;
  time.time += step;
  int clip = state.clip;
  if (clip < 0 && !state.blend.empty()) {
    int first, second;
    float weight;
    blendAt(state, first, second, weight);
    clip = weight < 0.5f ? first : second;
  }
  // Only queued here; animate calls the events at the end, since a handler run now could change
  // the set or state in the middle of advancing. A layer with weight 0 queues its events too.
  if (clip >= 0)
    forEventsPassed(bound_->clips()[clip], static_cast<float>(from), static_cast<float>(time.time), time.fresh,
                    [&](const ClipEvent& event) { pending_.push_back({&event, clip}); });
  time.fresh = false;
  return step;
}

void AnimationStateMachine::advanceLayer(int layer, float seconds) {
  Layer& l = layers_[layer];
  // A running transition shuts out others: readyTransition is not asked until it ends, though play
  // and crossFade can cut in. Both states advance and queue events. With a duration of 0.4
  // seconds, a 0.1 second step adds 0.25 to progress.
  if (l.next.state >= 0) {
    advance(layer, l.current, seconds);
    advance(layer, l.next, seconds);
    l.progress = l.durationSeconds > 0.0f ? std::min(1.0f, l.progress + seconds / l.durationSeconds) : 1.0f;
    // The new state keeps the time it reached during the fade; its own transitions are first
    // tested on the next frame.
    if (l.progress >= 1.0f) {
      l.current = l.next;
      l.next = {};
      l.progress = 0.0f;
    }
    return;
  }
  double before = l.current.time;
  advance(layer, l.current, seconds);
  if (const Transition* transition = readyTransition(layer, before)) start(layer, *transition);
}

// Transitions from any state come before the state's own, and the first ready one in list order
// wins. One with neither exit time nor conditions is ready at once.
const Transition* AnimationStateMachine::readyTransition(int layer, double before) const {
  const Layer& l = layers_[layer];
  const LayerDefinition& definition = bound_->layers()[layer];
  const bool loops = stateLoops(layer, l.current.state);
  auto ready = [&](const Transition& transition) {
    if (transition.hasExitTime) {
      // With exit time 0.75 in a loop, a step from 1.7 to 1.8 passes, as floor(1.05) is 1 and
      // floor(0.95) is 0; a step from 1.8 to 1.9 does not. The conditions must hold in the frame
      // of the crossing, or wait for the next loop. Without looping, or with an exit time of 1 or
      // more, the test stays true once reached.
      double exit = transition.exitTime;
      double now = l.current.time;
      // A looping state passes an exit time below 1 once per loop.
      bool passed = loops && exit < 1.0 ? now >= exit && std::floor(now - exit) > std::floor(before - exit)
                                        : now >= exit;
      if (!passed) return false;
    }
    return conditionsHold(transition);
  };
  for (const Transition& transition : definition.fromAnyState) {
    if (!transition.toSelf && transition.to == l.current.state) continue;
    if (ready(transition)) return &transition;
  }
  for (const Transition& transition : definition.states[l.current.state].transitions)
    if (ready(transition)) return &transition;
  return nullptr;
}

// An empty list holds. The negated comparisons make a NaN fail both greater and less, and equals
// is an exact float match.
bool AnimationStateMachine::conditionsHold(const Transition& transition) const {
  for (const Condition& condition : transition.conditions) {
    float value = parameters_[condition.parameter];
    switch (condition.test) {
      case ConditionTest::greater:
        if (!(value > condition.value)) return false;
        break;
      case ConditionTest::less:
        if (!(value < condition.value)) return false;
        break;
      case ConditionTest::equals:
        if (value != condition.value) return false;
        break;
      case ConditionTest::triggerSet:
        if (value == 0.0f) return false;
        break;
    }
  }
  return true;
}

void AnimationStateMachine::start(int layer, const Transition& transition) {
  // Triggers are used up before the next layer advances: if two layers wait on one trigger in the
  // same frame, only the lower one takes it.
  for (const Condition& condition : transition.conditions)
    if (condition.test == ConditionTest::triggerSet) parameters_[condition.parameter] = 0.0f;
  Layer& l = layers_[layer];
  StateTime next{transition.to, transition.offset, true};
  if (transition.duration <= 0.0f) {
    l.current = next;
    return;
  }
  l.durationSeconds = transition.duration * stateLength(layer, l.current.state);
  l.next = next;
  l.progress = 0.0f;
}

// ---------------------------------------------------------------- pose

void AnimationStateMachine::sampleState(int layer, const StateTime& time, std::vector<glm::vec4>& pose) {
  // Fills the channels the clip does not write; they would otherwise keep values from the buffer's
  // last use.
  channels_.restPose(pose);
  const StateDefinition& state = *stateOf(layer, time.state);
  const auto& clips = bound_->clips();
  if (state.clip >= 0) {
    const Clip& clip = clips[state.clip];
    sampleClip(clip, trackChannels_[state.clip], clipSeconds(clip, static_cast<float>(time.time)), pose);
  } else if (!state.blend.empty()) {
    int first, second;
    float weight;
    blendAt(state, first, second, weight);
    // Both clips read the same normalised time, so they keep in step though their lengths differ.
    sampleClip(clips[first], trackChannels_[first], clipSeconds(clips[first], static_cast<float>(time.time)), pose);
    if (weight > 0.0f && second != first) {
      // The second clip starts from rest too, so a property only one of the clips animates blends
      // with its rest value. This overwrites blendPose_, so a caller must pass another buffer as
      // pose.
      channels_.restPose(blendPose_);
      sampleClip(clips[second], trackChannels_[second], clipSeconds(clips[second], static_cast<float>(time.time)),
                 blendPose_);
      mixPose(channels_, pose, blendPose_, weight);
    }
  }
}

void AnimationStateMachine::buildPose() {
  for (int layer = 0; layer < layerCount(); ++layer) {
    const Layer& l = layers_[layer];
    std::vector<glm::vec4>& target = layer == 0 ? pose_ : layerPose_;
    sampleState(layer, l.current, target);
    if (l.next.state >= 0) {
      sampleState(layer, l.next, nextPose_);
      mixPose(channels_, target, nextPose_, l.progress);
    }
    if (layer == 0 || l.weight <= 0.0f) continue;
    const auto& list = channels_.channels();
    // Mixes the channels that some clip of this layer animates, including those its current state
    // does not write. These are at rest in layerPose_, so the layer pulls them towards rest
    // instead of letting the base show through.
    for (size_t c = 0; c < list.size(); ++c)
      if (l.animates[c]) pose_[c] = mixValue(list[c].property, pose_[c], layerPose_[c], l.weight);
  }
}

// ---------------------------------------------------------------- IK

bool AnimationStateMachine::hasIkChain(IkGoal goal) const {
  return bound_ && !bound_->ikChain(goal).end.empty();
}

// Kept whether or not the set has a chain. Until a position is given, runIk takes its weight as 0,
// so a weight set first does not pull the limb to the origin.
void AnimationStateMachine::setIkPosition(IkGoal goal, const glm::vec3& position) {
  ik_[index(goal)].position = position;
  ik_[index(goal)].hasPosition = true;
}

void AnimationStateMachine::setIkRotation(IkGoal goal, const glm::quat& rotation) {
  ik_[index(goal)].rotation = rotation;
  ik_[index(goal)].hasRotation = true;
}

void AnimationStateMachine::setIkPositionWeight(IkGoal goal, float weight) {
  ik_[index(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void AnimationStateMachine::setIkRotationWeight(IkGoal goal, float weight) {
  ik_[index(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void AnimationStateMachine::addIkPass(Component& owner, IkPass pass) {
  ikPasses_.push_back({Ref<Component>(&owner), std::move(pass)});
}

// Clears the owner instead of erasing, since a pass may call this while runIk walks the list by
// index; runIk erases the entries afterwards.
void AnimationStateMachine::removeIkPasses(const Component& owner) {
  for (auto& entry : ikPasses_)
    if (entry.owner.get() == &owner) entry.owner = nullptr;
}

void AnimationStateMachine::runIk() {
  // By index up to today's count: a pass may add passes (they run next frame).
  for (size_t i = 0, count = ikPasses_.size(); i < count; ++i) {
    Component* owner = ikPasses_[i].owner.get();
    if (owner && owner->isLive()) {
      IkPass pass = ikPasses_[i].pass;  // a copy: the pass may add to the list
      pass(*this);
    }
  }
  std::erase_if(ikPasses_, [](const IkPassEntry& entry) { return !entry.owner; });
  // Solved after the passes, so goals and weights they set count in this same frame.
  for (int i = 0; i < kIkGoalCount; ++i) {
    IkGoalState& goal = ik_[i];
    SceneObject* upper = goal.upper.get();
    SceneObject* middle = goal.middle.get();
    SceneObject* end = goal.end.get();
    // Joints are also null once a pass has called setAnimations, so bound_, which may then be
    // null, is not read below.
    if (!upper || !middle || !end) continue;
    TwoBoneGoal solve;
    solve.position = goal.position;
    solve.rotation = goal.rotation;
    solve.positionWeight = goal.hasPosition ? goal.positionWeight : 0.0f;
    solve.rotationWeight = goal.hasRotation ? goal.rotationWeight : 0.0f;
    if (solve.positionWeight <= 0.0f && solve.rotationWeight <= 0.0f) continue;
    // The file gives bend in this object's space, so the hint turns with the object.
    solve.bendHint = transform().directionToWorld(bound_->ikChain(static_cast<IkGoal>(i)).bend);
    solveTwoBone(upper->transform(), middle->transform(), end->transform(), solve);
  }
}

// ---------------------------------------------------------------- the frame

void AnimationStateMachine::animate(float deltaSeconds) {
  ensureSet();
  if (!bound_) {
    warnOnce("set", "AnimationStateMachine on '" + object().path() + "' has no animations");
    return;
  }
  if (!objectsBound_) bindObjects();
  // Held for the frame: an event may give the machine another set.
  std::shared_ptr<const AnimationSet> set = bound_;
  const float seconds = std::max(0.0f, playbackSpeed) * deltaSeconds;
  for (int layer = 0; layer < layerCount(); ++layer) advanceLayer(layer, seconds);
  buildPose();
  // IK bends the joints from their animated turn, so the pose must be written first; the other way
  // round it would overwrite the solved joints.
  channels_.write(pose_);
  runIk();
  if (pending_.empty()) return;
  std::vector<PendingEvent> events;
  // Emptying pending_ first keeps the loop on a list no handler can reach. The pose is already
  // written, so a play or trigger from a handler shows in a later frame.
  events.swap(pending_);
  for (const PendingEvent& pending : events) callOnObject(*pending.event, set->clips()[pending.clip].name);
}

}  // namespace outrider
