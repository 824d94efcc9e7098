/*
 * Keeps one ComponentType per component class, found by registered name or by C++ type. Registered
 * entries are owned by the name map, and the type map only points at them. Types first met through
 * typeOf get an entry of their own, held in a separate list.
 */
#include "platform/core/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace outrider {

const FieldInfo* ComponentType::field(std::string_view name) const {
  // Searched in order of registration, so the first of two equal names wins.
  for (const auto& field : fields_)
    if (field.name == name) return &field;
  return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
  for (const auto& operation : operations_)
    if (operation.name == name) return &operation;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
  // Built on first use, so registrations made during static initialisation find it ready whatever
  // their order.
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::add(std::string name, std::type_index type) {
  if (byName_.count(name) || byType_.count(type)) {
    // Two registrations of one name is a programming error caught at start-up.
    std::fprintf(stderr, "outrider: component type '%s' registered twice\n", name.c_str());
    std::abort();
  }
  auto entry = std::make_unique<ComponentType>(name, type);
  // Taken before the owner moves into the map; the type itself stays at the same address.
  ComponentType& added = *entry;
  byType_[type] = &added;
  byName_[std::move(name)] = std::move(entry);
  return added;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType& ComponentRegistry::typeOf(std::type_index type, uint32_t frameHooks) {
  auto found = byType_.find(type);
  if (found != byType_.end()) return *found->second;
  // Such an entry is missing from find() and names(). It does occupy byType_, so a later add() of
  // the same type aborts.
  unregistered_.push_back(std::make_unique<ComponentType>(type.name(), type));
  unregistered_.back()->setFrameHooks(frameHooks);
  byType_[type] = unregistered_.back().get();
  return *unregistered_.back();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

}  // namespace outrider
