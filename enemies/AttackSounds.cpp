/*
 * Checks the index, the clip reference and the shared Sounds instance before requesting a random
 * clip; an empty list rejects every index.
 */
#include "enemies/AttackSounds.h"

#include "audio/Sounds.h"

namespace outrider {

void playAttackSound(const std::vector<Ref<SoundClipArray>>& arrays, int arrayIndex, const glm::vec3& position) {
  if (arrayIndex < 0 || arrayIndex >= static_cast<int>(arrays.size())) return;
  const Ref<SoundClipArray>& clips = arrays[static_cast<size_t>(arrayIndex)];
  if (clips && Sounds::Instance) Sounds::Instance->PlayRandomEnemyAttackSound(position, *clips);
}

}  // namespace outrider
