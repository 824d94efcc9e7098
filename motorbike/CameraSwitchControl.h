#pragma once
// On the interface's camera-switch button: a click cycles the chase camera's
// views (BikeCamera on the object tagged "MainCamera").

#include "platform/core/Component.h"

namespace outrider {

class BikeCamera;

class CameraSwitchControl : public Component {
 public:
  Ref<BikeCamera> bikeCamera;  // found at the first frame
  void onFirstFrame() override;
  void SwitchCamera();
};

}  // namespace outrider
