#include "platform/core/FieldCodec.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/math/Math.h"

namespace outrider::codec {

float readNumber(const Json& data, LoadContext& context) {
  if (!data.is_number()) context.fail("expected a number");
  return data.get<float>();
}

int readInteger(const Json& data, LoadContext& context) {
  if (data.is_number_integer()) return data.get<int>();
  if (data.is_number_float() && std::floor(data.get<double>()) == data.get<double>()) return data.get<int>();
  context.fail("expected a whole number");
}

const std::string& readText(const Json& data, LoadContext& context) {
  if (!data.is_string()) context.fail("expected a text");
  return data.get_ref<const std::string&>();
}

SceneObject* readObjectReference(const Json& data, LoadContext& context) {
  if (data.is_null()) return nullptr;
  const std::string& reference = readText(data, context);
  SceneObject* found = context.findObject(reference);
  if (!found) context.fail("no object '" + reference + "'");
  return found;
}

std::string describeObject(const SceneObject* object) { return object ? object->path() : std::string(); }

TemplateRef readTemplate(const Json& data, LoadContext& context) {
  if (data.is_null()) return {};
  const std::string& name = readText(data, context);
  try {
    return TemplateRef(name, context.runtime().assets().templateData(name));
  } catch (const SceneDataError& error) {
    context.fail(std::string("bad template \"") + name + "\": " + error.what());
  }
}

Component* findComponentOn(SceneObject* object, bool (*matches)(Component*)) {
  for (const auto& component : object->components())
    if (matches(component.get())) return component.get();
  return nullptr;
}

}  // namespace outrider::codec

namespace outrider {

void FieldCodec<glm::quat>::read(const Json& data, glm::quat& value, LoadContext& context) {
  value = euler(codec::readVector<3>(data, context));
}

Json FieldCodec<glm::quat>::write(const glm::quat& value) { return codec::writeVector<3>(eulerAngles(value)); }

}  // namespace outrider
