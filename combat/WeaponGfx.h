#pragma once
// The extra gun models of the levelled gun and the flashes that show them
// arriving. The models stay hidden until their weapon level is reached.

#include "platform/core/Ref.h"

namespace outrider {

class ParticleEmitter;
class SceneObject;
template <class S>
class StructDefinition;

struct WeaponGfx {
  Ref<SceneObject> Gfx_weaponLevel2_1, Gfx_weaponLevel2_2;
  Ref<SceneObject> Gfx_weaponLevel3_1, Gfx_weaponLevel3_2;
  Ref<ParticleEmitter> powerUpParticles1, powerUpParticles2;

  static void describe(StructDefinition<WeaponGfx>& d);
  void showLevel2();
  // The flashes move to the new models; the level-2 models stay.
  void showLevel3();
};

}  // namespace outrider
