/*
 * Scrolls the surface texture every frame and, separately, pushes the player's body while a bike
 * collider is in the volume. The two share no state, so changing the scroll speed leaves the push
 * as it was.
 */
#include "enemies/PlatformWithAddForce.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace outrider {

namespace {
const ComponentRegistration<PlatformWithAddForce> platformWithAddForceRegistration(
    "PlatformWithAddForce", [](ComponentDefinition<PlatformWithAddForce>& d) {
      d.field("forceToAdd", &PlatformWithAddForce::forceToAdd);
      d.field("rendererToScrollTexture", &PlatformWithAddForce::rendererToScrollTexture);
      d.field("scrollSpeed", &PlatformWithAddForce::scrollSpeed);
      d.field("player", &PlatformWithAddForce::player);
      d.field("offset", &PlatformWithAddForce::offset);
    });
}  // namespace

void PlatformWithAddForce::onFirstFrame() { player = runtime().findByTag("Player"); }

void PlatformWithAddForce::onFrame() {
  // Wrapping keeps the offset small however long the scene runs: 1.995 plus 0.02 s at 0.5 per
  // second is 2.005, which becomes 0.005.
  offset.x = repeat(offset.x + runtime().time().deltaTime * scrollSpeed, 2.0f);
  if (rendererToScrollTexture) rendererToScrollTexture->material().textureOffset = offset;
}

void PlatformWithAddForce::onVolumeStay(Collider& other) {
  if (!other.object().hasTag("Motor") || !player) return;
  // The collider only tells that the bike is here; the force goes to the body on the Player
  // object.
  if (auto* body = player->find<RigidBody>()) body->addForce(transform().forward() * forceToAdd);
}

}  // namespace outrider
