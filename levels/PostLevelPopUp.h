#pragma once
// The chosen rider standing on a small platform after a level, seen through
// its own camera: cheerful after a win, crying after a loss once the camera's
// game-over move has ended. Hidden from load until a show operation, which
// the scene data binds to the end of a level.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class BikeCamera;
class Camera;
class Sounds;

class PostLevelPopUp : public Component {
 public:
  static constexpr float kRiderFacingDegrees = 160.0f;  // about the vertical, towards the camera
  static constexpr float kCryFade = 0.2f;               // of the state's length

  Ref<SceneObject> cameraPostLevel;  // carries a state machine with "CameraGameOver"
  Ref<Camera> mainCamera;
  Ref<BikeCamera> bikeCameraScript;
  Ref<SceneObject> platform;  // its second material takes the win colour
  glm::vec4 levelCompPlatformColor{1.0f, 0.83f, 0.18f, 1.0f};
  Ref<SceneObject> standingPoint1;
  Ref<SceneObject> standingPoint2;
  std::vector<TemplateRef> characterModels;  // each with the states "Cute" and "Cry"
  Ref<Sounds> soundsObject;
  Ref<SceneObject> character;  // made on creation from the chosen rider's template

  void onCreate() override;

  void GameOverShow();
  void LevelCompletedShow();
  void PlayCryAnimation();

 private:
  void LoadCharacterModelAndInitialize();
  void ActivatePopUp();
};

}  // namespace outrider
