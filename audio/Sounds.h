#pragma once
// The level's short sound effects: the energy pick-up, the player's damage
// hit, and enemy defeat and attack sounds placed where the enemy is. One per
// level scene; the first live one is Sounds::Instance for everyone.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/SoundClipArray.h"
#include "audio/SoundObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class Sounds : public Component {
 public:
  Ref<AudioSource> energyPickUpSound;
  Ref<AudioSource> damageSound;
  std::vector<std::string> damageSoundClips;
  Ref<SoundObjectPool> enemyDefeatSoundObjectPool;
  Ref<SoundObjectPool> enemyAttackSoundObjectPool;

  // The registered instance; reads as null once its scene is gone, until the
  // next scene's Sounds takes over.
  static Ref<Sounds> Instance;

  void onCreate() override;

  // Restarts the pick-up sound, so a quick second pick-up is heard again.
  void PlayEnergyPickUpSound();
  void PlayDamageHitSound();
  void PlayEnemyDefeatSound(const glm::vec3& enemyPosition, const SoundClipArray& defeatSoundClipArray);
  void PlayRandomEnemyAttackSound(const glm::vec3& enemyPosition, const SoundClipArray& attackSoundClipArray);

 private:
  void playFromArray(SoundObjectPool* pool, const glm::vec3& position, const SoundClipArray& clips, float lowPitch,
                     float highPitch);
};

}  // namespace outrider
