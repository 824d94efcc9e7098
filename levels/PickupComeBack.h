#pragma once
// Makes a score pickup a thing to race for: once the bike has collected it, it
// hides (its burst goes off; the manager plays the chime) and comes back after
// a delay or when the run restarts. Placed after the scoring component on the
// pickup's object, so the pickup scores before it hides.
//
// The timed run's rings come back 75 s after they were taken and add 2 s each
// (scene data): a rider who takes every ring on every lap still sees the clock
// run out in about three minutes.

#include "platform/core/Component.h"

namespace outrider {

class PickupComeBack : public Component {
 public:
  float comeBackSeconds = 60.0f;  // scaled seconds until a taken pickup is back
  Ref<SceneObject> burst;         // its particle emitter goes off when taken; stays shown
  int burstCount = 40;

  void onVolumeEnter(Collider& other) override;
  // Shows the pickup again and makes it collectable; restarts call it for every pickup.
  void ComeBack();
  bool taken() const { return taken_; }

 private:
  void showParts(bool shown);
  bool taken_ = false;
};

// Every pickup of the scene back at once (a restart in place).
void bringBackEveryPickup(Runtime& runtime);

}  // namespace outrider
