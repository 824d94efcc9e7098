#pragma once
// Plays one of an enemy's attack sound sets where the enemy stands, through
// the level's Sounds. An index outside the list, or no Sounds, is silence.

#include <vector>

#include <glm/glm.hpp>

#include "audio/SoundClipArray.h"
#include "platform/core/Ref.h"

namespace outrider {

void playAttackSound(const std::vector<Ref<SoundClipArray>>& arrays, int arrayIndex, const glm::vec3& position);

}  // namespace outrider
