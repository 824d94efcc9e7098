#include "combat/TargetMover.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/math/Math.h"

namespace outrider {

namespace {
const ComponentRegistration<TargetMover> targetMoverRegistration("TargetMover", [](ComponentDefinition<TargetMover>& d) {
  d.field("travel", &TargetMover::travel);
  d.field("period", &TargetMover::period);
});
}  // namespace

void TargetMover::onCreate() { start_ = transform().localPosition(); }

void TargetMover::onFrame() {
  if (period <= 0.0f) return;
  time_ += runtime().time().deltaTime;
  // Eased at both ends, as a target on a rail would be.
  const float along = pingPong(time_ * 2.0f / period, 1.0f);
  const float eased = along * along * (3.0f - 2.0f * along);
  transform().setLocalPosition(start_ + travel * eased);
}

}  // namespace outrider
