#pragma once
// A find<T>() on one object kept between calls, for code that asks every step:
// it looks again only when the object asked about is another one or its
// components changed (one added or destroyed), so it always answers what
// find<T>() would.

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace outrider {

template <class T>
class KeptFind {
 public:
  T* on(const SceneObject* object) {
    if (!object) return nullptr;
    if (object != seen_.get() || object->componentChanges() != changes_) {
      seen_.reset(const_cast<SceneObject*>(object));
      changes_ = object->componentChanges();
      found_ = object->find<T>();
    }
    return found_;
  }

 private:
  Ref<SceneObject> seen_;  // a destroyed object reads as null: never mistaken for a new one at its address
  uint32_t changes_ = 0;
  T* found_ = nullptr;
};

}  // namespace outrider
