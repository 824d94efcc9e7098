#pragma once
// Energy lying on the track: the bike takes it unless its energy is full (or
// gone), and the level manager adds the energy. A refused pick-up stays and can
// be taken later.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace outrider {

class EnergyManager;
class ParticleEmitter;

class EnergyPickUp : public Component {
 public:
  int energyToAdd = 25;
  Ref<ParticleEmitter> collectParticles;
  Ref<SceneObject> objectRenderer;  // the visible model
  Ref<Collider> objectCollider;     // its trigger
  Ref<SceneObject> gameManager;     // the "GameController" object
  Ref<EnergyManager> energyManager;
  bool collected = false;

  void onFirstFrame() override;
  void onVolumeEnter(Collider& other) override;
  void Deactivate();
};

}  // namespace outrider
