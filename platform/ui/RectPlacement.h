#pragma once
// Where an interface element sits in its parent's rectangle (the canvas for the
// top level). Units are reference pixels on screen canvases, +y down.
//
// The anchors are points of the parent (fractions, (0, 0) its top-left); the
// element's pivot is put at the anchors' point plus `position`, and its size is
// the anchors' span plus `size`. A preset `anchor` fills in anchors and pivot at
// once: "bottomRight" with position [-32, -32] and size [120, 120] keeps a
// 120-pixel button 32 pixels from the bottom-right corner on any screen;
// "stretch" fills the parent (size [-40, -40] leaves a 20-pixel margin).
//
// The object's transform still applies on top: its local position moves the
// element (+y up, as in the world), its scale and z rotation act about the pivot.
// An element without a RectPlacement fills its parent.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/Batch2D.h"

namespace outrider {

enum class Anchor { Custom, TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight, Stretch };

template <>
struct EnumNames<Anchor> {
  static constexpr std::pair<Anchor, const char*> values[] = {
      {Anchor::Custom, "custom"},         {Anchor::TopLeft, "topLeft"},       {Anchor::Top, "top"},
      {Anchor::TopRight, "topRight"},     {Anchor::Left, "left"},             {Anchor::Centre, "centre"},
      {Anchor::Right, "right"},           {Anchor::BottomLeft, "bottomLeft"}, {Anchor::Bottom, "bottom"},
      {Anchor::BottomRight, "bottomRight"}, {Anchor::Stretch, "stretch"}};
};

class RectPlacement : public Component {
 public:
  Anchor anchor = Anchor::Custom;
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};

  // The anchors and pivot in force (the preset's, unless it is "custom").
  glm::vec2 effectiveAnchorMin() const;
  glm::vec2 effectiveAnchorMax() const;
  glm::vec2 effectivePivot() const;
  Rect2D place(const Rect2D& parent) const;
};

}  // namespace outrider
