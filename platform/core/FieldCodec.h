#pragma once
// How each kind of field is read from scene data and written to state dumps.
//
//   bool, int, float, text          true, 3, 0.5, "Level"
//   vec2 / vec3 / vec4 (colours)    [x, y] / [x, y, z] / [r, g, b, a]
//   quat                            Euler degrees [x, y, z]
//   enumerations                    their number, or a name when the type lists names
//   Ref<SceneObject>                an object path or name, or null
//   Ref<SomeComponent>              the same; the component of that type on the object
//   SomeComponent*                  the same (a component keeps what it finds for itself)
//   TemplateRef                     a template name
//   std::vector<...>, std::array    an array (of the array's length)
//   structs with describe()         an object of their own fields

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Limits.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

using Json = nlohmann::json;

template <class T, class = void>
struct FieldCodec;

// Optional: names for an enumeration's values, e.g.
//   template <> struct EnumNames<ControlMode> {
//     static constexpr std::pair<ControlMode, const char*> values[] = {{ControlMode::simple, "simple"}, ...};
//   };
template <class E>
struct EnumNames;

template <class S>
class StructDefinition;

// Shared by the codecs: readers of plain values.
namespace codec {
float readNumber(const Json& data, LoadContext& context);
int readInteger(const Json& data, LoadContext& context);
template <int N>
glm::vec<N, float> readVector(const Json& data, LoadContext& context) {
  if (!data.is_array() || data.size() != N) context.fail("expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> value;
  for (int i = 0; i < N; ++i) value[i] = readNumber(data[i], context);
  return value;
}
template <int N>
Json writeVector(const glm::vec<N, float>& value) {
  Json out = Json::array();
  for (int i = 0; i < N; ++i) out.push_back(value[i]);
  return out;
}
const std::string& readText(const Json& data, LoadContext& context);
SceneObject* readObjectReference(const Json& data, LoadContext& context);
std::string describeObject(const SceneObject* object);
TemplateRef readTemplate(const Json& data, LoadContext& context);
Component* findComponentOn(SceneObject* object, bool (*matches)(Component*));
}  // namespace codec

template <>
struct FieldCodec<bool> {
  static void read(const Json& data, bool& value, LoadContext& context) {
    if (!data.is_boolean()) context.fail("expected true or false");
    value = data.get<bool>();
  }
  static Json write(bool value) { return value; }
};

template <>
struct FieldCodec<int> {
  static void read(const Json& data, int& value, LoadContext& context) { value = codec::readInteger(data, context); }
  static Json write(int value) { return value; }
};

template <>
struct FieldCodec<float> {
  static void read(const Json& data, float& value, LoadContext& context) { value = codec::readNumber(data, context); }
  static Json write(float value) { return value; }
};

template <>
struct FieldCodec<std::string> {
  static void read(const Json& data, std::string& value, LoadContext& context) {
    value = codec::readText(data, context);
  }
  static Json write(const std::string& value) { return value; }
};

template <int N>
struct FieldCodec<glm::vec<N, float>> {
  static void read(const Json& data, glm::vec<N, float>& value, LoadContext& context) {
    value = codec::readVector<N>(data, context);
  }
  static Json write(const glm::vec<N, float>& value) { return codec::writeVector<N>(value); }
};

template <>
struct FieldCodec<glm::quat> {
  static void read(const Json& data, glm::quat& value, LoadContext& context);
  static Json write(const glm::quat& value);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const Json& data, E& value, LoadContext& context) {
    if constexpr (NamedEnum<E>) {
      if (data.is_string()) {
        for (const auto& [named, text] : EnumNames<E>::values)
          if (data.get<std::string>() == text) return void(value = named);
        context.fail("unknown value \"" + data.get<std::string>() + "\"");
      }
    }
    const int number = codec::readInteger(data, context);
    if constexpr (NamedEnum<E>) {
      // A number must still be one of the listed values: code switches over them.
      bool listed = false;
      for (const auto& [named, text] : EnumNames<E>::values) listed = listed || static_cast<int>(named) == number;
      if (!listed) context.fail("no value numbered " + std::to_string(number));
    }
    value = static_cast<E>(number);
  }
  static Json write(E value) {
    if constexpr (NamedEnum<E>) {
      for (const auto& [named, text] : EnumNames<E>::values)
        if (named == value) return text;
    }
    return static_cast<int>(value);
  }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static void read(const Json& data, Ref<SceneObject>& value, LoadContext& context) {
    context.defer([&value, data](LoadContext& at) {
      value = codec::readObjectReference(data, at);
    });
  }
  static Json write(const Ref<SceneObject>& value) { return codec::describeObject(value.get()); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
  static void read(const Json& data, Ref<T>& value, LoadContext& context) {
    context.defer([&value, data](LoadContext& loading) {
      SceneObject* object = codec::readObjectReference(data, loading);
      if (!object) return void(value = nullptr);
      Component* found = codec::findComponentOn(object, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      if (!found) loading.fail("object '" + codec::describeObject(object) + "' has no component of the needed type");
      value = dynamic_cast<T*>(found);
    });
  }
  static Json write(const Ref<T>& value) {
    T* target = value.get();
    return target ? Json(codec::describeObject(&dynamic_cast<Component*>(target)->object())) : Json();
  }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(const Json& data, T*& value, LoadContext& context) {
    context.defer([&value, data](LoadContext& loading) {
      SceneObject* object = codec::readObjectReference(data, loading);
      if (!object) return void(value = nullptr);
      Component* found = codec::findComponentOn(object, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      if (!found) loading.fail("object '" + codec::describeObject(object) + "' has no component of the needed type");
      value = dynamic_cast<T*>(found);
    });
  }
  static Json write(T* value) { return value ? Json(codec::describeObject(&value->object())) : Json(); }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(const Json& data, TemplateRef& value, LoadContext& context) {
    value = codec::readTemplate(data, context);
  }
  static Json write(const TemplateRef& value) { return value ? Json(value.name()) : Json(); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void read(const Json& data, std::vector<E>& value, LoadContext& context) {
    if (!data.is_array()) context.fail("expected an array");
    if (data.size() > limits::kListLength)
      context.fail("more than " + std::to_string(limits::kListLength) + " elements");
    // Deferred references point into the elements, so the vector must not move
    // afterwards (reading the field again drops them: LoadContext::beginField).
    value.assign(data.size(), E{});
    for (size_t i = 0; i < data.size(); ++i) FieldCodec<E>::read(data[i], value[i], context);
  }
  static Json write(const std::vector<E>& value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(FieldCodec<E>::write(element));
    return out;
  }
};

template <class E, size_t N>
struct FieldCodec<std::array<E, N>> {
  static void read(const Json& data, std::array<E, N>& value, LoadContext& context) {
    if (!data.is_array() || data.size() != N) context.fail("expected an array of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) FieldCodec<E>::read(data[i], value[i], context);
  }
  static Json write(const std::array<E, N>& value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(FieldCodec<E>::write(element));
    return out;
  }
};

template <class S>
concept DescribedStruct = requires(StructDefinition<S>& definition) { S::describe(definition); };

template <class S>
struct FieldCodec<S, std::enable_if_t<DescribedStruct<S>>> {
  static void read(const Json& data, S& value, LoadContext& context);
  static Json write(const S& value);
};

}  // namespace outrider

#include "platform/core/StructDefinition.h"
