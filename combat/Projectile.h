#pragma once
// A pooled bullet of the levelled gun: flies straight from its launch, damages
// the enemy it touches, leaves an impact effect and hands itself back. Any
// contact ends it; the layers decide what it can touch.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace outrider {

class ObjectPool;
class RigidBody;

class Projectile : public Component {
 public:
  float speed = 25.0f;  // m/s along its forward axis, on top of the bike's horizontal velocity
  int damage = 25;
  float deactivateTime = 2.0f;  // seconds of flight before it vanishes
  Ref<ObjectPool> impactObjectPool;

  void Launch(ObjectPool* impactPool, const glm::vec3& playerVelocity);
  void Deactivate();

  void onPhysicsStep() override;
  void onVolumeEnter(Collider& other) override;

 private:
  void hit(Collider& other);
};

}  // namespace outrider
