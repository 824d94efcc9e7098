/*
 * Holds at most one piece of cargo for the bike. Taking one raises the flag, fixes the piece to
 * the carrying point and turns the arrow towards its destination.
 */
#include "levels/transport/CargoHolder.h"

#include "levels/transport/Cargo.h"
#include "levels/transport/Destination.h"
#include "levels/transport/TargetArrow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace outrider {

namespace {
const ComponentRegistration<CargoHolder> cargoHolderRegistration("CargoHolder", [](auto& d) {
  d.field("cargoHolderPoint", &CargoHolder::cargoHolderPoint);
  d.field("targetArrow", &CargoHolder::targetArrow);
  d.field("cargoPickUpSound", &CargoHolder::cargoPickUpSound);
  d.field("hasCargo", &CargoHolder::hasCargo);
  d.operation("PickUpCargo", &CargoHolder::PickUpCargo);
  d.operation("EmptyCargoHolder", &CargoHolder::EmptyCargoHolder);
});
}  // namespace

// Overrides any value loaded from scene data.
void CargoHolder::onFirstFrame() { hasCargo = false; }

void CargoHolder::PickUpCargo(SceneObject* cargo) {
  // Checked here too, since the operation can be called without going through the cargo's trigger.
  if (hasCargo || !cargo) return;
  hasCargo = true;
  if (SceneObject* point = cargoHolderPoint.get()) {
    // Moved onto the point before being attached, so it rides in the point's pose.
    cargo->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
    cargo->setParent(point, true);
  }
  if (cargoPickUpSound) cargoPickUpSound->play();
  if (Cargo* piece = cargo->find<Cargo>(); piece && piece->destination && targetArrow)
    targetArrow->SetTarget(&piece->destination->object());
}

// Clears only the flag; the piece stays attached and the arrow keeps its target.
void CargoHolder::EmptyCargoHolder() { hasCargo = false; }

}  // namespace outrider
