/*
 * Lets the bike collect the object once: the touch switches off what can be seen and touched,
 * plays the particles and hides the whole object 2 s later.
 */
#include "combat/PickUpObject.h"

#include "levels/ScoreTrigger.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
const ComponentRegistration<PickUpObject> pickUpObjectRegistration("PickUpObject", [](ComponentDefinition<PickUpObject>& d) {
  d.field("scoreToAdd", &PickUpObject::scoreToAdd);
  d.field("collectParticles", &PickUpObject::collectParticles);
  d.field("objectRenderer", &PickUpObject::objectRenderer);
  d.field("objectCollider", &PickUpObject::objectCollider);
  d.operation("Deactivate", &PickUpObject::Deactivate);
});
}  // namespace

void PickUpObject::onVolumeEnter(Collider& other) {
  if (!isBike(other)) return;
  // The trigger goes off first so that a second contact cannot collect it again. The object itself
  // stays shown until Deactivate(), which leaves the particles time to play.
  if (Collider* volume = objectCollider.get()) volume->setEnabled(false);
  if (SceneObject* model = objectRenderer.get()) model->setShown(false);
  setEnabled(false);
  if (ParticleEmitter* particles = collectParticles.get()) particles->play();
  callLater("Deactivate", 2.0f);
}

void PickUpObject::Deactivate() { object().setShown(false); }

}  // namespace outrider
