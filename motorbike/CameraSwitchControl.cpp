/*
 * Finds the camera's BikeCamera once, at the first frame, and hooks a click handler onto the
 * button of the same object; each click then runs through SwitchCamera to that camera.
 */
#include "motorbike/CameraSwitchControl.h"

#include "motorbike/BikeCamera.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace outrider {

void CameraSwitchControl::onFirstFrame() {
  SceneObject* camera = runtime().findByTag("MainCamera");
  bikeCamera = camera ? camera->find<BikeCamera>() : nullptr;
  if (Button* button = object().find<Button>()) {
    // The handler holds a Ref instead of the raw this pointer and checks it on each click, so a
    // click that finds no control is ignored.
    Ref<CameraSwitchControl> self(this);
    button->addClickHandler([self] {
      if (CameraSwitchControl* control = self.get()) control->SwitchCamera();
    });
  }
}

void CameraSwitchControl::SwitchCamera() {
  if (BikeCamera* camera = bikeCamera.get()) camera->CameraSwitch();
}

namespace {
const ComponentRegistration<CameraSwitchControl> cameraSwitchControlRegistration(
    "CameraSwitchControl", [](ComponentDefinition<CameraSwitchControl>& d) {
      d.field("bikeCamera", &CameraSwitchControl::bikeCamera);
      d.operation("SwitchCamera", &CameraSwitchControl::SwitchCamera);
    });
}  // namespace

}  // namespace outrider
