#include <gtest/gtest.h>

#include "ArmedFixture.h"
#include "combat/ShootMissileButton.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace outrider::testing {
namespace {

// The desktop keys beside an on-screen missile button with its cool-down shade.
const char* kControls = R"({"name": "Hud", "components": [{"type": "Canvas"}, {"type": "ShootKeys"}], "children": [
  {"name": "Missiles", "components": [{"type": "RectPlacement", "anchor": "centre", "size": [120, 120]},
                                      {"type": "Image"}, {"type": "Button"}, {"type": "ShootMissileButton"}],
   "children": [{"name": "Cooldown", "components": [{"type": "Image"}, {"type": "MissileCooldownFill"}]}]}]})";

class ShootKeysTest : public ArmedFixture {
 protected:
  void key(Key which, bool down) { runtime().service<InputService>().queue(KeyInput{which, down}); }
  ShootMissileButton& missileButton() { return component<ShootMissileButton>("Hud/Missiles"); }
  SceneObject& shade() { return *runtime().findByPath("Hud/Missiles/Cooldown"); }
};

TEST_F(ShootKeysTest, JAndLFireWhileHeldAndOnlyTheirChangesCount) {
  loadArmed(kControls);
  frames(1);
  key(Key::J, true);
  key(Key::L, true);
  frames(1);
  EXPECT_TRUE(guns().shootingWeapon1);
  EXPECT_TRUE(guns().shootingWeapon3);
  key(Key::J, false);
  frames(1);
  EXPECT_FALSE(guns().shootingWeapon1);
  // A thumb on an on-screen fire button is not undone by the idle key.
  guns().SetShooting_Weapon1();
  frames(5);
  EXPECT_TRUE(guns().shootingWeapon1);
  key(Key::L, false);
  frames(1);
  EXPECT_FALSE(guns().shootingWeapon3);
}

TEST_F(ShootKeysTest, KPressesTheMissileButtonSoItsCoolDownShowsAndHolds) {
  loadArmed(kControls);
  frames(1);
  EXPECT_FALSE(shade().find<UiImage>()->enabled());
  key(Key::K, true);
  frames(2);  // the key is read in the frame's updates; the guns serve it in the next
  EXPECT_EQ(runtime().events().recorded("combat.missile").size(), 1u);
  EXPECT_TRUE(missileButton().buttonClicked);
  EXPECT_FALSE(component<Button>("Hud/Missiles").interactable);
  EXPECT_TRUE(shade().find<UiImage>()->enabled());
  EXPECT_NEAR(shade().transform().localScale().y, 1.0f, 0.02f);
  key(Key::K, false);
  frames(59);  // half the cool-down: half the shade
  EXPECT_NEAR(shade().transform().localScale().y, 0.5f, 0.02f);
  key(Key::K, true);  // pressed again while greyed: nothing
  frames(1);
  key(Key::K, false);
  frames(59);
  EXPECT_FALSE(missileButton().buttonClicked);
  EXPECT_TRUE(component<Button>("Hud/Missiles").interactable);
  EXPECT_FALSE(shade().find<UiImage>()->enabled());
  EXPECT_EQ(runtime().events().recorded("combat.missile").size(), 4u);  // one volley of four
}

}  // namespace
}  // namespace outrider::testing
