/*
 * Lets one missile request through per cool-down, whether it comes from the pointer or from a
 * direct call to press. The buttonClicked flag does the blocking, and the linked Button only
 * mirrors it; EnableButton, queued by press, clears both.
 */
#include "combat/ShootMissileButton.h"

#include "combat/HeldWeaponButton.h"
#include "combat/PlayerShooting.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/ui/Button.h"

namespace outrider {

namespace {
const ComponentRegistration<ShootMissileButton> shootMissileButtonRegistration(
    "ShootMissileButton", [](ComponentDefinition<ShootMissileButton>& d) {
      d.field("timeToReactivateButton", &ShootMissileButton::timeToReactivateButton);
      d.field("playerShooting", &ShootMissileButton::playerShooting);
      d.field("button", &ShootMissileButton::button);
      d.field("buttonClicked", &ShootMissileButton::buttonClicked);
      d.operation("EnableButton", &ShootMissileButton::EnableButton);
    });
}  // namespace

void ShootMissileButton::onFirstFrame() {
  playerShooting = findPlayerShooting(runtime());
  button = object().find<Button>();
}

void ShootMissileButton::press() {
  // Pointer down and pointer enter both lead here, so a touch that raises both still fires one
  // volley.
  if (buttonClicked) return;
  buttonClicked = true;
  if (PlayerShooting* guns = playerShooting.get()) guns->SetShooting_Weapon2();
  if (Button* control = button.get()) control->interactable = false;
  // With the default 2.0, a press at 10 s blocks others until about 12 s.
  callLater("EnableButton", timeToReactivateButton);
}

void ShootMissileButton::EnableButton() {
  buttonClicked = false;
  if (Button* control = button.get()) control->interactable = true;
}

}  // namespace outrider
