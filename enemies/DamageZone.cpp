#include "enemies/DamageZone.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<DamageZone> registration("DamageZone", [](ComponentDefinition<DamageZone>& d) {
  describeEnergyDrainVolume(d);
});
}  // namespace

}  // namespace outrider
