#pragma once
// The carrier on the bike, on the object tagged "CargoHolder": a picked-up
// piece sits on its point and rides with the bike until it is delivered.

#include "platform/core/Component.h"

namespace outrider {

class AudioSource;
class TargetArrow;

class CargoHolder : public Component {
 public:
  Ref<SceneObject> cargoHolderPoint;
  Ref<TargetArrow> targetArrow;
  Ref<AudioSource> cargoPickUpSound;
  bool hasCargo = false;  // run-time state; the manager clears it on delivery

  void onFirstFrame() override;

  void PickUpCargo(SceneObject* cargo);
  void EmptyCargoHolder();
};

}  // namespace outrider
