#pragma once
// The optional argument of an operation reached by name: a scheduled call, a
// message or a button click bound in scene data.

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

namespace outrider {

using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

bool hasArgument(const CallArgument& argument);
// For the event log: null, a number, a text or the object's path.
nlohmann::json describeArgument(const CallArgument& argument);

}  // namespace outrider
