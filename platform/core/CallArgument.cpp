/*
 * Examines and converts the variant that carries an operation's optional argument. The as...
 * functions are used by the wrappers in ComponentDefinition, which pass the converted value on to
 * the component's method.
 */
#include "platform/core/CallArgument.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

bool hasArgument(const CallArgument& argument) { return !std::holds_alternative<std::monostate>(argument); }

nlohmann::json describeArgument(const CallArgument& argument) {
  struct Describe {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(bool value) const { return value; }
    nlohmann::json operator()(int value) const { return value; }
    nlohmann::json operator()(float value) const { return value; }
    nlohmann::json operator()(const std::string& value) const { return value; }
    // An empty reference is written as null, the same as no argument.
    nlohmann::json operator()(const Ref<SceneObject>& value) const {
      return value ? nlohmann::json(value->path()) : nlohmann::json();
    }
  };
  return std::visit(Describe{}, argument);
}

namespace operation_argument {

// On false, value is left untouched here and in asInt, asFloat and asText. The ComponentDefinition
// wrappers ignore the result and rely on this: with a missing or unsuitable argument the method
// gets their preset false, 0 or empty text.
bool asBool(const CallArgument& argument, bool& value) {
  if (auto* b = std::get_if<bool>(&argument)) return value = *b, true;
  if (auto* i = std::get_if<int>(&argument)) return value = *i != 0, true;
  if (auto* f = std::get_if<float>(&argument)) return value = *f != 0.0f, true;
  return false;
}

bool asInt(const CallArgument& argument, int& value) {
  if (auto* i = std::get_if<int>(&argument)) return value = *i, true;
  // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2. A bool isn't accepted as
  // a number.
  if (auto* f = std::get_if<float>(&argument)) return value = static_cast<int>(*f), true;
  return false;
}

bool asFloat(const CallArgument& argument, float& value) {
  if (auto* f = std::get_if<float>(&argument)) return value = *f, true;
  if (auto* i = std::get_if<int>(&argument)) return value = static_cast<float>(*i), true;
  return false;
}

bool asText(const CallArgument& argument, std::string& value) {
  if (auto* text = std::get_if<std::string>(&argument)) return value = *text, true;
  return false;
}

// Null means either another kind of argument or an empty reference; callers can't tell which.
SceneObject* asObject(const CallArgument& argument) {
  if (auto* object = std::get_if<Ref<SceneObject>>(&argument)) return object->get();
  return nullptr;
}

}  // namespace operation_argument
}  // namespace outrider
