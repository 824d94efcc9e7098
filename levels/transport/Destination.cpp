/*
 * Carries out the delivery of one piece of cargo when the bike rides into the zone. SetCargo has
 * to store a piece first: without one, entering changes nothing and the zone stays open. A
 * completed delivery sets a latch, re-dresses the zone and ends with the call to the manager,
 * which does the counting and opens the next piece.
 */
#include "levels/transport/Destination.h"

#include "levels/ScoreTrigger.h"
#include "levels/transport/GameManagerTransport.h"
#include "palette/PaletteColour.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshView.h"

namespace outrider {

namespace {
const ComponentRegistration<Destination> destinationRegistration("Destination", [](auto& d) {
  d.field("positionToPlaceCargo", &Destination::positionToPlaceCargo);
  d.field("meshViewOfCylinder", &Destination::meshViewOfCylinder);
  d.field("materialDelivered", &Destination::materialDelivered);
  d.field("greenArrowObject", &Destination::greenArrowObject);
  d.field("triggerColliderOfDestination", &Destination::triggerColliderOfDestination);
  d.field("cargo", &Destination::cargo);
  d.field("delivered", &Destination::delivered);
  d.field("gameManager", &Destination::gameManager);
  d.operation("SetCargo", &Destination::SetCargo);
});
}  // namespace

void Destination::onFirstFrame() {
  gameManager = findLevelManager<GameManagerTransport>(runtime());
  // Shown again when its piece is picked up.
  object().setShown(false);
}

void Destination::SetCargo(SceneObject* piece) { cargo = piece; }

void Destination::onVolumeEnter(Collider& other) {
  if (isBike(other) && !delivered) PlaceCargoAndCompleteDelivery();
}

void Destination::PlaceCargoAndCompleteDelivery() {
  SceneObject* piece = cargo.get();
  if (!piece) return;
  // Set only once a piece is known to exist, so an entry without one does not use up the delivery.
  delivered = true;
  // Detached before it is posed, so the piece no longer follows its former parent.
  piece->setParent(nullptr, true);
  if (SceneObject* spot = positionToPlaceCargo.get())
    piece->transform().setPositionAndRotation(spot->transform().position(), spot->transform().rotation());
  if (MeshView* cylinder = meshViewOfCylinder.get()) {
    cylinder->setMaterial(0, materialDelivered);
    // The pad's colour follows the palette from now on as a delivered one.
    if (auto* colour = cylinder->object().find<PaletteColour>()) colour->showMeaning(Meaning::Delivered, 0.0f);
  }
  if (greenArrowObject) greenArrowObject->setShown(false);
  if (triggerColliderOfDestination) triggerColliderOfDestination->setEnabled(false);
  // Called last because it can complete the level; the zone's own state is settled by then.
  if (gameManager) gameManager->DeliveredCargo();
}

}  // namespace outrider
