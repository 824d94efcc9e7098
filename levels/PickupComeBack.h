#pragma once
// Makes a score pickup a thing to race for: once the bike has collected it, it
// hides (its burst goes off; the manager plays the chime) and comes back after
// a delay or when the run restarts. Placed after the scoring component on the
// pickup's object, so the pickup scores before it hides.
//
// With `withLap` the pickups under one parent make a lap: when the last of
// them is taken, all of them come back `lapComeBackSeconds` later (by then the
// bike has left the last one's volume, so it is not taken again at once).
//
// The timed run's rings come back with their lap (or 75 s after they were
// taken) and add 1 s each (scene data): a rider who takes every ring on every
// lap still sees the clock run out in under three minutes.

#include <vector>

#include "platform/core/Component.h"

namespace outrider {

class PickupComeBack : public Component {
 public:
  float comeBackSeconds = 60.0f;  // scaled seconds until a taken pickup is back
  Ref<SceneObject> burst;         // its particle emitter goes off when taken; stays shown
  int burstCount = 40;
  bool withLap = false;            // comes back with its lap: see above
  float lapComeBackSeconds = 3.0f;

  void onVolumeEnter(Collider& other) override;
  // Shows the pickup again and makes it collectable; restarts call it for every pickup.
  void ComeBack();
  bool taken() const { return taken_; }

 private:
  void showParts(bool shown);
  std::vector<PickupComeBack*> lap();
  // Every pickup of the lap taken: all of them come back shortly.
  void completeLap();
  bool taken_ = false;
};

// Every pickup of the scene back at once (a restart in place).
void bringBackEveryPickup(Runtime& runtime);

}  // namespace outrider
