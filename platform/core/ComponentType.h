#pragma once
// What the runtime knows about a kind of component: its name, how to make one,
// its fields (read from scene data, written to state dumps) and its operations
// that can be reached by name.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/CallArgument.h"
#include "platform/core/Component.h"

namespace outrider {

class Component;
class LoadContext;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&, const CallArgument&)> call;
};

// Which per-frame hooks a type overrides, so the runtime walks only those.
enum FrameHook : uint32_t {
  kFrameHook = 1,
  kPhysicsStepHook = 2,
  kAfterFrameHook = 4,
  kAllFrameHooks = 7,
};

template <class C>
constexpr uint32_t frameHooksOf() {
  // &C::onFrame has type void (Component::*)() only when no class below Component declares it.
  uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&C::onFrame), void (Component::*)()>) hooks |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&C::onPhysicsStep), void (Component::*)()>) hooks |= kPhysicsStepHook;
  if constexpr (!std::is_same_v<decltype(&C::onAfterFrame), void (Component::*)()>) hooks |= kAfterFrameHook;
  return hooks;
}

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type)
      : name_(std::move(name)), type_(type), index_(nextIndex()) {}

  const std::string& name() const { return name_; }
  std::type_index typeIndex() const { return type_; }
  // A small number of its own, counted from 0 in the order types are made:
  // the runtime keeps its per-type lists under it.
  size_t index() const { return index_; }
  bool canCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> create() const { return create_(); }

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* field(std::string_view name) const;
  const std::vector<OperationInfo>& operations() const { return operations_; }
  const OperationInfo* operation(std::string_view name) const;

  uint32_t frameHooks() const { return frameHooks_; }
  void setFrameHooks(uint32_t hooks) { frameHooks_ = hooks; }

  void setFactory(std::function<std::unique_ptr<Component>()> create) { create_ = std::move(create); }
  void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
  void addOperation(OperationInfo operation) { operations_.push_back(std::move(operation)); }

 private:
  static size_t nextIndex() {
    static size_t made = 0;
    return made++;
  }

  std::string name_;
  std::type_index type_;
  size_t index_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  uint32_t frameHooks_ = kAllFrameHooks;
};

}  // namespace outrider
