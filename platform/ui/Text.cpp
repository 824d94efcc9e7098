/*
 * Makes the Text component known by name and draws it. The registration object binds the field
 * names and the SetText operation to the members, and paint packs those fields into a single
 * Batch2D text call, with both colours passed through the look handed down to the element.
 */
#include "platform/ui/Text.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/render/Font.h"

namespace outrider {

namespace {
const ComponentRegistration<Text> textRegistration("Text", [](ComponentDefinition<Text>& d) {
  d.field("text", &Text::text);
  d.field("size", &Text::size);
  d.field("colour", &Text::colour);
  d.field("align", &Text::align);
  d.field("verticalAlign", &Text::verticalAlign);
  d.field("bold", &Text::bold);
  d.field("wrap", &Text::wrap);
  d.field("outline", &Text::outline);
  d.field("outlineColour", &Text::outlineColour);
  d.field("catchesPointer", &Text::catchesPointer);
  d.operation("SetText", &Text::SetText);
});
}  // namespace

void Text::paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const {
  // Nothing to draw, so the font is not even asked for.
  if (text.empty() || size <= 0.0f) return;
  const auto font = Font::standard(bold);
  if (!font) return;
  TextStyle style;
  style.size = size;
  style.colour = look.apply(colour);
  style.align = align;
  style.verticalAlign = verticalAlign;
  style.wrap = wrap;
  style.outline = outline;
  style.outlineColour = look.apply(outlineColour);
  batch.text(*font, text, rect, style);
}

}  // namespace outrider
