/*
 * Latches a flag when the bike rides through the volume. Nothing here clears the flag, so later
 * passes change nothing.
 */
#include "levels/RespawnCheckpoint.h"

#include "levels/GameManagerStandardLevel.h"
#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<RespawnCheckpoint> respawnCheckpointRegistration(
    "RespawnCheckpoint",
    [](ComponentDefinition<RespawnCheckpoint>& d) { d.field("passed", &RespawnCheckpoint::passed); });
}  // namespace

void RespawnCheckpoint::onFirstFrame() { gameManager = findLevelManager<GameManagerStandardLevel>(runtime()); }

// Colliders without the bike's tag are ignored, so loose objects cannot mark the gate.
void RespawnCheckpoint::onVolumeEnter(Collider& other) {
  if (isBike(other) && !passed) passed = true;
}

}  // namespace outrider
