#pragma once
// A small ring of hit effects on the bike, used in turn so that several hits in
// quick succession each show without restarting the one before.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class PlayerHitParticles : public Component {
 public:
  TemplateRef hitParticle;
  int maxHitParticles = 3;
  std::vector<Ref<SceneObject>> hitParticles;
  int currentHitParticle = 0;

  void onFirstFrame() override;
  void PlayHitParticles();
};

}  // namespace outrider
