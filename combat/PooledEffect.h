#pragma once
// How every weapon shows an effect: take one from its pool, place it, show it,
// then start it (in that order, so the effect starts where it is seen).

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/ObjectPool.h"
#include "platform/core/SceneObject.h"

namespace outrider {

// Without a rotation the effect keeps the one it had.
template <class Effect>
void playPooledEffect(ObjectPool* pool, const glm::vec3& position, std::optional<glm::quat> rotation = std::nullopt) {
  if (!pool) return;
  SceneObject* effect = pool->GetObject();
  if (!effect) return;
  if (rotation)
    effect->transform().setPositionAndRotation(position, *rotation);
  else
    effect->transform().setPosition(position);
  effect->setShown(true);
  if (auto* play = effect->find<Effect>()) play->PlayAndDeactivateAfterTime();
}

}  // namespace outrider
