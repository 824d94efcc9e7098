/*
 * Makes SunLight's six settings known under text names, and lets the component copy them into the
 * scene's lighting, with the sun's direction taken from its object's transform.
 */
#include "platform/render/SunLight.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Lighting.h"

namespace outrider {

namespace {
const ComponentRegistration<SunLight> sunLightRegistration("SunLight", [](ComponentDefinition<SunLight>& d) {
  d.field("colour", &SunLight::colour);
  d.field("intensity", &SunLight::intensity);
  d.field("shadows", &SunLight::shadows);
  d.field("shadowStrength", &SunLight::shadowStrength);
  d.field("shadowDistance", &SunLight::shadowDistance);
  d.field("shadowMapSize", &SunLight::shadowMapSize);
});
}  // namespace

void SunLight::applyTo(SceneLighting& lighting) const {
  // The direction isn't a field: it is read anew on each call, so turning the object turns the
  // light.
  lighting.sunDirection = transform().forward();
  lighting.sunColour = colour;
  lighting.sunIntensity = intensity;
  lighting.shadows = shadows;
  lighting.shadowStrength = shadowStrength;
  lighting.shadowDistance = shadowDistance;
  lighting.shadowMapSize = shadowMapSize;
}

}  // namespace outrider
