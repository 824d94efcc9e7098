/*
 * Reveals the extra gun models in pairs, each with a burst from its own emitter. The same two
 * emitters serve both levels, so the level 3 step moves them to the new models first. A missing
 * model or emitter is skipped without affecting the other.
 */
#include "combat/WeaponGfx.h"

#include "platform/core/SceneObject.h"
#include "platform/core/StructDefinition.h"
#include "platform/render/ParticleEmitter.h"

namespace outrider {

namespace {
void flashAndShow(ParticleEmitter* flash, SceneObject* model, bool moveFlash) {
  if (flash) {
    // Moved before playing, so the burst starts at the new model and not at the emitter's earlier
    // place.
    if (moveFlash && model) flash->transform().setPosition(model->transform().position());
    flash->play();
  }
  if (model) model->setShown(true);
}
}  // namespace

void WeaponGfx::describe(StructDefinition<WeaponGfx>& d) {
  d.field("Gfx_weaponLevel2_1", &WeaponGfx::Gfx_weaponLevel2_1);
  d.field("Gfx_weaponLevel2_2", &WeaponGfx::Gfx_weaponLevel2_2);
  d.field("Gfx_weaponLevel3_1", &WeaponGfx::Gfx_weaponLevel3_1);
  d.field("Gfx_weaponLevel3_2", &WeaponGfx::Gfx_weaponLevel3_2);
  d.field("powerUpParticles1", &WeaponGfx::powerUpParticles1);
  d.field("powerUpParticles2", &WeaponGfx::powerUpParticles2);
}

void WeaponGfx::showLevel2() {
  // Passing false leaves the emitters where the scene put them.
  flashAndShow(powerUpParticles1.get(), Gfx_weaponLevel2_1.get(), false);
  flashAndShow(powerUpParticles2.get(), Gfx_weaponLevel2_2.get(), false);
}

void WeaponGfx::showLevel3() {
  flashAndShow(powerUpParticles1.get(), Gfx_weaponLevel3_1.get(), true);
  flashAndShow(powerUpParticles2.get(), Gfx_weaponLevel3_2.get(), true);
}

}  // namespace outrider
