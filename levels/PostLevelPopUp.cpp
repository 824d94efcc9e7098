/*
 * Stages the chosen rider on a platform with its own camera once a level ends. Rider, platform and
 * camera are prepared and hidden at creation, so showing the pop-up is mostly a matter of
 * switching things on. Both endings go through ActivatePopUp() and then differ: a win animates the
 * rider and recolours the platform, a loss animates the camera. PlayCryAnimation() is a separate
 * operation that expects the rider to be showing.
 */
#include "levels/PostLevelPopUp.h"

#include "audio/Sounds.h"
#include "frontend/SelectedCharacter.h"
#include "motorbike/BikeCamera.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshView.h"

namespace outrider {

namespace {
const ComponentRegistration<PostLevelPopUp> postLevelPopUpRegistration("PostLevelPopUp", [](ComponentDefinition<PostLevelPopUp>& d) {
  d.field("cameraPostLevel", &PostLevelPopUp::cameraPostLevel);
  d.field("mainCamera", &PostLevelPopUp::mainCamera);
  d.field("bikeCameraScript", &PostLevelPopUp::bikeCameraScript);
  d.field("platform", &PostLevelPopUp::platform);
  d.field("levelCompPlatformColor", &PostLevelPopUp::levelCompPlatformColor);
  d.field("standingPoint1", &PostLevelPopUp::standingPoint1);
  d.field("standingPoint2", &PostLevelPopUp::standingPoint2);
  d.field("characterModels", &PostLevelPopUp::characterModels);
  d.field("soundsObject", &PostLevelPopUp::soundsObject);
  d.field("character", &PostLevelPopUp::character);
  d.operation("GameOverShow", &PostLevelPopUp::GameOverShow);
  d.operation("LevelCompletedShow", &PostLevelPopUp::LevelCompletedShow);
  d.operation("PlayCryAnimation", &PostLevelPopUp::PlayCryAnimation);
});

void show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->setShown(shown);
}

// Null when the object is absent or has no state machine, so callers simply skip the animation.
AnimationStateMachine* stateMachineOf(const Ref<SceneObject>& object) {
  return object ? object->find<AnimationStateMachine>() : nullptr;
}
}  // namespace

void PostLevelPopUp::onCreate() { LoadCharacterModelAndInitialize(); }

void PostLevelPopUp::LoadCharacterModelAndInitialize() {
  // Rider 1 is the second model at the second standing point; every other
  // rider stands at the first. A rider beyond the first two shows its own
  // model when the list has one, so the rider chosen is the rider shown.
  const int id = SelectedCharacter::characterID;
  const bool second = id == 1;
  // With five models, id 3 shows model 3; with only two, it falls back to model 0. Id 1 always
  // asks for model 1. The id >= 2 test comes before the cast, so a negative id also ends at model
  // 0 and never becomes a huge index.
  const size_t model = id >= 2 && static_cast<size_t>(id) < characterModels.size() ? static_cast<size_t>(id)
                       : second                                                     ? 1
                                                                                    : 0;
  const Ref<SceneObject>& point = second ? standingPoint2 : standingPoint1;
  // The index is checked again because id 1, or an empty list, can still point past the end. No
  // rider is created then, and the pop-up works without one.
  if (model < characterModels.size() && point) {
    // A fixed turn about the vertical axis; the standing point gives only the position, not the
    // facing.
    const glm::quat facing = glm::quat(glm::radians(glm::vec3(0.0f, kRiderFacingDegrees, 0.0f)));
    character = runtime().copyTemplate(characterModels[model], point->transform().position(), facing);
    if (character) character->setParent(&object(), true);
  }
  show(character, false);
  show(platform, false);
  show(cameraPostLevel, false);
}

void PostLevelPopUp::ActivatePopUp() {
  show(platform, true);
  show(cameraPostLevel, true);
  // The bike's camera script goes off along with the main camera, leaving the view to the
  // post-level camera shown above.
  if (bikeCameraScript) bikeCameraScript->setEnabled(false);
  if (mainCamera) mainCamera->setEnabled(false);
  show(character, true);
}

void PostLevelPopUp::LevelCompletedShow() {
  ActivatePopUp();
  if (AnimationStateMachine* animation = stateMachineOf(character)) animation->play("Cute", 0, 0.0f);
  // Tested after the animation has started, so a missing platform costs only the colour change.
  if (!platform) return;
  MeshView* view = platform->find<MeshView>();
  // Recolours the second material slot; a platform with a single material keeps its look.
  if (view && view->materials.size() > 1) view->materials[1].colour = levelCompPlatformColor;
}

void PostLevelPopUp::GameOverShow() {
  ActivatePopUp();
  if (AnimationStateMachine* animation = stateMachineOf(cameraPostLevel)) animation->play("CameraGameOver", 0, 0.0f);
}

void PostLevelPopUp::PlayCryAnimation() {
  // Blends from the current animation over kCryFade, where the other two operations start theirs
  // directly.
  if (AnimationStateMachine* animation = stateMachineOf(character)) animation->crossFade("Cry", kCryFade, 0);
}

}  // namespace outrider
