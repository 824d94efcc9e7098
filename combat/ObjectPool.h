#pragma once
// Copies of one template made once and reused, so bullets, missiles and effects
// are not created during play. An entry is free exactly while it is inactive:
// users take one, place it and show it; the object's own component hides it
// again when its job is done, which hands it back.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class ObjectPool : public Component {
 public:
  TemplateRef objectToPool;
  int amountOfObjects = 5;
  // Every copy ever made, in the order made; it only grows.
  std::vector<Ref<SceneObject>> pooledObjects;

  void onCreate() override;

  // The free entry of lowest index, inactive; the caller places and shows it in
  // the same frame. When none is free a new copy is made and kept. Null only
  // when no template is set.
  SceneObject* GetObject();

  // How many copies this pool has made (the benchmarks count growth with it).
  size_t size() const { return pooledObjects.size(); }

 private:
  SceneObject* addCopy();
};

}  // namespace outrider
