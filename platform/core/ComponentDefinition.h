#pragma once
// Declares a component type once: its name, its fields and its named operations.
//
//   namespace {
//   const ComponentRegistration<RigidBody> rigidBodyRegistration("RigidBody", [](auto& d) {
//     d.field("mass", &RigidBody::mass);
//     d.operation("Stop", &RigidBody::Stop);
//   });
//   }
//
// A field's default is its member initialiser. The registration is named after
// its component: a library's files are compiled in batches, one unit per
// batch, so names in their unnamed namespaces must not repeat within the library.

#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldCodec.h"

namespace outrider {

namespace operation_argument {
// Operations take no argument or one bool, int, float, text or object; numbers
// convert into each other, and a number reads as a bool by being non-zero.
bool asBool(const CallArgument& argument, bool& value);
bool asInt(const CallArgument& argument, int& value);
bool asFloat(const CallArgument& argument, float& value);
bool asText(const CallArgument& argument, std::string& value);
SceneObject* asObject(const CallArgument& argument);
}  // namespace operation_argument

template <class C>
class ComponentDefinition {
 public:
  explicit ComponentDefinition(ComponentType& type) : type_(type) {}

  template <class B, class M>
  ComponentDefinition& field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    type_.addField({std::move(name),
                    [member](Component& c, const Json& data, LoadContext& context) {
                      FieldCodec<M>::read(data, static_cast<C&>(c).*member, context);
                    },
                    [member](const Component& c) { return FieldCodec<M>::write(static_cast<const C&>(c).*member); }});
    return *this;
  }

  // A number that data may set only within [lowest, highest] (both included),
  // for sizes the component allocates and values its arithmetic must not overflow.
  template <class B, class M>
    requires std::is_arithmetic_v<M>
  ComponentDefinition& field(std::string name, M B::*member, M lowest, M highest) {
    static_assert(std::is_base_of_v<B, C>);
    type_.addField({std::move(name),
                    [member, lowest, highest](Component& c, const Json& data, LoadContext& context) {
                      M value{};
                      FieldCodec<M>::read(data, value, context);
                      if (value < lowest || value > highest)
                        context.fail("must be from " + Json(lowest).dump() + " to " + Json(highest).dump());
                      static_cast<C&>(c).*member = value;
                    },
                    [member](const Component& c) { return FieldCodec<M>::write(static_cast<const C&>(c).*member); }});
    return *this;
  }

  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)()) {
    return add(std::move(name), [method](C& c, const CallArgument&) { (c.*method)(); });
  }
  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)(bool)) {
    return add(std::move(name), [method](C& c, const CallArgument& argument) {
      bool value = false;
      operation_argument::asBool(argument, value);
      (c.*method)(value);
    });
  }
  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)(int)) {
    return add(std::move(name), [method](C& c, const CallArgument& argument) {
      int value = 0;
      operation_argument::asInt(argument, value);
      (c.*method)(value);
    });
  }
  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)(float)) {
    return add(std::move(name), [method](C& c, const CallArgument& argument) {
      float value = 0;
      operation_argument::asFloat(argument, value);
      (c.*method)(value);
    });
  }
  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)(const std::string&)) {
    return add(std::move(name), [method](C& c, const CallArgument& argument) {
      std::string value;
      operation_argument::asText(argument, value);
      (c.*method)(value);
    });
  }
  template <class B>
  ComponentDefinition& operation(std::string name, void (B::*method)(SceneObject*)) {
    return add(std::move(name),
               [method](C& c, const CallArgument& argument) { (c.*method)(operation_argument::asObject(argument)); });
  }
  // Operations that return a value can still be reached by name; the value is dropped.
  template <class B, class R>
  ComponentDefinition& operation(std::string name, R (B::*method)()) {
    return add(std::move(name), [method](C& c, const CallArgument&) { (void)(c.*method)(); });
  }

 private:
  ComponentDefinition& add(std::string name, std::function<void(C&, const CallArgument&)> call) {
    type_.addOperation({std::move(name), [call = std::move(call)](Component& c, const CallArgument& argument) {
                          call(static_cast<C&>(c), argument);
                        }});
    return *this;
  }
  ComponentType& type_;
};

template <class C>
struct ComponentRegistration {
  ComponentRegistration(std::string name, const std::function<void(ComponentDefinition<C>&)>& describe) {
    ComponentType& type = ComponentRegistry::instance().add(std::move(name), std::type_index(typeid(C)));
    type.setFrameHooks(frameHooksOf<C>());
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      type.setFactory([] { return std::make_unique<C>(); });
    ComponentDefinition<C> definition(type);
    if (describe) describe(definition);
  }
};

}  // namespace outrider
