#pragma once
// A click (or a slider's change) bound in scene data to a named operation:
//   {"target": "GameController", "component": "GameManager", "op": "RestartGame"}
//   {"target": "GameController", "component": "GameManagerStandardLevel", "op": "PauseGame",
//    "arg": {"object": "Canvas/PausePanel"}}
// "arg" is optional: a number, a text or {"object": OBJECT}. The load checks that
// the type has the operation and the target carries that type.

#include <string>

#include "platform/core/CallArgument.h"
#include "platform/core/FieldCodec.h"

namespace outrider {

class Runtime;

struct OperationBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string op;
  CallArgument arg;

  // Calls the operation through the runtime (so the event log records it), with
  // `argument` when the binding has none of its own. False when the target or its
  // component has gone.
  bool run(Runtime& runtime, const CallArgument& argument = {}) const;
  // "GameManager.RestartGame".
  std::string describe() const { return component + "." + op; }
};

template <>
struct FieldCodec<OperationBinding> {
  static void read(const Json& data, OperationBinding& value, LoadContext& context);
  static Json write(const OperationBinding& value);
};

}  // namespace outrider
