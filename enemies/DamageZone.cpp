/*
 * Registers the zone with the fields shared by energy drain volumes, adding none itself.
 */
#include "enemies/DamageZone.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<DamageZone> damageZoneRegistration("DamageZone", [](ComponentDefinition<DamageZone>& d) {
  describeEnergyDrainVolume(d);
});
}  // namespace

}  // namespace outrider
