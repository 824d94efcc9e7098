/*
 * Polls keyboard and game pad every frame and turns changes of state into weapon calls on
 * PlayerShooting. The first and third weapons get a start on press and a stop on release, while
 * missiles act on the press alone. The remembered states start as released, so idle keys send
 * nothing.
 */
#include "combat/ShootKeys.h"

#include "combat/HeldWeaponButton.h"
#include "combat/PlayerShooting.h"
#include "combat/ShootMissileButton.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

namespace outrider {

namespace {
const ComponentRegistration<ShootKeys> shootKeysRegistration("ShootKeys", [](ComponentDefinition<ShootKeys>& d) {
  d.field("playerShooting", &ShootKeys::playerShooting);
  d.field("missileButton", &ShootKeys::missileButton);
});

// True once when the key's state differs from what was last seen.
bool changed(bool& seen, bool now) {
  if (seen == now) return false;
  seen = now;
  return true;
}
}  // namespace

void ShootKeys::onFirstFrame() {
  playerShooting = findPlayerShooting(runtime());
  missileButton = runtime().findComponent<ShootMissileButton>();
}

void ShootKeys::onFrame() {
  PlayerShooting* guns = playerShooting.get();
  if (!guns) return;
  const InputService& input = runtime().service<InputService>();
  // Key and pad are merged before the comparison, so letting go of one while the other is held
  // does not stop the gun.
  const bool gun = input.keyHeld(Key::J) || input.padHeld(PadButton::RightShoulder);
  const bool third = input.keyHeld(Key::L) || input.padHeld(PadButton::Y);
  const bool missile = input.keyHeld(Key::K) || input.padHeld(PadButton::LeftShoulder);
  // The call to changed stores the new state first, so gunHeld_ already tells press from release
  // when it picks the call.
  if (changed(gunHeld_, gun)) gunHeld_ ? guns->SetShooting_Weapon1() : guns->DisableShooting_Weapon1();
  if (changed(thirdHeld_, third)) thirdHeld_ ? guns->SetShooting_Weapon3() : guns->DisableShooting_Weapon3();
  // A release is recorded but sends nothing; without that record the next press would not count as
  // a change.
  if (changed(missileHeld_, missile) && missileHeld_) {
    if (ShootMissileButton* button = missileButton.get())
      button->press();
    else
      guns->SetShooting_Weapon2();
  }
}

}  // namespace outrider
