#pragma once
// A pooled missile: flies unguided from its launch and explodes at its first
// contact, damaging every enemy collider within the blast radius. One that
// touches nothing vanishes silently after 3.5 s.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class ObjectPool;

class ProjectileExploding : public Component {
 public:
  float minSpeed = 25.0f;  // m/s
  float maxSpeed = 40.0f;  // m/s
  int damage = 25;         // per enemy collider in the blast
  float explosionRadius = 5.0f;  // m
  int enemyMask = -1;      // layers the blast searches
  Ref<ObjectPool> impactObjectPool;
  Ref<ObjectPool> hitParticlesObjectPool;

  void Launch(ObjectPool* impactPool, ObjectPool* hitParticlesPool, const glm::vec3& playerVelocity);
  void Deactivate();

  void onPhysicsStep() override;
  void onVolumeEnter(Collider& other) override;

 private:
  void explode();
};

}  // namespace outrider
