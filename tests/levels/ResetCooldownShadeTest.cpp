// The reset button's shade: full when the button greys, draining on scaled
// time (a pause holds it), gone when the button is back.

#include <gtest/gtest.h>

#include "levels/ResetCooldownShade.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

class ResetShade : public SceneFixture {};

TEST_F(ResetShade, DrainsThroughTheCoolDownOnScaledTime) {
  loadScene(R"({"objects": [{"name": "Reset", "components": [{"type": "Button"}], "children": [
    {"name": "Shade", "components": [{"type": "Image"}, {"type": "ResetCooldownShade"}]}]}]})");
  frames(1);
  auto& button = component<Button>("Reset");
  auto& shade = component<ResetCooldownShade>("Reset/Shade");
  auto& image = component<UiImage>("Reset/Shade");
  auto share = [&] { return shade.transform().localScale().y; };
  EXPECT_FALSE(image.enabled()) << "nothing to show while the button is there";

  button.interactable = false;
  frames(1);
  EXPECT_NEAR(share(), 1.0f, 0.01f);
  frames(300);  // 5 s
  EXPECT_NEAR(share(), 0.5f, 0.01f);
  runtime().setTimeScale(0.0f);
  frames(600);
  EXPECT_NEAR(share(), 0.5f, 0.01f) << "a pause holds the shade with the cool-down";
  runtime().setTimeScale(1.0f);
  frames(300);
  EXPECT_FALSE(image.enabled());

  button.interactable = true;
  frames(1);
  button.interactable = false;  // a second reset starts it full again
  frames(1);
  EXPECT_NEAR(share(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace outrider::testing
