/*
 * Makes the turret component and its two fields known by name. The speed is applied once, in the
 * first frame, so changing animatorSpeed afterwards has no effect by itself, and with no anim set
 * nothing happens.
 */
#include "enemies/TurretAnimation.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<TurretAnimation> turretAnimationRegistration("TurretAnimation",
                                                                         [](ComponentDefinition<TurretAnimation>& d) {
                                                                           d.field("animatorSpeed",
                                                                                   &TurretAnimation::animatorSpeed);
                                                                           d.field("anim", &TurretAnimation::anim);
                                                                         });
}  // namespace

}  // namespace outrider
