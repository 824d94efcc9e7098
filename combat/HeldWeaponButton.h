#pragma once
// An on-screen fire control held by a thumb: down or sliding onto it starts
// firing, up or sliding off stops, so a thumb can slide between the controls.
// Finds the bike's PlayerShooting at its first frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class PlayerShooting;

// The bike's guns, or null in a scene without an armed bike.
PlayerShooting* findPlayerShooting(Runtime& runtime);

class HeldWeaponButton : public Component {
 public:
  Ref<PlayerShooting> playerShooting;

  void onFirstFrame() override;
  void onPointerDown(const PointerEvent&) override { hold(true); }
  void onPointerEnter(const PointerEvent&) override { hold(true); }
  void onPointerUp(const PointerEvent&) override { hold(false); }
  void onPointerLeave(const PointerEvent&) override { hold(false); }

 protected:
  virtual void act(PlayerShooting& guns, bool firing) = 0;

 private:
  void hold(bool firing);
};

}  // namespace outrider
