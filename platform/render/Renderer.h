#pragma once
// The runtime's rendering service. Every frame it advances the particle
// emitters (scaled time, also headless) and, when a display with graphics is
// attached, draws each active camera (lowest depth first) and the overlays; the
// app loop shows the frame (Display::present). Without graphics nothing is
// drawn and no GL is touched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/RuntimeService.h"
#include "platform/render/Batch2D.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/RenderScene.h"

namespace outrider {

class Camera;
class Display;
class RenderOverlay;
class StoreService;

class Renderer : public RuntimeService {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;

  // Frames go to this display from now on; null detaches (GL copies are freed
  // while the display's context still exists).
  void setDisplay(Display* display);
  Display* display() const { return display_; }
  bool hasGraphics() const;
  // The display's size; without one, the size set here (1280x720 by default),
  // so layouts work the same in headless runs.
  glm::ivec2 screenSize() const;
  void setScreenSize(glm::ivec2 size) { headlessSize_ = glm::max(size, glm::ivec2(1)); }

  // The scene's light from its SunLight and Atmosphere (defaults without them).
  SceneLighting lighting() const;
  // The active camera on the object tagged "MainCamera", else the first active camera.
  Camera* mainCamera() const;
  // Active, enabled cameras in drawing order.
  std::vector<Camera*> activeCameras() const;

  void addOverlay(RenderOverlay& overlay);
  void removeOverlay(RenderOverlay& overlay);
  // For overlays, while they draw (inside drawInWorld: within that camera's viewport).
  void drawBatch(const Batch2D& batch, const glm::mat4& transform, bool depthTest = false);
  glm::mat4 screenTransform() const;

  // Draws the scene as it stands into the display without showing it, and
  // reads it back. Nothing when there are no graphics (with a reason).
  std::optional<Image> captureFrame(std::string* error = nullptr);
  bool saveScreenshot(const std::string& path, std::string* error = nullptr);

  const FrameStats& stats() const { return stats_; }
  // Percent of the screen's pixels (along each side) the 3D view is drawn at,
  // from the player's settings as of the last drawn frame.
  int renderScale() const { return renderScale_; }
  // Triangles drawn between hand-offs of the work to the rasteriser (0: only at
  // the frame's end); by default the driver decides (see WorkHandOff).
  void setHandOffTriangles(int triangles);

  void onAnimate(float deltaSeconds) override;
  void onRender() override;

 private:
  bool drawFrame(std::string* error);
  void followSettings();
  void collect(RenderScene& scene) const;

  const Camera* drawingCamera_ = nullptr;
  Display* display_ = nullptr;
  std::unique_ptr<ForwardRenderer> gl_;
  bool glFailed_ = false;
  std::string glError_;
  glm::ivec2 headlessSize_{1280, 720};
  std::vector<RenderOverlay*> overlays_;
  RenderScene scene_;
  FrameStats stats_;
  StoreService* store_ = nullptr;  // found on the first drawn frame
  int settingsVersion_ = -1;
  int renderScale_ = 100;
  std::optional<int> handOffTriangles_;
};

}  // namespace outrider
