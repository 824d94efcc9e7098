/*
 * Turns JSON values into numbers, texts, object references and templates for the field codecs. A
 * value of the wrong kind or size ends in context.fail, which throws, so the code after a check
 * can rely on it. Object references are looked up at once here, which is why the codecs call that
 * reader from deferred work.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>
#include <limits>

#include "platform/core/Limits.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneDataError.h"
#include "platform/math/Math.h"

namespace outrider::codec {

float readNumber(const Json& data, LoadContext& context) {
  if (!data.is_number()) context.fail("expected a number");
  float value = data.get<float>();
  // Checked after narrowing: 1e39 is a fine double but lies beyond the range of a float.
  if (!std::isfinite(value)) context.fail("number out of range");
  return value;
}

int readInteger(const Json& data, LoadContext& context) {
  if (!data.is_number()) context.fail("expected a whole number");
  double value = data.get<double>();
  // The value decides, not how it is written: 3.0 passes as 3, 3.5 fails.
  if (std::floor(value) != value) context.fail("expected a whole number");
  // Must come before the cast, which is undefined for a double outside the range of int.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    context.fail("whole number out of range");
  return static_cast<int>(value);
}

// The result refers into `data` and is valid only as long as that value lives.
const std::string& readText(const Json& data, LoadContext& context) {
  if (!data.is_string()) context.fail("expected a text");
  const std::string& text = data.get_ref<const std::string&>();
  if (text.size() > limits::kTextLength)
    context.fail("a text longer than " + std::to_string(limits::kTextLength) + " characters");
  return text;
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
    // Wrapped again so that the message also names the field that asked for the template.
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
