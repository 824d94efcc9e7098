/*
 * Binds the field names used in scene data to the members of Material that hold them. A member
 * without an entry here, such as `texture`, cannot be set from scene data, and renaming an entry
 * stops existing data from matching it.
 */
#include "platform/core/StructDefinition.h"
#include "platform/render/Material.h"
#include "platform/render/RenderEnums.h"

namespace outrider {

void Material::describe(StructDefinition<Material>& d) {
  d.field("colour", &Material::colour);
  d.field("pattern", &Material::pattern);
  d.field("patternColour", &Material::patternColour);
  d.field("patternCells", &Material::patternCells);
  d.field("textureOffset", &Material::textureOffset);
  d.field("textureScale", &Material::textureScale);
  d.field("emission", &Material::emission);
  d.field("blend", &Material::blend);
  d.field("lit", &Material::lit);
  d.field("doubleSided", &Material::doubleSided);
  d.field("castShadows", &Material::castShadows);
  d.field("receiveShadows", &Material::receiveShadows);
  d.field("fog", &Material::fog);
}

}  // namespace outrider
