#pragma once
// Every component type, registered once by name with its fields and operations.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/ComponentType.h"

namespace outrider {

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  ComponentType& add(std::string name, std::type_index type);
  const ComponentType* find(std::string_view name) const;
  // Types that were never registered (helpers in tests) get a nameless entry.
  const ComponentType& typeOf(std::type_index type, uint32_t frameHooks = kAllFrameHooks);
  template <class T>
  const ComponentType& typeOf() {
    return typeOf(std::type_index(typeid(T)), frameHooksOf<T>());
  }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
  std::vector<std::unique_ptr<ComponentType>> unregistered_;
};

}  // namespace outrider
