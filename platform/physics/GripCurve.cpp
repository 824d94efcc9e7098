/*
 * Evaluates a wheel's friction curve on the size of the slip and puts the sign back at the end.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"

namespace outrider {

float GripCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float peak = std::max(extremumSlip, 1e-6f);
  float value;
  if (s <= peak) {
    // t(2 - t): rises from 0 with slope 2, reaches the extremum flat.
    float t = s / peak;
    value = extremumValue * t * (2.0f - t);
  } else if (asymptoteSlip > peak && s < asymptoteSlip) {
    float t = (s - peak) / (asymptoteSlip - peak);
    // Smoothstep: with the default fields, slip 0.6 gives t = 0.5 and 1 - 0.5 * 0.5 = 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
  } else {
    value = asymptoteValue;
  }
  return slip < 0.0f ? -value : value;
}

}  // namespace outrider
