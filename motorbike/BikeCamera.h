#pragma once
// The chase camera on the main camera: two views at fixed distance, height and
// pitch behind the bike, plus the bike's own extra viewpoints, cycled by
// CameraSwitch (also a controller's Back button and the C key). The field of
// view widens with speed.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace outrider {

class BikeControl;
class Camera;

class BikeCamera : public Component {
 public:
  Ref<SceneObject> target;  // the bike, found at the first frame
  float smooth = 0.3f;      // seconds to follow the bike's heading
  float distance1 = 4.0f;
  float height1 = 1.0f;
  float Angle1 = 15.0f;
  float distance2 = 5.0f;
  float height2 = 1.0f;
  float Angle2 = 20.0f;
  std::vector<Ref<SceneObject>> cameraSwitchView;
  float yVelocity = 0.0f;
  int32_t Switch = 0;       // 0 and 1 chase views, 2 and up the extra viewpoints
  glm::vec3 startingPosition{0.0f};
  glm::vec3 startingRotation{0.0f};
  Ref<Camera> myCamera;
  Ref<BikeControl> bikeControl;

  void onFirstFrame() override;
  void onFrame() override;

  void CameraSwitch();
  void ResetCameraAtStartingPosAndRot();
  void ResetCameraAtCheckpoint(const glm::vec3& respawnPosition, const glm::vec3& respawnRotation);

 private:
  // `wanted`, or, when a wall or slope stands between the bike and it, a point
  // just in front of that on the way from `lookFrom`.
  glm::vec3 inFrontOfScenery(const SceneObject& bike, const glm::vec3& lookFrom, const glm::vec3& wanted) const;
};

}  // namespace outrider
