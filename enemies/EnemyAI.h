#pragma once
// A ranged enemy that chases: walks over the navigation mesh to the bike, stops
// and turns to it once woken by its attack trigger, shoots and avoids as every
// ranged enemy does (RangedEnemyAttack.h), and chases again once the bike is
// beyond ignoreDistance. DisableEnemyAI switches it off for good.

#include <vector>

#include "audio/SoundClipArray.h"
#include "enemies/IEnemyAI.h"
#include "enemies/RangedEnemyAttack.h"
#include "platform/physics/ShapeColliders.h"

namespace outrider {

class EnemyAI : public RangedEnemyAttack, public IEnemyAI {
 public:
  float minChaseSpeed = 5.0f, maxChaseSpeed = 7.0f;
  float minRunSpeed = 7.0f, maxRunSpeed = 9.0f;
  float chaseSpeed = 3.0f;  // m/s, drawn at the first frame (runSpeed too)
  Ref<SphereCollider> attackTriggerCollider;
  Ref<CapsuleCollider> normalCollider;
  Ref<CapsuleCollider> outerCollider;
  std::vector<Ref<SoundClipArray>> attackSoundClipArrays;  // entry 0: shots; optional

  void onFirstFrame() override;
  void onFrame() override;

  void DisableEnemyAI() override;
  bool GetAttacking() override { return attacking; }
  void SetAttacking() override { RangedEnemyAttack::SetAttacking(); }
  void SetAggressiveMode() override;

  void PlayAttackSound(int arrayIndex);

 protected:
  void giveUpAttack() override { leaveAttack(chaseSpeed); }
  // Level for small height differences, never steeper than 7 up or down.
  ShotSlope shotSlope() const override { return {0.5f, 7.0f}; }
  void onShot() override { PlayAttackSound(0); }
};

}  // namespace outrider
