#pragma once
// A practice target of the training area: it walks 5 to 10 m in a random
// direction over the navigation mesh at its own speed, stands 2 to 5 s, and
// again; the player's weapons wear its health down, and at the end it is
// flung by a blast, counted once and gone 3.5 s later.

#include <cstdint>

#include <glm/vec3.hpp>

#include "audio/SoundClipArray.h"
#include "combat/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

class GameManagerTrainingArea;
class NavigationAgent;
class RigidBody;

class TargetTrainingObject : public Component, public IDamageable {
 public:
  std::int32_t maxHealth = 50;
  float minDistanceToMove = 5.0f, maxDistanceToMove = 10.0f;  // m
  float minTimeToWait = 2.0f, maxTimeToWait = 5.0f;           // s
  float minMoveSpeed = 2.5f, maxMoveSpeed = 5.0f;             // m/s
  Ref<ParticleEmitter> defeatParticles;
  Ref<SoundClipArray> defeatSoundClips;  // optional
  Ref<NavigationAgent> navAgent;
  float waitForSecondsWhileLoop = 0.1f;  // scaled seconds between two looks at the path left
  Ref<RigidBody> rb;  // kinematic while the target walks
  Ref<GameManagerTrainingArea> gameManager;
  bool isDefeated = false;
  float moveSpeed = 3.0f;  // drawn at the first frame
  std::int32_t currentHealthAmount = 0;

  void onFirstFrame() override;
  void TakeDamage(std::int32_t amount) override;
  void DeactivateObject();

 private:
  Sequence Movement();
  void SetDestinationAndMove();
  glm::vec3 nextStop();
  void Defeated();
};

}  // namespace outrider
