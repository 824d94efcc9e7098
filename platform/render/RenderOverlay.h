#pragma once
// Something drawn over the 3D scene in 2D: the interface's canvases. The
// renderer calls every overlay after each camera's scene (world-placed
// canvases) and once more after all cameras (screen canvases).

namespace outrider {

class Camera;
class Renderer;

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // After `camera` drew the scene: draw with camera.viewProjection() and depth test.
  virtual void drawInWorld(Renderer& /*renderer*/, const Camera& /*camera*/) {}
  // After every camera: draw in screen pixels (Renderer::screenTransform()).
  virtual void drawOnScreen(Renderer& /*renderer*/) {}
  // Lower first.
  virtual int overlayOrder() const { return 0; }
};

}  // namespace outrider
