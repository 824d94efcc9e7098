/*
 * Turns the JSON of one animation file into an AnimationSet, checking it on the way, and looks
 * names up in the finished set. Parsing runs in a fixed order, parameters, clips, layers, then IK,
 * because states and transitions store indices into what was read before them. A stack of place
 * names follows the reading position, and the first problem throws with that place in its message.
 * The set is handed out only when the whole file has been read, so callers never get a half-filled
 * one.
 */
#include "platform/animation/AnimationSet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <set>

#include "platform/core/Limits.h"
#include "platform/core/SceneDataError.h"
#include "platform/math/Math.h"

namespace outrider {

using Json = nlohmann::json;

// These names are also the keys of the file's "ik" object, so changing one changes the file
// format.
const char* ikGoalName(IkGoal goal) {
  switch (goal) {
    case IkGoal::leftHand: return "leftHand";
    case IkGoal::rightHand: return "rightHand";
    case IkGoal::leftFoot: return "leftFoot";
    case IkGoal::rightFoot: return "rightFoot";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// Linear search for an exact match, -1 when there is none. The parser also uses that answer to
// refuse duplicates, since a second entry of the same name could never be found here.
int AnimationSet::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationSet::findClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state.
int AnimationSet::findState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Reads one file; every failure is one line naming the file and the place in it.
class AnimationSetParser {
 public:
  AnimationSetParser(AnimationSet& set, std::string file) : set_(set), file_(std::move(file)) {}

  // The order of the sections matters, not their order in the file: layers look up clips and
  // parameters by name, and those must already be in the set. Every section may be absent.
  void read(const Json& data) {
    if (!data.is_object()) fail("expected a JSON object");
    onlyKeys(data, {"parameters", "clips", "layers", "ik"});
    if (data.contains("parameters")) forEach(data["parameters"], "parameters", [&](const Json& p) { parameter(p); });
    if (data.contains("clips")) forEach(data["clips"], "clips", [&](const Json& c) { clip(c); });
    if (data.contains("layers")) {
      // States are named by transitions before they are read: collect names first.
      const Json& layers = data["layers"];
      // The first pass adds one layer per entry, so index i means the same layer in the file and
      // in the set during the second pass.
      forEach(layers, "layers", [&](const Json& l) { layerShell(l); });
      for (size_t i = 0; i < layers.size(); ++i) {
        Scope scope(*this, "layers[" + std::to_string(i) + "]");
        layerBody(layers[i], set_.layers_[i]);
      }
    }
    if (data.contains("ik")) ik(data["ik"]);
  }

 private:
  // Adds one part to the current place for as long as it lives. The destructor takes it off again
  // on every way out of a block, so scopes must be locals that nest.
  struct Scope {
    Scope(AnimationSetParser& parser, std::string part) : parser_(parser) { parser_.where_.push_back(std::move(part)); }
    ~Scope() { parser_.where_.pop_back(); }
    AnimationSetParser& parser_;
  };

  // Parts are joined with dots except before an index: "clips", "[2]", "tracks", "[0]" becomes
  // clips[2].tracks[0]. At the top level the place is left out. The message is built before the
  // throw unwinds the scopes that hold the place.
  [[noreturn]] void fail(const std::string& problem) const {
    std::string place;
    for (const auto& part : where_) place += (place.empty() || part.front() == '[' ? "" : ".") + part;
    throw SceneDataError(file_ + (place.empty() ? "" : ": " + place) + ": " + problem);
  }

  // A misspelt optional field would otherwise be ignored and its default used without a word. The
  // data must already be known to be an object.
  void onlyKeys(const Json& data, std::initializer_list<const char*> keys) const {
    for (const auto& [key, value] : data.items())
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        fail("unknown field \"" + key + "\"");
  }

  // Calls `each` for every entry of a list of objects, with the list's name and the entry's index
  // on the place stack, so failures inside `each` name the entry. An empty list is fine here;
  // callers that need entries check for themselves.
  template <class Each>
  void forEach(const Json& list, const std::string& what, Each each) {
    Scope scope(*this, what);
    if (!list.is_array()) fail("expected an array");
    listLength(list);
    for (size_t i = 0; i < list.size(); ++i) {
      Scope item(*this, "[" + std::to_string(i) + "]");
      if (!list[i].is_object()) fail("expected an object");
      each(list[i]);
    }
  }

  void listLength(const Json& list) const {
    if (list.size() > limits::kListLength) fail("more than " + std::to_string(limits::kListLength) + " entries");
  }
  // Times, weights and poses are floats; a value past a float's range would be infinite.
  static bool isNumber(const Json& data) { return data.is_number() && std::isfinite(data.get<float>()); }
  // The fallback stands in only for an absent key. A key that is present with null or a wrong type
  // fails, here and in the other readers below.
  float number(const Json& data, const char* key, float fallback) const {
    if (!data.contains(key)) return fallback;
    if (!isNumber(data[key])) fail(std::string(key) + ": expected a number");
    return data[key].get<float>();
  }
  float nonNegative(const Json& data, const char* key, float fallback) const {
    float value = number(data, key, fallback);
    if (value < 0.0f) fail(std::string(key) + ": must not be negative");
    return value;
  }
  bool flag(const Json& data, const char* key, bool fallback) const {
    if (!data.contains(key)) return fallback;
    if (!data[key].is_boolean()) fail(std::string(key) + ": expected true or false");
    return data[key].get<bool>();
  }
  // An absent optional text and an empty one both come back empty; callers for whom empty is an
  // error test for it.
  std::string text(const Json& data, const char* key, bool required) const {
    if (!data.contains(key)) {
      if (required) fail(std::string("needs \"") + key + "\"");
      return {};
    }
    if (!data[key].is_string()) fail(std::string(key) + ": expected a text");
    return data[key].get<std::string>();
  }
  std::string name(const Json& data) const {
    std::string value = text(data, "name", true);
    if (value.empty()) fail("name: must not be empty");
    return value;
  }
  // `what` is only for the message, as the value may come from a key's array as well as from a
  // named field.
  glm::vec3 vector(const Json& data, const std::string& what) const {
    if (!data.is_array() || data.size() != 3 || !std::all_of(data.begin(), data.end(), isNumber))
      fail(what + ": expected an array of 3 numbers");
    return {data[0].get<float>(), data[1].get<float>(), data[2].get<float>()};
  }

  // All parameter types keep their start value as a float, so true is stored as 1.0 and false as
  // 0.0. A trigger keeps the default 0, unset.
  void parameter(const Json& data) {
    onlyKeys(data, {"name", "type", "initial"});
    ParameterDefinition parameter;
    parameter.name = name(data);
    if (set_.findParameter(parameter.name) >= 0) fail("a second parameter named \"" + parameter.name + "\"");
    std::string type = text(data, "type", true);
    if (type == "float") {
      parameter.type = ParameterType::number;
      parameter.initial = number(data, "initial", 0.0f);
    } else if (type == "bool") {
      parameter.type = ParameterType::flag;
      parameter.initial = flag(data, "initial", false) ? 1.0f : 0.0f;
    } else if (type == "trigger") {
      parameter.type = ParameterType::trigger;
      if (data.contains("initial")) fail("a trigger has no initial value");
    } else {
      fail("type: \"" + type + "\" is not float, bool or trigger");
    }
    set_.parameters_.push_back(std::move(parameter));
  }

  // `last` gathers the latest time over all the tracks and events, so both lists must be read
  // before the length is settled.
  void clip(const Json& data) {
    onlyKeys(data, {"name", "length", "loop", "tracks", "events"});
    Clip clip;
    clip.name = name(data);
    if (set_.findClip(clip.name) >= 0) fail("a second clip named \"" + clip.name + "\"");
    clip.loop = flag(data, "loop", false);
    float last = 0.0f;
    if (data.contains("tracks"))
      forEach(data["tracks"], "tracks", [&](const Json& t) { clip.tracks.push_back(track(t, last)); });
    if (data.contains("events"))
      forEach(data["events"], "events", [&](const Json& e) { clip.events.push_back(event(e, last)); });
    // Stable, so events at the same time stay in the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // A clip lasts until its last key or event; a still pose lasts a second.
    clip.length = data.contains("length") ? number(data, "length", 1.0f) : (last > 0.0f ? last : 1.0f);
    if (clip.length <= 0.0f) fail("length: must be more than 0");
    if (last > clip.length) fail("length: a key or event comes after the end");
    set_.clips_.push_back(std::move(clip));
  }

  // Raises `last` to this track's latest key time and never lowers it, so one variable serves all
  // the tracks of a clip.
  Track track(const Json& data, float& last) {
    onlyKeys(data, {"object", "property", "keys"});
    Track track;
    track.object = text(data, "object", false);
    std::string property = text(data, "property", true);
    if (property == "position") track.property = AnimatedProperty::position;
    else if (property == "rotation") track.property = AnimatedProperty::rotation;
    else if (property == "scale") track.property = AnimatedProperty::scale;
    else if (property == "active") track.property = AnimatedProperty::active;
    else fail("property: \"" + property + "\" is not position, rotation, scale or active");
    // Keys are [time, value] arrays, not objects, so they can't go through forEach and get the
    // same checks by hand.
    if (!data.contains("keys") || !data["keys"].is_array() || data["keys"].empty()) fail("needs at least one key");
    Scope scope(*this, "keys");
    const Json& keys = data["keys"];
    listLength(keys);
    for (size_t i = 0; i < keys.size(); ++i) {
      Scope item(*this, "[" + std::to_string(i) + "]");
      const Json& key = keys[i];
      if (!key.is_array() || key.size() != 2 || !isNumber(key[0])) fail("a key is [time, value]");
      float time = key[0].get<float>();
      if (time < 0.0f) fail("a key's time must not be negative");
      // Equal times pass: 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 fails.
      if (!track.times.empty() && time < track.times.back()) fail("key times must not decrease");
      // Times and values grow together, so both lists have one entry per key at the same index.
      track.times.push_back(time);
      track.values.push_back(value(track.property, key[1]));
      last = std::max(last, time);
    }
    return track;
  }

  // Packs a key's value into the one vec4 form shared by all properties. Euler angles stay in
  // degrees, and an active flag fills all four components with 0 or 1.
  glm::vec4 value(AnimatedProperty property, const Json& data) const {
    switch (property) {
      case AnimatedProperty::position:
      case AnimatedProperty::scale: return glm::vec4(vector(data, "value"), 0.0f);
      case AnimatedProperty::rotation: return glm::vec4(vector(data, "value (Euler degrees)"), 0.0f);
      case AnimatedProperty::active:
        if (!data.is_boolean()) fail("value: expected true or false");
        return glm::vec4(data.get<bool>() ? 1.0f : 0.0f);
    }
    return {};
  }

  ClipEvent event(const Json& data, float& last) {
    onlyKeys(data, {"time", "call", "arg"});
    ClipEvent event;
    event.time = nonNegative(data, "time", 0.0f);
    event.operation = text(data, "call", true);
    if (event.operation.empty()) fail("call: must name an operation");
    if (data.contains("arg")) {
      const Json& arg = data["arg"];
      // The order of these tests decides the type: 3 is passed on as an int and 3.0 as a float. An
      // integer past int's range goes on to the float test and may lose digits: 3000000001 becomes
      // 3000000000.
      if (arg.is_number_integer() && arg >= INT_MIN && arg <= INT_MAX) event.argument = arg.get<int>();
      else if (isNumber(arg)) event.argument = arg.get<float>();
      else if (arg.is_string()) event.argument = arg.get<std::string>();
      else fail("arg: expected a number or a text");
    }
    last = std::max(last, event.time);
    return event;
  }

  // First pass over a layer: only its name and its states' names. The layer is complete in number
  // and order of states afterwards, so the indices handed out in the second pass stay right.
  // Unknown fields are left for layerBody to refuse.
  void layerShell(const Json& data) {
    LayerDefinition layer;
    layer.name = text(data, "name", false);
    if (!data.contains("states") || !data["states"].is_array() || data["states"].empty())
      fail("a layer needs at least one state");
    for (size_t i = 0; i < data["states"].size(); ++i) {
      Scope item(*this, "states[" + std::to_string(i) + "]");
      const Json& state = data["states"][i];
      if (!state.is_object()) fail("expected an object");
      StateDefinition definition;
      definition.name = name(state);
      for (const auto& other : layer.states)
        if (other.name == definition.name) fail("a second state named \"" + definition.name + "\"");
      layer.states.push_back(std::move(definition));
    }
    set_.layers_.push_back(std::move(layer));
  }

  // Second pass: fills in the states that layerShell made. It must not add or remove states,
  // because transitions already hold indices into the list.
  void layerBody(const Json& data, LayerDefinition& layer) {
    onlyKeys(data, {"name", "weight", "defaultState", "states", "fromAnyState"});
    // Out-of-range weights are pulled in rather than refused: 1.5 becomes 1.
    layer.weight = std::clamp(number(data, "weight", 1.0f), 0.0f, 1.0f);
    // Without a "defaultState" the first state in the file is the default; layerShell made sure
    // that there is one.
    layer.defaultState = 0;
    if (data.contains("defaultState")) layer.defaultState = stateIndex(layer, text(data, "defaultState", true));
    for (size_t i = 0; i < layer.states.size(); ++i) {
      Scope item(*this, "states[" + std::to_string(i) + "]");
      state(data["states"][i], layer, layer.states[i]);
    }
    if (data.contains("fromAnyState"))
      forEach(data["fromAnyState"], "fromAnyState",
              [&](const Json& t) { layer.fromAnyState.push_back(transition(t, layer, true)); });
  }

  // Searches the given layer only, so a transition can't lead to a state of another layer. Like
  // clipIndex and parameterIndex it throws instead of returning -1, so the stored index can be
  // used unchecked.
  int stateIndex(const LayerDefinition& layer, const std::string& name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    fail("no state named \"" + name + "\" in this layer");
  }

  int clipIndex(const std::string& name) const {
    int found = set_.findClip(name);
    if (found < 0) fail("no clip named \"" + name + "\"");
    return found;
  }

  // The clip is read before the blend, so that a clip index of 0 or more shows that both were
  // given. A state with neither is allowed and keeps clip -1.
  void state(const Json& data, const LayerDefinition& layer, StateDefinition& state) {
    onlyKeys(data, {"name", "clip", "tag", "speed", "blend", "transitions"});
    state.tag = text(data, "tag", false);
    state.speed = number(data, "speed", 1.0f);
    if (data.contains("clip")) state.clip = clipIndex(text(data, "clip", true));
    if (data.contains("blend")) {
      if (state.clip >= 0) fail("a state plays a clip or a blend, not both");
      blend(data["blend"], state);
    }
    if (data.contains("transitions"))
      forEach(data["transitions"], "transitions",
              [&](const Json& t) { state.transitions.push_back(transition(t, layer, false)); });
  }

  void blend(const Json& data, StateDefinition& state) {
    Scope scope(*this, "blend");
    if (!data.is_object()) fail("expected an object");
    onlyKeys(data, {"parameter", "points"});
    state.blendParameter = parameterIndex(text(data, "parameter", true));
    // The index is valid here, as parameterIndex throws on an unknown name.
    if (set_.parameters_[state.blendParameter].type != ParameterType::number)
      fail("a blend follows a float parameter");
    if (!data.contains("points") || !data["points"].is_array() || data["points"].size() < 2)
      fail("a blend needs at least two points [at, clip]");
    for (const Json& point : data["points"]) {
      if (!point.is_array() || point.size() != 2 || !isNumber(point[0]) || !point[1].is_string())
        fail("a point is [at, clip name]");
      state.blend.push_back({point[0].get<float>(), clipIndex(point[1].get<std::string>())});
    }
    // The file may list points in any order: 6, 0, 3 is stored as 0, 3, 6. Points with equal `at`
    // keep their order.
    std::stable_sort(state.blend.begin(), state.blend.end(),
                     [](const BlendPoint& a, const BlendPoint& b) { return a.at < b.at; });
  }

  int parameterIndex(const std::string& name) const {
    int found = set_.findParameter(name);
    if (found < 0) fail("no parameter named \"" + name + "\"");
    return found;
  }

  // `fromAny` says which list the transition belongs to, which only matters for "toSelf". The
  // layer must already have all its state names, since "to" may name a later state.
  Transition transition(const Json& data, const LayerDefinition& layer, bool fromAny) {
    onlyKeys(data, {"to", "when", "exitTime", "duration", "offset", "toSelf"});
    Transition transition;
    transition.to = stateIndex(layer, text(data, "to", true));
    // Kept apart from the value because an exit time of 0 is a real one, and not the same as none.
    transition.hasExitTime = data.contains("exitTime");
    transition.exitTime = nonNegative(data, "exitTime", 0.0f);
    transition.duration = nonNegative(data, "duration", 0.0f);
    transition.offset = nonNegative(data, "offset", 0.0f);
    transition.toSelf = flag(data, "toSelf", false);
    if (transition.toSelf && !fromAny) fail("toSelf: only for fromAnyState transitions");
    if (data.contains("when"))
      forEach(data["when"], "when", [&](const Json& c) { transition.conditions.push_back(condition(c)); });
    // Without either it would fire on every frame.
    if (transition.conditions.empty() && !transition.hasExitTime) fail("needs a \"when\" condition or an \"exitTime\"");
    return transition;
  }

  // The parameter's type decides which test is allowed. A range takes two conditions, as all of
  // them must hold: one with "greater": 1 and one with "less": 3.
  Condition condition(const Json& data) {
    onlyKeys(data, {"parameter", "greater", "less", "equals"});
    Condition condition;
    condition.parameter = parameterIndex(text(data, "parameter", true));
    ParameterType type = set_.parameters_[condition.parameter].type;
    // Each contains() counts as 0 or 1, so "greater" and "less" together give 2 and fail.
    int tests = static_cast<int>(data.contains("greater")) + data.contains("less") + data.contains("equals");
    if (tests > 1) fail("one test per condition");
    if (type == ParameterType::number) {
      if (data.contains("greater")) condition.test = ConditionTest::greater, condition.value = number(data, "greater", 0);
      else if (data.contains("less")) condition.test = ConditionTest::less, condition.value = number(data, "less", 0);
      else fail("a float parameter is tested with \"greater\" or \"less\"");
    } else if (type == ParameterType::flag) {
      if (!data.contains("equals")) fail("a bool parameter is tested with \"equals\"");
      condition.test = ConditionTest::equals;
      condition.value = flag(data, "equals", false) ? 1.0f : 0.0f;
    } else {
      if (tests) fail("a trigger has no test: it holds while set");
      condition.test = ConditionTest::triggerSet;
    }
    return condition;
  }

  // Fills one chain for each goal. A goal that the file leaves out keeps an empty end path, which
  // marks it as having no chain, but still gets its default bend.
  void ik(const Json& data) {
    Scope scope(*this, "ik");
    if (!data.is_object()) fail("expected an object");
    onlyKeys(data, {"leftHand", "rightHand", "leftFoot", "rightFoot"});
    // The loop index serves both as the goal and as its place in the array, matching the cast in
    // ikChain(), so kIkGoalCount must cover the whole enum.
    for (int i = 0; i < kIkGoalCount; ++i) {
      auto goal = static_cast<IkGoal>(i);
      IkChainDefinition& chain = set_.ik_[i];
      // Elbows bend back, knees forward, unless the file says otherwise.
      chain.bend = (goal == IkGoal::leftHand || goal == IkGoal::rightHand) ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
      if (!data.contains(ikGoalName(goal))) continue;
      Scope item(*this, ikGoalName(goal));
      const Json& entry = data[ikGoalName(goal)];
      // The short form gives only the end joint's path and keeps the default bend.
      if (entry.is_string()) {
        chain.end = entry.get<std::string>();
      } else if (entry.is_object()) {
        onlyKeys(entry, {"end", "bend"});
        chain.end = text(entry, "end", true);
        if (entry.contains("bend")) chain.bend = vector(entry["bend"], "bend");
      } else {
        fail("expected the end joint's path or {\"end\": path, \"bend\": [x, y, z]}");
      }
      // Counts slashes: "upper/middle/end" has two and passes, "middle/end" has one and fails,
      // since the grandparent joint would have no name in the path.
      if (std::count(chain.end.begin(), chain.end.end(), '/') < 2)
        fail("the end joint's path needs at least three names (upper/middle/end)");
      // Must come before the normalising, which would divide by a length of zero.
      if (glm::length(chain.bend) < 1e-6f) fail("bend: must not be zero");
      // Stored at unit length: [0, 3, 4] becomes [0, 0.6, 0.8].
      chain.bend = glm::normalize(chain.bend);
    }
  }

  AnimationSet& set_;
  std::string file_;
  // The current place, outermost part first; changed only by Scope and read by fail().
  std::vector<std::string> where_;
};

// The name and file are set first because the parser copies the file's name for its messages. If
// reading throws, the partly filled set is freed with its pointer; on success it is returned as
// const, so it can be shared without anyone changing it.
std::shared_ptr<const AnimationSet> AnimationSet::parse(const Json& data, std::string name, std::string file) {
  auto set = std::make_shared<AnimationSet>();
  set->name_ = std::move(name);
  set->file_ = std::move(file);
  AnimationSetParser(*set, set->file_).read(data);
  return set;
}

}  // namespace outrider
