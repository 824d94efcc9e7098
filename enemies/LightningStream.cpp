/*
 * Registers LightningStream by name with the shared drain fields; its behaviour comes from
 * EnergyDrainVolume.
 */
#include "enemies/LightningStream.h"

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<LightningStream> lightningStreamRegistration("LightningStream", [](ComponentDefinition<LightningStream>& d) {
  describeEnergyDrainVolume(d);
});
}  // namespace

}  // namespace outrider
