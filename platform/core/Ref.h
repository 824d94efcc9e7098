#pragma once
// Weak references to scene objects and components: a reference reads as null once
// its target is destroyed, so game code can test "is it still there" safely.

#include <memory>
#include <type_traits>

namespace outrider {

class Component;
class SceneObject;

// Owned by every scene object and component; references watch it.
using LifeToken = std::shared_ptr<const bool>;
using LifeWatch = std::weak_ptr<const bool>;

LifeWatch lifeWatchOf(const SceneObject* object);
LifeWatch lifeWatchOf(const Component* component);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  void reset(T* target = nullptr) {
    target_ = target;
    if (!target) {
      watch_.reset();
    } else if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
      watch_ = lifeWatchOf(target);
    } else {
      // Interfaces (IDamageable, ...) are implemented by components.
      watch_ = lifeWatchOf(dynamic_cast<const Component*>(target));
    }
  }

  T* get() const { return target_ && !watch_.expired() ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* target_ = nullptr;
  LifeWatch watch_;
};

}  // namespace outrider
