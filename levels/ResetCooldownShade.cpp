#include "levels/ResetCooldownShade.h"

#include <algorithm>

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {
const ComponentRegistration<ResetCooldownShade> resetCooldownShadeRegistration(
    "ResetCooldownShade", [](ComponentDefinition<ResetCooldownShade>& d) {
      d.field("coolDownSeconds", &ResetCooldownShade::coolDownSeconds);
      d.field("resetButton", &ResetCooldownShade::resetButton);
    });
}  // namespace

void ResetCooldownShade::onFirstFrame() {
  if (SceneObject* above = object().parent()) resetButton = above->findAbove<Button>();
}

// The shade's object stays shown (hidden objects get no frames); its image is
// switched off while there is nothing to show.
void ResetCooldownShade::onAfterFrame() {
  Button* button = resetButton.get();
  if (!button) return;
  const bool greyed = !button->interactable;
  if (greyed && !coolingDown_) left_ = coolDownSeconds;
  coolingDown_ = greyed;
  left_ = std::max(0.0f, left_ - runtime().time().deltaTime);
  const float share = coolingDown_ && coolDownSeconds > 0.0f ? left_ / coolDownSeconds : 0.0f;
  transform().setLocalScale({1.0f, share, 1.0f});
  if (auto* shade = object().find<UiImage>()) shade->setEnabled(share > 0.0f);
}

}  // namespace outrider
