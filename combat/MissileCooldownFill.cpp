/*
 * Mirrors the missile button's cool-down by keeping its own countdown and scaling the shade's
 * height to the share of time left.
 */
#include "combat/MissileCooldownFill.h"

#include <algorithm>

#include "combat/ShootMissileButton.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {
const ComponentRegistration<MissileCooldownFill> missileCooldownFillRegistration(
    "MissileCooldownFill", [](ComponentDefinition<MissileCooldownFill>& d) {
      d.field("missileButton", &MissileCooldownFill::missileButton);
    });
}  // namespace

void MissileCooldownFill::onFirstFrame() {
  if (SceneObject* above = object().parent()) missileButton = above->findAbove<ShootMissileButton>();
}

// The shade's object stays shown (hidden objects get no frames); its image is
// switched off while there is nothing to show.
void MissileCooldownFill::onAfterFrame() {
  ShootMissileButton* button = missileButton.get();
  if (!button) return;
  // Loads the full time only in the frame where the flag turns on; later frames just count down.
  // With 0.5 s and 0.1 s frames, left_ goes to 0.4 at once, a share of 0.8.
  if (button->buttonClicked && !coolingDown_) left_ = button->timeToReactivateButton;
  coolingDown_ = button->buttonClicked;
  left_ = std::max(0.0f, left_ - runtime().time().deltaTime);
  // The share falls to 0 as soon as the button's flag clears, and a zero cool-down never divides.
  const float share = coolingDown_ && button->timeToReactivateButton > 0.0f ? left_ / button->timeToReactivateButton : 0.0f;
  transform().setLocalScale({1.0f, share, 1.0f});
  if (auto* shade = object().find<UiImage>()) shade->setEnabled(share > 0.0f);
}

}  // namespace outrider
