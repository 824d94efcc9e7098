#pragma once
// One piece of cargo lying in a transport level. Only the piece the manager has
// opened can be picked up: its trigger is on and a red marker floats over it.
// Riding into it puts it on the bike's carrier and shows its destination.

#include "platform/core/Component.h"

namespace outrider {

class CargoHolder;
class Collider;
class Destination;

class Cargo : public Component {
 public:
  Ref<Collider> triggerColliderOfCargo;
  Ref<SceneObject> cargoArrowRed;
  Ref<Destination> destination;
  Ref<CargoHolder> cargoHolder;  // the bike's carrier, found at the first frame

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;

  void EnableCargoPickUp();
  void DisableCargoPickUp();

 private:
  void setPickUp(bool open);
};

}  // namespace outrider
