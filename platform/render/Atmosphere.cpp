/*
 * Registers the scene's atmosphere settings as component fields and copies them into the lighting.
 */
#include "platform/render/Atmosphere.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/render/Lighting.h"

namespace outrider {

namespace {
const ComponentRegistration<Atmosphere> atmosphereRegistration("Atmosphere", [](ComponentDefinition<Atmosphere>& d) {
  d.field("ambientSky", &Atmosphere::ambientSky);
  d.field("ambientGround", &Atmosphere::ambientGround);
  d.field("fog", &Atmosphere::fog);
  d.field("fogColour", &Atmosphere::fogColour);
  d.field("fogStart", &Atmosphere::fogStart);
  d.field("fogEnd", &Atmosphere::fogEnd);
  d.field("skyZenith", &Atmosphere::skyZenith);
  d.field("skyHorizon", &Atmosphere::skyHorizon);
  d.field("skyGround", &Atmosphere::skyGround);
  d.field("sunDisc", &Atmosphere::sunDisc);
});
}  // namespace

// Assigns through the shared AtmosphereSettings base, so just that part of lighting is overwritten
// and its other members keep their values. A field added to the base is copied without a change
// here.
void Atmosphere::applyTo(SceneLighting& lighting) const {
  static_cast<AtmosphereSettings&>(lighting) = *this;
}

}  // namespace outrider
