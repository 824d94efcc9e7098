#pragma once
// The interface: lays out every active canvas, draws it over the 3D scene
// (world canvases after each camera, screen canvases last) and answers the
// input service's question of which control is under a pointer. Created by the
// first Canvas; layout and pointers work the same without a display.
//
// Which object gets a pointer: the topmost element under it that catches
// pointers (images unless told not to, buttons, sliders; not text), or, when
// that one only draws, the nearest parent between it and the canvas that does
// more than draw (a button, a driving control): so an icon on a button counts
// as the button.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/RuntimeService.h"
#include "platform/input/PointerLayer.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/Batch2D.h"
#include "platform/render/RenderOverlay.h"
#include "platform/ui/UiLook.h"

namespace outrider {

class Canvas;
class InputService;
class Renderer;
class SceneObject;

class Slider;
class Text;
class UiImage;

// One element as laid out this moment. An object draws at most one image, one
// slider and one text, in that order (a label goes over its panel).
struct UiPlacement {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
  Rect2D rect;                   // in the element's own frame
  glm::mat3 toCanvas{1.0f};      // the element's frame to canvas units (reference pixels on screen canvases)
  UiLook look;
  bool catchesPointer = false;
  bool receivesPointer = false;  // carries more than drawing pieces
  int parent = -1;               // index in the layout
  const UiImage* image = nullptr;
  const Slider* slider = nullptr;
  const Text* text = nullptr;

  glm::vec2 centre() const;      // canvas units
  Rect2D bounds() const;         // axis-aligned, canvas units
  bool contains(glm::vec2 canvasPoint) const;
  // A canvas point in the element's frame (nothing when it is scaled to nothing).
  std::optional<glm::vec2> toLocal(glm::vec2 canvasPoint) const;
};

class UiService : public RuntimeService, public RenderOverlay, public PointerLayer {
 public:
  explicit UiService(Runtime& runtime);
  ~UiService() override;

  ScreenSpace screen() const;

  // Active, enabled canvases that are not inside another canvas, in drawing order.
  std::vector<Canvas*> canvases(bool world) const;
  // Every active element of a canvas, the canvas's own object first, in drawing order.
  std::vector<UiPlacement> layout(const Canvas& canvas) const;
  std::optional<UiPlacement> placementOf(const SceneObject& object) const;
  // The element's bounds on the screen in pixels (screen canvases only).
  std::optional<Rect2D> screenRectOf(const SceneObject& object) const;
  // The control a pointer at this screen pixel reaches, if any.
  SceneObject* controlAt(glm::vec2 screenPixel) const;

  // Builds a canvas's drawing: `draw` gets each batch with the matrix from the
  // batch's units to canvas units, in order.
  void paint(const Canvas& canvas, const std::function<void(const Batch2D&, const glm::mat3&)>& draw) const;

  // RenderOverlay
  void drawInWorld(Renderer& renderer, const Camera& camera) override;
  void drawOnScreen(Renderer& renderer) override;

  // PointerLayer
  PointerHit hitTest(glm::vec2 screenPixel) override;
  // An object's name or path, a component type on it, or "Component.Operation"
  // of a button's bound click: the centre of the first active element that matches.
  std::optional<glm::vec2> findControl(std::string_view name) override;

 private:
  void layOut(const Canvas& canvas, std::vector<UiPlacement>& out) const;
  void walk(SceneObject& object, Canvas& canvas, const Rect2D& parentRect, const glm::mat3& parentMatrix,
            UiLook look, int parent, std::vector<UiPlacement>& out) const;
  Renderer& renderer_;
  InputService& input_;
  mutable std::vector<UiPlacement> hitTestLayout_;
};

}  // namespace outrider
