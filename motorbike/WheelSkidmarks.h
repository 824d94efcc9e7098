#pragma once
// On a wheel collider: adds a skid-mark section every physics step in which the
// wheel slides sideways harder than startSlipValue, linked to its previous one.

#include <cstdint>

#include "platform/core/Component.h"

namespace outrider {

class Skidmarks;
class WheelCollider;

class WheelSkidmarks : public Component {
 public:
  Ref<SceneObject> skidCaller;  // the vehicle: the root of the wheel's hierarchy
  float startSlipValue = 0.5f;
  Ref<Skidmarks> skidmarks;
  int32_t lastSkidmark = -1;    // number of this wheel's previous section
  Ref<WheelCollider> wheel_col;

  void onFirstFrame() override;
  void onPhysicsStep() override;
};

}  // namespace outrider
