#pragma once
// What the score pickups share: finding their manager and telling the bike
// from everything else that enters a volume.

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace outrider {

// The manager of type M on the object tagged "GameController", or null.
template <class M>
M* findLevelManager(Runtime& runtime) {
  SceneObject* controller = runtime.findByTag("GameController");
  return controller ? controller->find<M>() : nullptr;
}

// The bike's colliders carry the tag "Motor".
inline bool isBike(const Collider& collider) { return collider.object().hasTag("Motor"); }

}  // namespace outrider
