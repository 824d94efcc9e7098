#pragma once
// The dashboard: speed, gear letter in its colour, a tachometer needle turned
// by the engine RPM and the nitro reserve as a bar that shrinks sideways.

#include <cstdint>

#include "platform/core/Component.h"

namespace outrider {

class Text;
class UiImage;

class BikeGUI : public Component {
 public:
  Ref<UiImage> tachometerNeedle;  // turned about its z axis
  Ref<UiImage> barShiftGUI;       // scaled in x
  Ref<Text> speedText;
  Ref<Text> GearText;
  int32_t gearst = 0;             // the gear shown
  float thisAngle = -150.0f;      // needle angle, degrees

  void onFrame() override;
  void DisableAndStopTachometerNeedle();
};

}  // namespace outrider
