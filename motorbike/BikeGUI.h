#pragma once
// The dashboard: speed, the gear letter in its colour from the player's
// palette, a tachometer needle turned by the engine RPM and the nitro reserve
// as a bar that shrinks sideways.

#include <cstdint>

#include <glm/glm.hpp>

#include "palette/Meaning.h"
#include "platform/core/Component.h"

namespace outrider {

class Text;
class UiImage;
class StoreService;

class BikeGUI : public Component {
 public:
  Ref<UiImage> tachometerNeedle;  // turned about its z axis
  Ref<UiImage> barShiftGUI;       // scaled in x
  Ref<Text> speedText;
  Ref<Text> GearText;
  int32_t gearst = 0;             // the gear shown
  float thisAngle = -150.0f;      // needle angle, degrees

  void onCreate() override;
  void onFrame() override;
  void DisableAndStopTachometerNeedle();

 private:
  glm::vec4 gearColour(Meaning meaning) const;
  const StoreService* settings_ = nullptr;
};

}  // namespace outrider
