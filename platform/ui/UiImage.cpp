/*
 * Registers UiImage under the name Image and draws it: paint passes the main colour through the
 * inherited look, fits the shape to the element's rectangle and adds it to the batch.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/ComponentDefinition.h"

namespace outrider {

namespace {
const ComponentRegistration<UiImage> imageRegistration("Image", [](ComponentDefinition<UiImage>& d) {
  d.field("colour", &UiImage::colour);
  d.field("shape", &UiImage::shape);
  d.field("icon", &UiImage::icon);
  d.field("cornerRadius", &UiImage::cornerRadius);
  d.field("thickness", &UiImage::thickness);
  d.field("startDegrees", &UiImage::startDegrees);
  d.field("endDegrees", &UiImage::endDegrees);
  d.field("fillAmount", &UiImage::fillAmount);
  d.field("outlineColour", &UiImage::outlineColour);
  d.field("outlineThickness", &UiImage::outlineThickness);
  d.field("catchesPointer", &UiImage::catchesPointer);
});
}  // namespace

void UiImage::paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const {
  const glm::vec4 c = look.apply(colour);
  // Used by rectangles and arcs only; 1.4 draws as full and -0.2 as empty.
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const glm::vec2 centre = rect.centre();
  // Half the shorter side keeps round shapes inside: 200 by 80 gives 40.
  const float radius = std::min(rect.width, rect.height) * 0.5f;
  switch (shape) {
    case ImageShape::Rect: {
      Rect2D filled = rect;
      filled.width *= fill;
      if (c.a > 0.0f) batch.rect(filled, c, cornerRadius);
      // The border follows the whole rectangle, so a bar filled to 0.3 keeps its full frame.
      if (outlineThickness > 0.0f) batch.rectOutline(rect, look.apply(outlineColour), outlineThickness, cornerRadius);
      break;
    }
    case ImageShape::Circle:
      batch.circle(centre, radius, c);
      break;
    case ImageShape::Ring:
      batch.ring(centre, radius, thickness, c);
      break;
    case ImageShape::Arc:
      // The sweep shrinks towards its start: 90 to 270 degrees at 0.5 ends at 180.
      if (fill > 0.0f) batch.arc(centre, radius, thickness, startDegrees, startDegrees + (endDegrees - startDegrees) * fill, c);
      break;
    case ImageShape::Triangle:
      batch.triangle({centre.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}, c);
      break;
    case ImageShape::Icon:
      batch.icon(icon, rect, c);
      break;
  }
}

}  // namespace outrider
