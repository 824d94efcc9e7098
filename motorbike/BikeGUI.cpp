#include "motorbike/BikeGUI.h"

#include <algorithm>
#include <string>

#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider {

namespace {
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void BikeGUI::onFrame() {
  const BikeControl* b = object().find<BikeControl>();
  if (!b) return;
  gearst = b->currentGear;
  if (Text* speed = speedText.get()) speed->text = std::to_string(static_cast<int>(b->speed));
  if (Text* gear = GearText.get()) {
    // A forward gear at a standstill shows "N"; gear 0 while moving shows "R".
    if (gearst > 0 && b->speed > 1.0f) {
      gear->colour = kGreen;
      gear->text = std::to_string(gearst);
    } else if (b->speed > 1.0f) {
      gear->colour = kRed;
      gear->text = "R";
    } else {
      gear->colour = kWhite;
      gear->text = "N";
    }
  }
  thisAngle = std::clamp(b->motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
  if (UiImage* needle = tachometerNeedle.get()) needle->transform().setRotation(euler(0.0f, 0.0f, -thisAngle));
  if (UiImage* bar = barShiftGUI.get()) bar->transform().setLocalScale({b->powerShift / 100.0f, 1.0f, 1.0f});
}

void BikeGUI::DisableAndStopTachometerNeedle() {
  setEnabled(false);
  if (Text* speed = speedText.get()) speed->text = "0";
  if (Text* gear = GearText.get()) gear->text = "N";
  if (UiImage* needle = tachometerNeedle.get()) needle->transform().setRotation(euler(0.0f, 0.0f, 179.0f));
}

namespace {
const ComponentRegistration<BikeGUI> registration("BikeGUI", [](ComponentDefinition<BikeGUI>& d) {
  d.field("tachometerNeedle", &BikeGUI::tachometerNeedle);
  d.field("barShiftGUI", &BikeGUI::barShiftGUI);
  d.field("speedText", &BikeGUI::speedText);
  d.field("GearText", &BikeGUI::GearText);
  d.field("gearst", &BikeGUI::gearst);
  d.field("thisAngle", &BikeGUI::thisAngle);
  d.operation("DisableAndStopTachometerNeedle", &BikeGUI::DisableAndStopTachometerNeedle);
});
}  // namespace

}  // namespace outrider
