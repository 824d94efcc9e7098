/*
 * Plays the level's short effects along two routes. The pick-up and damage sounds each have one
 * source, which is stopped and started again, so a repeat cuts off the one before. Enemy sounds go
 * through playFromArray, which draws a clip and a pitch and hands them to a pool, so several can
 * overlap. An unset source or pool, or an empty enemy clip list, makes the call pass in silence.
 */
#include "audio/Sounds.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

Ref<Sounds> Sounds::Instance;

namespace {
const ComponentRegistration<Sounds> soundsRegistration("Sounds", [](ComponentDefinition<Sounds>& d) {
  d.field("energyPickUpSound", &Sounds::energyPickUpSound);
  d.field("damageSound", &Sounds::damageSound);
  d.field("damageSoundClips", &Sounds::damageSoundClips);
  d.field("enemyDefeatSoundObjectPool", &Sounds::enemyDefeatSoundObjectPool);
  d.field("enemyAttackSoundObjectPool", &Sounds::enemyAttackSoundObjectPool);
  d.operation("PlayEnergyPickUpSound", &Sounds::PlayEnergyPickUpSound);
  d.operation("PlayDamageHitSound", &Sounds::PlayDamageHitSound);
});
}  // namespace

void Sounds::onCreate() {
  // A second live Sounds in the same scene does not take over.
  if (!Instance) Instance = this;
}

void Sounds::PlayEnergyPickUpSound() {
  if (!energyPickUpSound) return;
  energyPickUpSound->stop();
  energyPickUpSound->play();
}

void Sounds::PlayDamageHitSound() {
  if (!damageSound) return;
  damageSound->stop();
  // With no alternatives listed the source keeps the clip it has.
  if (!damageSoundClips.empty()) {
    // The size is passed as an excluded upper bound: with 3 clips the index must be 0, 1 or 2.
    const int index = runtime().random().range(0, static_cast<int>(damageSoundClips.size()));
    damageSound->setClip(damageSoundClips[static_cast<size_t>(index)]);
  }
  damageSound->play();
}

void Sounds::PlayEnemyDefeatSound(const glm::vec3& enemyPosition, const SoundClipArray& defeatSoundClipArray) {
  playFromArray(enemyDefeatSoundObjectPool.get(), enemyPosition, defeatSoundClipArray, 0.8f, 1.25f);
}

void Sounds::PlayRandomEnemyAttackSound(const glm::vec3& enemyPosition, const SoundClipArray& attackSoundClipArray) {
  playFromArray(enemyAttackSoundObjectPool.get(), enemyPosition, attackSoundClipArray, 0.95f, 1.2f);
}

// Both draws come before the pool test, so an unset pool uses up as many random numbers as a set
// one.
void Sounds::playFromArray(SoundObjectPool* pool, const glm::vec3& position, const SoundClipArray& clips,
                           float lowPitch, float highPitch) {
  const auto& entries = clips.audioClips;
  if (entries.empty()) return;  // nothing to choose from
  // The index is drawn before the pitch.
  const int index = runtime().random().range(0, static_cast<int>(entries.size()));
  const SoundClipData& entry = entries[static_cast<size_t>(index)];
  const float pitch = runtime().random().range(lowPitch, highPitch);
  if (pool) pool->TryToPlayAudioClipAtPosition(entry.clip, position, entry.volume, pitch);
}

}  // namespace outrider
