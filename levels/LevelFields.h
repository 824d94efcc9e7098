#pragma once
// The level managers' shared fields and operations, for their registrations;
// the types are complete here, as the loader needs them.

#include "audio/Sounds.h"
#include "frontend/AdMobManager.h"
#include "levels/LevelLifecycle.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace outrider {

// The shared fields and operations, registered by each manager in its own
// field order: the level's objects after the HUD canvases, the run-time state,
// the flags after the mode's own, and the shared button bindings.
template <class Manager, class Definition>
void defineLevelObjects(Definition& d) {
  d.field("levelCompleteCanvas", &Manager::levelCompleteCanvas);
  d.field("resetButton", &Manager::resetButton);
  d.field("menuButton", &Manager::menuButton);
  d.field("bikeStartingPoint", &Manager::bikeStartingPoint);
  d.field("soundsObject", &Manager::soundsObject);
  d.field("mainCameraTransform", &Manager::mainCameraTransform);
  d.field("loadingScreenCanvas", &Manager::loadingScreenCanvas);
  d.field("fadeBlackImageCanvas", &Manager::fadeBlackImageCanvas);
  d.field("music", &Manager::music);
}

template <class Manager, class Definition>
void defineLevelRunState(Definition& d) {
  d.field("currentNumberOfEnemies", &Manager::currentNumberOfEnemies);
  d.field("bikeControl", &Manager::bikeControl);
  d.field("bikeCamera", &Manager::bikeCamera);
  d.field("respawnPoint", &Manager::respawnPoint);
  d.field("respawnRotationEuler", &Manager::respawnRotationEuler);
}

template <class Manager, class Definition>
void defineLevelFlags(Definition& d) {
  d.field("levelCompleted", &Manager::levelCompleted);
  d.field("pauseOrExitToMenuButtonOnHUDclicked", &Manager::pauseOrExitToMenuButtonOnHUDclicked);
  d.field("buttonOnPauseOrExitToMenuPanelClicked", &Manager::buttonOnPauseOrExitToMenuPanelClicked);
  d.field("buttonOnPostLevelCanvasClicked", &Manager::buttonOnPostLevelCanvasClicked);
  d.field("admobManager", &Manager::admobManager);
}

template <class Manager, class Definition>
void defineLevelOperations(Definition& d) {
  d.operation("ResetMotorbike", &Manager::ResetMotorbike);
  d.operation("PauseGame", &Manager::PauseGame);
  d.operation("ResumeGame", &Manager::ResumeGame);
  d.operation("OnClickMenu_PauseOrExitToMenu", &Manager::OnClickMenu_PauseOrExitToMenu);
  d.operation("OnClickRestart_PostLevelPopUp", &Manager::OnClickRestart_PostLevelPopUp);
  d.operation("OnClickMenu_PostLevelPopUp", &Manager::OnClickMenu_PostLevelPopUp);
  d.operation("RestartLevel", &Manager::RestartLevel);
  d.operation("LoadMainMenu", &Manager::LoadMainMenu);
  d.operation("EnableResetButton", &Manager::EnableResetButton);
}

}  // namespace outrider
