// The showcase scene plays and its button reaches the particles.

#include "GameRun.h"

namespace outrider::e2e {
namespace {

TEST(Showcase, LoadsAndItsButtonBurstsTheFire) {
  GameRun run("showcase");
  run.input({{{"t", 0.5}, {"press", "Burst"}}, {{"t", 0.6}, {"release", "Burst"}}});
  ASSERT_EQ(run.play("Showcase", 1.0f), 0) << run.stderrText();
  auto emits = run.calls("Emit");
  ASSERT_EQ(emits.size(), 1u);
  EXPECT_EQ(emits[0]["object"], "Fire");
  EXPECT_EQ(emits[0]["arg"], 60);
}

}  // namespace
}  // namespace outrider::e2e
