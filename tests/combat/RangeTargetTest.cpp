/*
 * Takes a target through one full cycle of damage, breaking and rebuilding. Breaking hides the
 * model, switches off the collider, starts the debris and is counted by the range manager; after
 * the rebuild time the target is whole again. load() has to run before box() or model() is used.
 */
#include <gtest/gtest.h>

#include "combat/RangeTarget.h"
#include "combat/WeaponRangeManager.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/render/ParticleEmitter.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

class RangeTargetTest : public SceneFixture {
 protected:
  void load() {
    loadScene(R"({"objects": [
      {"name": "Range", "components": [{"type": "WeaponRangeManager"}]},
      {"name": "Box", "tag": "Enemy", "components": [
        {"type": "RangeTarget", "maxHealth": 30, "model": "Box/Model", "breakParticles": "Box/Debris", "rebuildTime": 2},
        {"type": "BoxCollider"}],
       "children": [{"name": "Model"},
                    {"name": "Debris", "components": [{"type": "ParticleEmitter", "playOnCreate": false}]}]}]})");
    frames(1);
  }
  RangeTarget& box() { return component<RangeTarget>("Box"); }
  SceneObject& model() { return *box().model; }
};

TEST_F(RangeTargetTest, BreaksOnceWhenSpentThenStandsAgainWhole) {
  load();
  box().TakeDamage(25);
  EXPECT_FALSE(box().broken);
  // 25 of 30 leaves 5, so this second hit exceeds what is left and breaks the target.
  box().TakeDamage(25);
  EXPECT_TRUE(box().broken);
  EXPECT_FALSE(model().isShown());
  EXPECT_FALSE(component<BoxCollider>("Box").enabled());
  EXPECT_TRUE(component<ParticleEmitter>("Box/Debris").isPlaying());
  box().TakeDamage(25);  // broken: no second defeat
  EXPECT_EQ(component<WeaponRangeManager>("Range").targetsBroken, 1);

  // The rebuild time of 2 s is 120 frames; one more lets it run out.
  frames(121);
  EXPECT_FALSE(box().broken);
  EXPECT_EQ(box().health, 30);
  EXPECT_TRUE(model().isShown());
  EXPECT_TRUE(component<BoxCollider>("Box").enabled());
}

}  // namespace
}  // namespace outrider::testing
