/*
 * Writes the scene's name, its clock values and a flat list of objects as one JSON value.
 * dumpObject adds an object and then its children to the same array, so parents come before their
 * descendants and the nesting shows only in the paths. Hidden objects are listed too.
 */
#include "platform/core/StateDump.h"

#include "platform/core/ComponentType.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
void dumpObject(const SceneObject& object, nlohmann::json& out) {
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.components()) {
    nlohmann::json entry = {{"type", component->typeName()}, {"enabled", component->enabled()}};
    // Each field's own write function turns it into JSON. Fields share one object with "type" and
    // "enabled", so a field with either name would replace that value.
    for (const auto& field : component->type().fields()) entry[field.name] = field.write(*component);
    components.push_back(std::move(entry));
  }
  out.push_back({{"path", object.path()},
                 {"name", object.name()},
                 {"tag", object.tag()},
                 {"layer", object.layer()},
                 {"active", object.isShown()},
                 {"inPlay", object.isInPlay()},
                 {"position", codec::writeVector<3>(object.transform().position())},
                 {"rotation", FieldCodec<glm::quat>::write(object.transform().rotation())},
                 {"components", std::move(components)}});
  for (const SceneObject* child : object.children()) dumpObject(*child, out);
}
}  // namespace

nlohmann::json dumpState(const Runtime& runtime) {
  nlohmann::json objects = nlohmann::json::array();
  for (const SceneObject* root : runtime.rootObjects()) dumpObject(*root, objects);
  return {{"scene", runtime.activeSceneName()},
          {"time", runtime.time().scaledTime},
          {"timeScale", runtime.time().timeScale},
          {"objects", std::move(objects)}};
}

}  // namespace outrider
