/*
 * Copies the drivetrain's state to the dashboard widgets every frame, reading it from the
 * BikeControl found through its own object and skipping any widget that is not set. onCreate has
 * to run first, because the gear colours are read through the settings service it looks up.
 * Stopping the dashboard disables the component and writes resting values in place of the live
 * ones.
 */
#include "motorbike/BikeGUI.h"

#include <algorithm>
#include <string>

#include "motorbike/BikeControl.h"
#include "palette/MeaningColours.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace outrider {

void BikeGUI::onCreate() { settings_ = &runtime().service<StoreService>(); }

glm::vec4 BikeGUI::gearColour(Meaning meaning) const {
  // The palette is read on each call and no colour is kept, so the next frame uses whatever the
  // settings then hold.
  return glm::vec4(meaningColour(meaning, settings_->settings().palette), 1.0f);
}

void BikeGUI::onFrame() {
  const BikeControl* b = object().find<BikeControl>();
  if (!b) return;
  gearst = b->currentGear;
  if (Text* speed = speedText.get()) speed->text = std::to_string(static_cast<int>(b->speed));
  if (Text* gear = GearText.get()) {
    // A forward gear at a standstill shows "N"; gear 0 while moving shows "R".
    if (gearst > 0 && b->speed > 1.0f) {
      gear->colour = gearColour(Meaning::GearForward);
      gear->text = std::to_string(gearst);
    } else if (b->speed > 1.0f) {
      gear->colour = gearColour(Meaning::GearReverse);
      gear->text = "R";
    } else {
      gear->colour = gearColour(Meaning::GearNeutral);
      gear->text = "N";
    }
  }
  // Every 20 RPM is one degree: 0 RPM gives -175, 3500 gives 0, and from 5300 up the needle stays
  // at 90. The sign is flipped only when the angle is applied.
  thisAngle = std::clamp(b->motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
  if (UiImage* needle = tachometerNeedle.get()) needle->transform().setRotation(euler(0.0f, 0.0f, -thisAngle));
  // A powerShift of 50 draws the bar at half its width.
  if (UiImage* bar = barShiftGUI.get()) bar->transform().setLocalScale({b->powerShift / 100.0f, 1.0f, 1.0f});
}

void BikeGUI::DisableAndStopTachometerNeedle() {
  setEnabled(false);
  if (Text* speed = speedText.get()) speed->text = "0";
  if (Text* gear = GearText.get()) gear->text = "N";
  // This is the applied angle, already negated, so it matches a thisAngle of -179, just below the
  // 0 RPM mark.
  if (UiImage* needle = tachometerNeedle.get()) needle->transform().setRotation(euler(0.0f, 0.0f, 179.0f));
}

namespace {
const ComponentRegistration<BikeGUI> bikeGUIRegistration("BikeGUI", [](ComponentDefinition<BikeGUI>& d) {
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
