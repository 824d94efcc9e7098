/*
 * Passes the end of the camera's animation on to the PostLevelPopUp found above it, so the cry
 * starts only when the move is over.
 */
#include "levels/CameraPostLevel.h"

#include "levels/PostLevelPopUp.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/SceneObject.h"

namespace outrider {

namespace {
const ComponentRegistration<CameraPostLevel> cameraPostLevelRegistration("CameraPostLevel", [](ComponentDefinition<CameraPostLevel>& d) {
  d.field("postLevelPopUp", &CameraPostLevel::postLevelPopUp);
  d.operation("CameraAnimationFinished", &CameraPostLevel::CameraAnimationFinished);
});
}  // namespace

// Overwrites any value from the scene data; when no parent has the component, the later call does
// nothing.
void CameraPostLevel::onFirstFrame() { postLevelPopUp = object().findAbove<PostLevelPopUp>(); }

void CameraPostLevel::CameraAnimationFinished() {
  if (postLevelPopUp) postLevelPopUp->PlayCryAnimation();
}

}  // namespace outrider
