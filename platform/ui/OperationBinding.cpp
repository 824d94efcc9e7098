/*
 * Reads, writes and runs the link from a control to a named operation on another object's
 * component. Reading has two stages: the shape, component type and operation are checked at once,
 * while object references are resolved in deferred steps. Running looks the component up by name
 * again each time, so a target that has since lost it gives false instead of a call.
 */
#include "platform/ui/OperationBinding.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {

Component* componentNamed(SceneObject& object, const std::string& type) {
  // The name must match exactly, and the first match wins when an object carries several of that
  // type.
  for (Component* component : object.findAll<Component>())
    if (component->typeName() == type) return component;
  return nullptr;
}

}  // namespace

bool OperationBinding::run(Runtime& runtime, const CallArgument& argument) const {
  SceneObject* object = target.get();
  if (!object || object->isDestroyed()) return false;
  Component* receiver = componentNamed(*object, component);
  if (!receiver) return false;
  // The binding's own argument wins over the caller's, so a slider bound with a fixed argument
  // passes that and not its new value.
  return runtime.callOperation(*receiver, op, hasArgument(arg) ? arg : argument);
}

void FieldCodec<OperationBinding>::read(const Json& data, OperationBinding& value, LoadContext& context) {
  if (!data.is_object()) context.fail("expected {\"target\": ..., \"component\": ..., \"op\": ...}");
  for (const auto& [key, entry] : data.items()) {
    (void)entry;
    // Refusing unknown keys makes a misspelt "arg" a load error instead of a call without its
    // argument.
    if (key != "target" && key != "component" && key != "op" && key != "arg")
      context.fail("unknown key \"" + key + "\" in an operation binding");
  }
  for (const char* key : {"target", "component", "op"})
    if (!data.contains(key)) context.fail(std::string("an operation binding needs \"") + key + "\"");
  if (data["target"].is_null()) context.fail("an operation binding needs a target object");

  value.component = codec::readText(data["component"], context);
  value.op = codec::readText(data["op"], context);
  const ComponentType* type = ComponentRegistry::instance().find(value.component);
  // The next check dereferences type, so it relies on fail() not returning.
  if (!type) context.fail("unknown component type \"" + value.component + "\"");
  if (!type->operation(value.op)) context.fail(value.component + " has no operation \"" + value.op + "\"");

  // Clears what the binding held before, so a missing or null "arg" means no argument.
  value.arg = std::monostate{};
  if (data.contains("arg")) {
    const Json& arg = data["arg"];
    if (arg.is_boolean()) value.arg = arg.get<bool>();
    else if (arg.is_number_integer()) value.arg = arg.get<int>();
    else if (arg.is_number()) value.arg = arg.get<float>();
    else if (arg.is_string()) value.arg = arg.get<std::string>();
    else if (arg.is_object() && arg.size() == 1 && arg.contains("object")) {
      value.arg = Ref<SceneObject>();
      // The JSON is copied into the step but the binding is captured by reference, so it must stay
      // at the same address until the deferred steps have run.
      context.defer([&value, reference = arg["object"]](LoadContext& at) {
        value.arg = Ref<SceneObject>(codec::readObjectReference(reference, at));
      });
    } else if (!arg.is_null()) {
      context.fail("\"arg\" must be true or false, a number, a text or {\"object\": OBJECT}");
    }
  }

  // Whether the object really carries the component can only be checked once it is found; target
  // is assigned after that check.
  context.defer([&value, reference = data["target"]](LoadContext& loading) {
    SceneObject* object = codec::readObjectReference(reference, loading);
    if (!componentNamed(*object, value.component))
      loading.fail("object '" + object->path() + "' has no " + value.component + " for the binding");
    value.target = object;
  });
}

Json FieldCodec<OperationBinding>::write(const OperationBinding& value) {
  Json out = {{"target", codec::describeObject(value.target.get())}, {"component", value.component}, {"op", value.op}};
  // An absent argument is left out, which read() turns back into none.
  if (hasArgument(value.arg)) {
    if (const auto* object = std::get_if<Ref<SceneObject>>(&value.arg))
      out["arg"] = {{"object", codec::describeObject(object->get())}};
    else
      out["arg"] = describeArgument(value.arg);
  }
  return out;
}

}  // namespace outrider
