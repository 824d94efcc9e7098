#pragma once
// The missile control: one press asks for one volley, then the button greys
// out for its cool-down and ignores presses until it comes back.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class Button;
class PlayerShooting;

class ShootMissileButton : public Component {
 public:
  float timeToReactivateButton = 2.0f;  // seconds greyed out after a press
  Ref<PlayerShooting> playerShooting;
  Ref<Button> button;
  bool buttonClicked = false;

  void onFirstFrame() override;
  void onPointerDown(const PointerEvent&) override { press(); }
  void onPointerEnter(const PointerEvent&) override { press(); }

  // A press, from a thumb or the desktop key.
  void press();
  void EnableButton();
};

}  // namespace outrider
