#pragma once
// What the runtime knows about a kind of component: its name, how to make one,
// its fields (read from scene data, written to state dumps) and its operations
// that can be reached by name.

#include <functional>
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

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index typeIndex() const { return type_; }
  bool canCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> create() const { return create_(); }

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* field(std::string_view name) const;
  const std::vector<OperationInfo>& operations() const { return operations_; }
  const OperationInfo* operation(std::string_view name) const;

  void setFactory(std::function<std::unique_ptr<Component>()> create) { create_ = std::move(create); }
  void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
  void addOperation(OperationInfo operation) { operations_.push_back(std::move(operation)); }

 private:
  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
};

}  // namespace outrider
