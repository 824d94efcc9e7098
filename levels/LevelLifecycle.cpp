/*
 * Takes a level through the steps its modes share. Creation copies the bike and finds the camera;
 * the first frame then sets the counter, the respawn pose and the music, and needs the bike to
 * exist by then. When a mode decides the level it calls stopPlay() and then finishWinning(), whose
 * sequence shows the panel and may ask for an advert. Three click flags, cleared in InitLevel(),
 * keep the pause and panel buttons from acting twice.
 */
#include "levels/LevelLifecycle.h"

#include "audio/MusicManager.h"
#include "audio/Sounds.h"
#include "frontend/AdMobManager.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace outrider {

void LevelLifecycle::show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->setShown(shown);
}

void LevelLifecycle::showChild(const Ref<SceneObject>& parent, const char* name, bool shown) {
  if (!parent) return;
  if (SceneObject* child = parent->findChild(name)) child->setShown(shown);
}

void LevelLifecycle::onCreate() {
  // Pausing sets the time scale to 0, and leaving through the pause panel doesn't restore it. A
  // level that began at 0 would never get through its scaled waits.
  runtime().setTimeScale(1.0f);
  LoadPlayerBike();
  mainCameraTransform = runtime().findByTag("MainCamera");
  if (mainCameraTransform) bikeCamera = mainCameraTransform->find<BikeCamera>();
}

void LevelLifecycle::LoadPlayerBike() {
  // With no template or no starting point there is no bike and bikeControl is left unset, so every
  // later use tests it first.
  if (playerBikes.empty() || !bikeStartingPoint) return;
  const Transform& start = bikeStartingPoint->transform();
  SceneObject* bike = runtime().copyTemplate(playerBikes.front(), start.position(), start.rotation());
  if (bike) bikeControl = bike->find<BikeControl>();
}

void LevelLifecycle::onFirstFrame() {
  SetupAdmobReferences();
  InitLevel();
  InitMusic();
}

void LevelLifecycle::SetupAdmobReferences() { admobManager = AdMobManager::find(runtime()); }

void LevelLifecycle::InitLevel() {
  // The mode may replace the scene's number. Total and counter start equal, so a level with 8
  // enemies opens with "Enemies 8/8".
  numberOfEnemies = enemiesAtStart();
  currentNumberOfEnemies = numberOfEnemies;
  showEnemyCount();
  if (bikeStartingPoint) respawnPoint = bikeStartingPoint->transform().position();
  // The position comes from the starting point but the angles from the copied bike, so this has to
  // run after LoadPlayerBike().
  if (bikeControl) respawnRotationEuler = bikeControl->transform().angles();
  buttonOnPostLevelCanvasClicked = false;
  pauseOrExitToMenuButtonOnHUDclicked = false;
  buttonOnPauseOrExitToMenuPanelClicked = false;
}

void LevelLifecycle::showEnemyCount() {
  if (enemiesText)
    enemiesText->SetText(std::string(counterWord()) + " " + std::to_string(currentNumberOfEnemies) + "/" +
                         std::to_string(numberOfEnemies));
}

bool LevelLifecycle::musicMayPlay() const {
  return music && MusicManager::musicEnabled && music->object().isInPlay();
}

void LevelLifecycle::InitMusic() {
  // Comes before the test of the level's own music, so the object tagged "Music" falls silent even
  // in a level that has none.
  if (SceneObject* menuMusic = runtime().findByTag("Music"))
    if (AudioSource* sound = menuMusic->find<AudioSource>()) sound->stop();
  if (!music) return;
  if (musicMayPlay())
    music->play();
  else
    music->object().setShown(false);
}

// With 2 left, the first call returns false and the second true. Later calls also return true, as
// the count goes on below zero, so the caller has to tell the first win from a repeat.
bool LevelLifecycle::countDefeat() {
  --currentNumberOfEnemies;
  showEnemyCount();
  if (enemiesText)
    if (auto* counter = enemiesText->object().find<AnimationStateMachine>()) counter->play("TextScaleUpDown", 0, 0.0f);
  runtime().events().log(std::string(eventPrefix()) + ".defeat", {{"left", currentNumberOfEnemies}});
  return currentNumberOfEnemies <= 0;
}

Transform* LevelLifecycle::GetMainCameraTransform() {
  return mainCameraTransform ? &mainCameraTransform->transform() : nullptr;
}

Sounds* LevelLifecycle::GetSoundsObject() { return soundsObject.get(); }

// Every ending silences the guns; a bike without guns has nobody to answer.
void LevelLifecycle::silenceWeapons() {
  if (bikeControl) bikeControl->object().notify("DisableAllWeaponsShooting");
}

// Doesn't touch levelCompleted. The mode sets it, because the default isDecided() reads it to
// refuse a pause during the end sequence.
void LevelLifecycle::stopPlay() {
  showChild(uiCanvas, "Control", false);
  silenceWeapons();
  if (bikeControl) bikeControl->StopBike();
  if (bikeCamera) bikeCamera->setEnabled(false);
  if (resetButton) resetButton->object().setShown(false);
  if (menuButton) menuButton->object().setShown(false);
}

void LevelLifecycle::finishWinning() {
  show(fadeBlackImageCanvas, true);
  runtime().events().log(std::string(eventPrefix()) + ".complete", {{"scene", runtime().activeSceneName()}});
  startSequence(ShowLevelCompletedCanvas());
}

Sequence LevelLifecycle::ShowLevelCompletedCanvas() {
  // A scaled wait: it advances only while the time scale is above 0.
  co_await scaledSeconds(1.5f);
  show(uiCanvas, false);
  show(levelCompleteCanvas, true);
  onLevelCompleteShown();
  ShowAdsLimitedFrequency();
}

void LevelLifecycle::ShowAdsLimitedFrequency() {
  if (!admobManager) return;
  // With the default 10 and 5, draws 0 to 4 ask and 5 to 9 don't, so about half the panels ask.
  // The event records both outcomes.
  const bool ask = runtime().random().range(0, adDraws()) < adDrawsThatAsk();
  runtime().events().log(std::string(eventPrefix()) + ".advert", {{"asked", ask}});
  if (ask) admobManager->ShowInterstitial();
}

void LevelLifecycle::RespawnBikeAtStart() {
  // Bike and camera get the same point and angles, so the view moves together with the bike.
  if (bikeControl) bikeControl->RespawnBike(respawnPoint, respawnRotationEuler);
  if (bikeCamera) bikeCamera->ResetCameraAtCheckpoint(respawnPoint, respawnRotationEuler);
}

void LevelLifecycle::ResetMotorbike() {
  // Locked before the respawn and for 10 scaled seconds after it, so time spent in pause doesn't
  // count. The lock applies even when the mode's RespawnPlayer() does nothing.
  if (resetButton) resetButton->interactable = false;
  RespawnPlayer();
  callLater("EnableResetButton", 10.0f);
}

void LevelLifecycle::EnableResetButton() {
  if (resetButton) resetButton->interactable = true;
}

void LevelLifecycle::PauseGame(SceneObject* uiPanelToActivate) {
  // The two pause flags change as a pair: pausing raises the HUD flag and clears the panel flag,
  // resuming does the reverse. A second pause is therefore ignored while one is on, and the panel
  // takes one choice per pause.
  if (isDecided() || pauseOrExitToMenuButtonOnHUDclicked) return;
  pauseOrExitToMenuButtonOnHUDclicked = true;
  buttonOnPauseOrExitToMenuPanelClicked = false;
  if (uiPanelToActivate) uiPanelToActivate->setShown(true);
  runtime().setTimeScale(0.0f);
  if (bikeControl) bikeControl->DisableBikeAudio();
  if (bikeCamera) bikeCamera->setEnabled(false);
  // Paused separately from the effects, so that ResumeGame() can tell a paused track from one that
  // wasn't playing.
  if (music && music->isPlaying() && music->object().isInPlay()) music->pause();
  // Effects still sounding (a hit, a pick-up) hold where they are too.
  runtime().service<AudioSystem>().holdAll();
}

void LevelLifecycle::ResumeGame(SceneObject* uiPanelToHide) {
  // Also refuses once the menu button has been clicked; otherwise play could start again during
  // the wait before the menu loads.
  if (buttonOnPauseOrExitToMenuPanelClicked) return;
  pauseOrExitToMenuButtonOnHUDclicked = false;
  buttonOnPauseOrExitToMenuPanelClicked = true;
  if (uiPanelToHide) uiPanelToHide->setShown(false);
  runtime().setTimeScale(1.0f);
  runtime().service<AudioSystem>().releaseAll();
  if (bikeControl) bikeControl->EnableBikeAudio();
  if (bikeCamera) bikeCamera->setEnabled(true);
  // The music setting is read again here, so music switched off during the pause stays silent.
  if (musicMayPlay()) {
    // A paused track continues from where it stopped; play() is only for one that is neither
    // paused nor playing.
    if (music->isPaused())
      music->resume();
    else if (!music->isPlaying())
      music->play();
  }
}

void LevelLifecycle::OnClickMenu_PauseOrExitToMenu() {
  if (buttonOnPauseOrExitToMenuPanelClicked) return;
  buttonOnPauseOrExitToMenuPanelClicked = true;
  show(loadingScreenCanvas, true);
  startSequence(LoadSceneAfterUnscaledTime(menuScene()));
}

// The game is paused here (time scale 0), so the wait is on the wall clock;
// the menu sets the time scale back when it opens.
Sequence LevelLifecycle::LoadSceneAfterUnscaledTime(std::string sceneToLoad) {
  co_await realSeconds(1.0f);
  runtime().requestSceneLoad(sceneToLoad);
}

void LevelLifecycle::leavePanel(const char* scheduledLoad) {
  // The first button wins: Restart followed by Menu within the second still loads only the
  // restart. The delay is a scheduled call in scaled time, which works here because the level
  // isn't paused, unlike in the pause panel's exit.
  if (buttonOnPostLevelCanvasClicked) return;
  buttonOnPostLevelCanvasClicked = true;
  show(loadingScreenCanvas, true);
  callLater(scheduledLoad, 1.0f);
}

void LevelLifecycle::OnClickRestart_PostLevelPopUp() { leavePanel("RestartLevel"); }
void LevelLifecycle::OnClickMenu_PostLevelPopUp() { leavePanel("LoadMainMenu"); }

void LevelLifecycle::RestartLevel() { runtime().requestSceneLoad(runtime().activeSceneName()); }
void LevelLifecycle::LoadMainMenu() { runtime().requestSceneLoad(menuScene()); }

}  // namespace outrider
