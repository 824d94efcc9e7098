#pragma once
// The drop-off zone of one piece of cargo. Hidden until its piece is picked
// up; riding in with the piece puts it down on the zone, marks the zone
// delivered and tells the manager.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace outrider {

class Collider;
class GameManagerTransport;
class MeshView;

class Destination : public Component {
 public:
  Ref<SceneObject> positionToPlaceCargo;
  Ref<MeshView> meshViewOfCylinder;
  Material materialDelivered;
  Ref<SceneObject> greenArrowObject;
  Ref<Collider> triggerColliderOfDestination;

  // Run-time state.
  Ref<SceneObject> cargo;  // the piece brought here, stored at its pick-up
  bool delivered = false;
  Ref<GameManagerTransport> gameManager;  // found at the first frame

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;

  void SetCargo(SceneObject* piece);

 private:
  void PlaceCargoAndCompleteDelivery();
};

}  // namespace outrider
