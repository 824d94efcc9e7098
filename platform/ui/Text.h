#pragma once
// A line or block of text in DejaVu Sans, placed in the element's rectangle.
// White with a dark outline by default, as text read over a moving scene needs.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/UiLook.h"

namespace outrider {

template <>
struct EnumNames<TextAlign> {
  static constexpr std::pair<TextAlign, const char*> values[] = {
      {TextAlign::Left, "left"}, {TextAlign::Centre, "centre"}, {TextAlign::Right, "right"}};
};

template <>
struct EnumNames<TextVAlign> {
  static constexpr std::pair<TextVAlign, const char*> values[] = {
      {TextVAlign::Top, "top"}, {TextVAlign::Middle, "middle"}, {TextVAlign::Bottom, "bottom"}};
};

class Text : public Component {
 public:
  std::string text;
  float size = 32.0f;  // em size in reference pixels
  glm::vec4 colour{1.0f};
  TextAlign align = TextAlign::Centre;
  TextVAlign verticalAlign = TextVAlign::Middle;
  bool bold = false;
  bool wrap = false;
  float outline = 2.0f;
  glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.85f};
  bool catchesPointer = false;  // labels let pointers through to their button

  void SetText(const std::string& value) { text = value; }

  void paint(Batch2D& batch, const Rect2D& rect, const UiLook& look) const;
};

}  // namespace outrider
