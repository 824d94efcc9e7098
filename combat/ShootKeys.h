#pragma once
// Shoot keys for desktop players, beside the driving keys: hold J for the main
// gun, press K for a missile volley (through the missile button, so its
// cool-down shows and holds), hold L for the third weapon. Only changes of a
// key are passed on, so a held on-screen button is never cancelled by an idle key.
// On a game controller: right shoulder the gun, left shoulder missiles, Y the third.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class PlayerShooting;
class ShootMissileButton;

class ShootKeys : public Component {
 public:
  Ref<PlayerShooting> playerShooting;
  Ref<ShootMissileButton> missileButton;  // found in the scene at the first frame

  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool gunHeld_ = false, missileHeld_ = false, thirdHeld_ = false;
};

}  // namespace outrider
