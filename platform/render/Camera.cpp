/*
 * Registers the camera component's fields by name and turns them, with the object's world pose,
 * into a CameraView. The matrix and the pixel conversions build that view afresh on each call and
 * ask the renderer service for the screen size, so nothing here is cached and a moved object is
 * seen at once.
 */
#include "platform/render/Camera.h"

#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderEnums.h"
#include "platform/render/Renderer.h"

namespace outrider {

namespace {
const ComponentRegistration<Camera> cameraRegistration("Camera", [](ComponentDefinition<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView);
  d.field("nearClip", &Camera::nearClip);
  d.field("farClip", &Camera::farClip);
  d.field("depth", &Camera::depth);
  d.field("clearMode", &Camera::clearMode);
  d.field("backgroundColour", &Camera::backgroundColour);
  d.field("viewport", &Camera::viewport);
  d.field("cullingMask", &Camera::cullingMask);
});
}  // namespace

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearPlane = nearClip;
  v.farPlane = farClip;
  v.viewport = viewport;
  v.clear = clearMode;
  v.background = backgroundColour;
  // The default of -1 has all 32 bits set, so it becomes 0xFFFFFFFF and draws every layer.
  v.layerMask = static_cast<uint32_t>(cullingMask);
  return v;
}

glm::mat4 Camera::viewProjection() const {
  const CameraView v = view();
  const glm::ivec4 vp = v.pixelViewport(runtime().service<Renderer>().screenSize());
  // The aspect is that of this camera's viewport, not the screen: the left half of 1280x720 gives
  // 640/720.
  return v.projectionMatrix(float(vp.z) / float(vp.w)) * v.viewMatrix();
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return view().worldToScreen(world, glm::vec2(runtime().service<Renderer>().screenSize()));
}

glm::vec3 Camera::screenPointToRay(const glm::vec2& pixel) const {
  return view().screenToRay(pixel, glm::vec2(runtime().service<Renderer>().screenSize()));
}

}  // namespace outrider
