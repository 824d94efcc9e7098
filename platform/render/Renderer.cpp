/*
 * Turns the scene's live components into frames. onAnimate steps the particle emitters and needs
 * no display; drawFrame gathers meshes, terrain, particles and lighting into scene_, draws that
 * one scene for each live camera in depth order, and lays the overlays over it. The
 * ForwardRenderer behind gl_ is made on the first drawFrame with a graphics display and kept until
 * the display changes. onRender, captureFrame and saveScreenshot all go through drawFrame.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshView.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/SunLight.h"
#include "platform/render/Terrain.h"
#include "platform/store/StoreService.h"

namespace outrider {

Renderer::Renderer(Runtime& runtime) : RuntimeService(runtime, ServiceSlot::Rendering) {}

Renderer::~Renderer() = default;

void Renderer::setDisplay(Display* display) {
  if (display == display_) return;
  // The old ForwardRenderer is released while display_ still names the display it drew to.
  // Clearing glFailed_ gives the new display its own attempt at creating one.
  gl_.reset();
  glFailed_ = false;
  display_ = display;
}

bool Renderer::hasGraphics() const { return display_ && display_->hasGraphics(); }

glm::ivec2 Renderer::screenSize() const { return display_ ? display_->size() : headlessSize_; }

SceneLighting Renderer::lighting() const {
  SceneLighting light;
  // The first live sun and the first live atmosphere, each by creation order.
  for (SunLight* sun : runtime().componentsOf<SunLight>())
    if (sun->isLive()) {
      sun->applyTo(light);
      break;
    }
  for (Atmosphere* atmosphere : runtime().componentsOf<Atmosphere>())
    if (atmosphere->isLive()) {
      atmosphere->applyTo(light);
      break;
    }
  return light;
}

std::vector<Camera*> Renderer::activeCameras() const {
  std::vector<Camera*> cameras;
  for (Camera* camera : runtime().componentsOf<Camera>())
    if (camera->isLive()) cameras.push_back(camera);
  // Lower depth draws first, so higher ones land on top; the stable sort keeps cameras of equal
  // depth in the order they were listed.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// Among several tagged cameras the one of lowest depth wins; with no tag the lowest depth of all
// is taken, and null means no camera is live.
Camera* Renderer::mainCamera() const {
  const auto cameras = activeCameras();
  for (Camera* camera : cameras)
    if (camera->object().hasTag("MainCamera")) return camera;
  return cameras.empty() ? nullptr : cameras.front();
}

void Renderer::addOverlay(RenderOverlay& overlay) {
  // Only the address is kept, so an overlay must be removed before it is destroyed. Adding it
  // twice still draws it once.
  if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) overlays_.push_back(&overlay);
}

void Renderer::removeOverlay(RenderOverlay& overlay) { std::erase(overlays_, &overlay); }

void Renderer::drawBatch(const Batch2D& batch, const glm::mat4& transform, bool depthTest) {
  if (!gl_) return;
  // drawingCamera_ is set only around drawInWorld, so world batches get that camera's pixel
  // rectangle and screen batches an all-zero one.
  const glm::ivec4 viewport =
      drawingCamera_ ? drawingCamera_->view().pixelViewport(gl_->targetSize()) : glm::ivec4(0);
  gl_->drawBatch(batch, transform, depthTest, viewport);
}

glm::mat4 Renderer::screenTransform() const {
  const glm::vec2 s(screenSize());
  // Bottom and top are swapped to make y run down: on a 1920 by 1080 screen, (0, 0) maps to (-1,
  // 1) and (1920, 1080) to (1, -1).
  return glm::ortho(0.0f, s.x, s.y, 0.0f, -1.0f, 1.0f);
}

void Renderer::onAnimate(float deltaSeconds) {
  // Walked as it stood: an emitter's play may look at others, and none is added meanwhile.
  for (ParticleEmitter* e : runtime().componentsOf<ParticleEmitter>()) e->advance(deltaSeconds);
}

void Renderer::collect(RenderScene& scene) const {
  scene.clear();
  scene.lighting = lighting();
  // Items hold pointers and spans into the components, not copies, so the scene must be drawn
  // before those components change or go away; drawFrame collects afresh each time.
  for (MeshView* r : runtime().componentsOf<MeshView>())
    if (r->isLive())
      if (const MeshView::Drawn drawn = r->drawn(); drawn.mesh)
        scene.items.push_back(
            {drawn.mesh, r->materials, drawn.matrix, r->object().layer(), r->castShadows, drawn.coarse});
  for (Terrain* t : runtime().componentsOf<Terrain>()) {
    if (!t->isLive()) continue;
    const glm::mat4 world = t->transform().worldMatrix();
    for (const auto& patch : t->patches())
      scene.items.push_back(
          {patch.get(), std::span<const Material>(&t->material, 1), world, t->object().layer(), t->castShadows});
  }
  for (ParticleEmitter* e : runtime().componentsOf<ParticleEmitter>())
    if (e->isLive() && e->particleCount() > 0)
      scene.particles.push_back({&e->system(), e->transform().worldMatrix(), e->object().layer()});
}

bool Renderer::drawFrame(std::string* error) {
  if (!hasGraphics()) {
    if (error) *error = "no graphics: the display is headless";
    return false;
  }
  if (!gl_ && !glFailed_) {
    gl_ = ForwardRenderer::create(&glError_);
    if (gl_ && handOffTriangles_) gl_->handOffEvery(*handOffTriangles_);
    if (!gl_) {
      // Remembers the failure, so creation is not retried and the message is printed once rather
      // than every frame; later calls still return glError_.
      glFailed_ = true;
      std::fprintf(stderr, "outrider: rendering is off: %s\n", glError_.c_str());
    }
  }
  if (!gl_) {
    if (error) *error = glError_;
    return false;
  }
  followSettings();
  collect(scene_);
  gl_->beginFrame(display_->size(), renderScale_);
  // Sorting a copy leaves overlays_ in the order of registration, which settles ties, and an
  // overlay added while drawing waits for the next frame.
  std::vector<RenderOverlay*> overlays = overlays_;
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const RenderOverlay* a, const RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (Camera* camera : activeCameras()) {
    gl_->drawCamera(scene_, camera->view());
    drawingCamera_ = camera;
    for (RenderOverlay* overlay : overlays) overlay->drawInWorld(*this, *camera);
    drawingCamera_ = nullptr;
  }
  gl_->finishScene();  // the interface goes on top at the screen's full sharpness
  for (RenderOverlay* overlay : overlays) overlay->drawOnScreen(*this);
  gl_->endFrame();
  stats_ = gl_->stats();
  return true;
}

// A version compare per frame; the store is asked nothing while nothing changes.
void Renderer::followSettings() {
  if (!store_) store_ = &runtime().service<StoreService>();
  if (store_->settingsVersion() == settingsVersion_) return;
  settingsVersion_ = store_->settingsVersion();
  renderScale_ = store_->settings().renderScale;  // kept within its range by the store
}

void Renderer::setHandOffTriangles(int triangles) {
  // Kept even without a ForwardRenderer, since drawFrame applies it to each one it creates.
  handOffTriangles_ = triangles;
  if (gl_) gl_->handOffEvery(triangles);
}

void Renderer::onRender() {
  if (hasGraphics()) drawFrame(nullptr);
}

std::optional<Image> Renderer::captureFrame(std::string* error) {
  // Draws a new frame instead of reading back the last one, so a capture costs a full draw.
  if (!drawFrame(error)) return std::nullopt;
  return gl_->readPixels();
}

bool Renderer::saveScreenshot(const std::string& path, std::string* error) {
  auto frame = captureFrame(error);
  if (!frame) return false;
  return frame->savePng(path, error);
}

}  // namespace outrider
