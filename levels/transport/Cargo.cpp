/*
 * Lets the bike collect a piece and passes it on. Entering the open trigger gives the piece to the
 * carrier, closes its pick-up, then shows the destination and tells it which piece to expect.
 */
#include "levels/transport/Cargo.h"

#include "levels/ScoreTrigger.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/Destination.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"

namespace outrider {

namespace {
const ComponentRegistration<Cargo> cargoRegistration("Cargo", [](auto& d) {
  d.field("triggerColliderOfCargo", &Cargo::triggerColliderOfCargo);
  d.field("cargoArrowRed", &Cargo::cargoArrowRed);
  d.field("destination", &Cargo::destination);
  d.field("cargoHolder", &Cargo::cargoHolder);
  d.operation("EnableCargoPickUp", &Cargo::EnableCargoPickUp);
  d.operation("DisableCargoPickUp", &Cargo::DisableCargoPickUp);
});
}  // namespace

void Cargo::onFirstFrame() {
  // The carrier is on another object, so it is found by tag; without one, no pick-up happens.
  SceneObject* holder = runtime().findByTag("CargoHolder");
  cargoHolder = holder ? holder->find<CargoHolder>() : nullptr;
}

// Trigger and marker change together, so the marker shows what can be taken.
void Cargo::setPickUp(bool open) {
  if (triggerColliderOfCargo) triggerColliderOfCargo->setEnabled(open);
  if (cargoArrowRed) cargoArrowRed->setShown(open);
}

void Cargo::EnableCargoPickUp() { setPickUp(true); }
void Cargo::DisableCargoPickUp() { setPickUp(false); }

void Cargo::onVolumeEnter(Collider& other) {
  // The carrier holds one piece: a full one leaves this piece lying.
  if (!isBike(other) || !cargoHolder || cargoHolder->hasCargo) return;
  cargoHolder->PickUpCargo(&object());
  // The carrier's flag is cleared on delivery, so an open trigger could let the same piece be
  // taken again.
  if (triggerColliderOfCargo) triggerColliderOfCargo->setEnabled(false);
  if (destination) destination->object().setShown(true);
  if (cargoArrowRed) cargoArrowRed->setShown(false);
  if (destination) destination->SetCargo(&object());
  runtime().events().log("transport.pickup", {{"cargo", object().name()}});
}

}  // namespace outrider
