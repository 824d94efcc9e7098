#include "levels/GameManagerStandardLevel.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/MusicManager.h"
#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "frontend/AdMobManager.h"
#include "frontend/SavedKeys.h"
#include "frontend/UpgradePoints.h"
#include "levels/PostLevelPopUp.h"
#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
using Manager = GameManagerStandardLevel;
const ComponentRegistration<Manager> registration("GameManagerStandardLevel", [](ComponentDefinition<Manager>& d) {
  d.field("numberOfEnemies", &Manager::numberOfEnemies);
  d.field("playerBikes", &Manager::playerBikes);
  d.field("worldNumber", &Manager::worldNumber);
  d.field("levelToUnlock", &Manager::levelToUnlock);
  d.field("enemiesText", &Manager::enemiesText);
  d.field("energyManager", &Manager::energyManager);
  d.field("uiCanvas", &Manager::uiCanvas);
  d.field("gameOverCanvas", &Manager::gameOverCanvas);
  d.field("levelCompleteCanvas", &Manager::levelCompleteCanvas);
  d.field("resetButton", &Manager::resetButton);
  d.field("menuButton", &Manager::menuButton);
  d.field("bikeStartingPoint", &Manager::bikeStartingPoint);
  d.field("soundsObject", &Manager::soundsObject);
  d.field("mainCameraTransform", &Manager::mainCameraTransform);
  d.field("loadingScreenCanvas", &Manager::loadingScreenCanvas);
  d.field("fadeBlackImageCanvas", &Manager::fadeBlackImageCanvas);
  d.field("music", &Manager::music);
  d.field("postLevelPopUp", &Manager::postLevelPopUp);
  d.field("pointsEarnedText", &Manager::pointsEarnedText);
  d.field("currentNumberOfEnemies", &Manager::currentNumberOfEnemies);
  d.field("bikeControl", &Manager::bikeControl);
  d.field("bikeCamera", &Manager::bikeCamera);
  d.field("respawnPoint", &Manager::respawnPoint);
  d.field("respawnRotationEuler", &Manager::respawnRotationEuler);
  d.field("isGameOver", &Manager::isGameOver);
  d.field("levelCompleted", &Manager::levelCompleted);
  d.field("pauseOrExitToMenuButtonOnHUDclicked", &Manager::pauseOrExitToMenuButtonOnHUDclicked);
  d.field("buttonOnPauseOrExitToMenuPanelClicked", &Manager::buttonOnPauseOrExitToMenuPanelClicked);
  d.field("buttonOnPostLevelCanvasClicked", &Manager::buttonOnPostLevelCanvasClicked);
  d.field("admobManager", &Manager::admobManager);
  d.operation("PlayerCollectedEnergy", &Manager::PlayerCollectedEnergy);
  d.operation("ResetMotorbike", &Manager::ResetMotorbike);
  d.operation("PauseGame", &Manager::PauseGame);
  d.operation("ResumeGame", &Manager::ResumeGame);
  d.operation("OnClickMenu_PauseOrExitToMenu", &Manager::OnClickMenu_PauseOrExitToMenu);
  d.operation("OnClickNextLevel_PostLevelPopUp", &Manager::OnClickNextLevel_PostLevelPopUp);
  d.operation("OnClickRestart_PostLevelPopUp", &Manager::OnClickRestart_PostLevelPopUp);
  d.operation("OnClickMenu_PostLevelPopUp", &Manager::OnClickMenu_PostLevelPopUp);
  d.operation("RestartLevel", &Manager::RestartLevel);
  d.operation("LoadMainMenu", &Manager::LoadMainMenu);
  d.operation("LoadLevelSelect", &Manager::LoadLevelSelect);
  d.operation("EnableResetButton", &Manager::EnableResetButton);
});

void show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->setShown(shown);
}

void showChild(const Ref<SceneObject>& parent, const char* name, bool shown) {
  if (!parent) return;
  if (SceneObject* child = parent->findChild(name)) child->setShown(shown);
}
}  // namespace

void Manager::onCreate() {
  runtime().setTimeScale(1.0f);
  LoadPlayerBike();
  mainCameraTransform = runtime().findByTag("MainCamera");
  if (mainCameraTransform) bikeCamera = mainCameraTransform->find<BikeCamera>();
}

void Manager::LoadPlayerBike() {
  if (playerBikes.empty() || !bikeStartingPoint) return;
  const Transform& start = bikeStartingPoint->transform();
  SceneObject* bike = runtime().copyTemplate(playerBikes.front(), start.position(), start.rotation());
  if (bike) bikeControl = bike->find<BikeControl>();
}

void Manager::onFirstFrame() {
  SetupAdmobReferences();
  InitLevel();
  InitMusic();
}

void Manager::SetupAdmobReferences() { admobManager = AdMobManager::find(runtime()); }

void Manager::InitLevel() {
  currentNumberOfEnemies = numberOfEnemies;
  showEnemyCount();
  if (bikeStartingPoint) respawnPoint = bikeStartingPoint->transform().position();
  if (bikeControl) respawnRotationEuler = bikeControl->transform().angles();
  buttonOnPostLevelCanvasClicked = false;
  pauseOrExitToMenuButtonOnHUDclicked = false;
  buttonOnPauseOrExitToMenuPanelClicked = false;
}

void Manager::showEnemyCount() {
  if (enemiesText)
    enemiesText->SetText("Enemies " + std::to_string(currentNumberOfEnemies) + "/" + std::to_string(numberOfEnemies));
}

bool Manager::musicMayPlay() const { return music && MusicManager::musicEnabled && music->object().isInPlay(); }

void Manager::InitMusic() {
  if (SceneObject* menuMusic = runtime().findByTag("Music"))
    if (AudioSource* sound = menuMusic->find<AudioSource>()) sound->stop();
  if (!music) return;
  if (musicMayPlay())
    music->play();
  else
    music->object().setShown(false);
}

void Manager::RegisterEnemyDefeat() {
  if (isGameOver) return;
  --currentNumberOfEnemies;
  showEnemyCount();
  if (enemiesText)
    if (auto* counter = enemiesText->object().find<AnimationStateMachine>()) counter->play("TextScaleUpDown", 0, 0.0f);
  runtime().events().log("mission.defeat", {{"left", currentNumberOfEnemies}});
  if (currentNumberOfEnemies <= 0) LevelCompleted();
}

Transform* Manager::GetMainCameraTransform() { return mainCameraTransform ? &mainCameraTransform->transform() : nullptr; }

Sounds* Manager::GetSoundsObject() { return soundsObject.get(); }

// Both endings silence the guns; a bike without guns has nobody to answer.
void Manager::silenceWeapons() {
  if (bikeControl) bikeControl->object().notify("DisableAllWeaponsShooting");
}

void Manager::LevelCompleted() {
  if (levelCompleted || isGameOver) return;
  levelCompleted = true;
  if (energyManager) energyManager->setEnabled(false);
  showChild(uiCanvas, "Control", false);
  showChild(uiCanvas, "EnergyBar", false);
  silenceWeapons();
  if (bikeControl) bikeControl->StopBike();
  if (bikeCamera) bikeCamera->setEnabled(false);
  if (resetButton) resetButton->object().setShown(false);
  if (menuButton) menuButton->object().setShown(false);
  saved::write(StoreService::of(runtime()), saved::missionLevelUnlocked(worldNumber, levelToUnlock), 1);
  AwardUpgradePoints();
  show(fadeBlackImageCanvas, true);
  runtime().events().log("mission.complete", {{"scene", runtime().activeSceneName()}});
  startSequence(ShowLevelCompletedCanvas());
}

// Paid with the unlock key, so leaving before the panel shows loses nothing.
void Manager::AwardUpgradePoints() {
  const int defeated = numberOfEnemies - std::max(currentNumberOfEnemies, 0);
  const int earned = upgrade_points::forCompletedLevel(defeated);
  const int balance = upgrade_points::award(StoreService::of(runtime()), earned);
  if (pointsEarnedText) pointsEarnedText->SetText("+" + std::to_string(earned) + " UPGRADE POINTS");
  runtime().events().log("points.awarded", {{"earned", earned}, {"balance", balance}});
}

Sequence Manager::ShowLevelCompletedCanvas() {
  co_await scaledSeconds(1.5f);
  show(uiCanvas, false);
  show(levelCompleteCanvas, true);
  ShowPostLevelPopUp(true);
  ShowAdsLimitedFrequency();
}

void Manager::GameOver() {
  if (isGameOver || levelCompleted) return;
  isGameOver = true;
  show(uiCanvas, false);
  silenceWeapons();
  if (bikeControl) bikeControl->BikeGameOver();
  if (bikeCamera) bikeCamera->setEnabled(false);
  show(fadeBlackImageCanvas, true);
  runtime().events().log("mission.over", {{"scene", runtime().activeSceneName()}});
  startSequence(ShowGameOverCanvas());
}

Sequence Manager::ShowGameOverCanvas() {
  co_await scaledSeconds(1.5f);
  show(gameOverCanvas, true);
  ShowPostLevelPopUp(false);
  ShowAdsLimitedFrequency();
}

// The rider's own view replaces the level's: the level's veil and the bike's
// dashboard go with it.
void Manager::ShowPostLevelPopUp(bool won) {
  if (!postLevelPopUp) return;
  show(fadeBlackImageCanvas, false);
  if (bikeControl)
    if (SceneObject* dashboard = bikeControl->object().findChild("Dashboard")) dashboard->setShown(false);
  if (won)
    postLevelPopUp->LevelCompletedShow();
  else
    postLevelPopUp->GameOverShow();
}

void Manager::ShowAdsLimitedFrequency() {
  if (!admobManager) return;
  // Five of the ten draws: every other panel, on average.
  const bool ask = runtime().random().range(0, 10) <= 4;
  runtime().events().log("mission.advert", {{"asked", ask}});
  if (ask) admobManager->ShowInterstitial();
}

void Manager::RespawnPlayer() {
  if (energyManager && energyManager->outOfEnergy) return;
  if (bikeControl) bikeControl->RespawnBike(respawnPoint, respawnRotationEuler);
  if (bikeCamera) bikeCamera->ResetCameraAtCheckpoint(respawnPoint, respawnRotationEuler);
}

void Manager::ResetMotorbike() {
  if (resetButton) resetButton->interactable = false;
  RespawnPlayer();
  callLater("EnableResetButton", 10.0f);
}

void Manager::EnableResetButton() {
  if (resetButton) resetButton->interactable = true;
}

void Manager::PlayerCollectedEnergy(int energyToAdd) {
  if (energyManager) energyManager->AddEnergy(energyToAdd);
  if (soundsObject) soundsObject->PlayEnergyPickUpSound();
}

void Manager::PauseGame(SceneObject* uiPanelToActivate) {
  if (levelCompleted || isGameOver || pauseOrExitToMenuButtonOnHUDclicked) return;
  pauseOrExitToMenuButtonOnHUDclicked = true;
  buttonOnPauseOrExitToMenuPanelClicked = false;
  if (uiPanelToActivate) uiPanelToActivate->setShown(true);
  runtime().setTimeScale(0.0f);
  if (bikeControl) bikeControl->DisableBikeAudio();
  if (bikeCamera) bikeCamera->setEnabled(false);
  if (music && music->isPlaying() && music->object().isInPlay()) music->pause();
  // Effects still sounding (a hit, a pick-up) hold where they are too.
  runtime().service<AudioSystem>().holdAll();
}

void Manager::ResumeGame(SceneObject* uiPanelToHide) {
  if (buttonOnPauseOrExitToMenuPanelClicked) return;
  pauseOrExitToMenuButtonOnHUDclicked = false;
  buttonOnPauseOrExitToMenuPanelClicked = true;
  if (uiPanelToHide) uiPanelToHide->setShown(false);
  runtime().setTimeScale(1.0f);
  runtime().service<AudioSystem>().releaseAll();
  if (bikeControl) bikeControl->EnableBikeAudio();
  if (bikeCamera) bikeCamera->setEnabled(true);
  if (musicMayPlay()) {
    if (music->isPaused())
      music->resume();
    else if (!music->isPlaying())
      music->play();
  }
}

void Manager::OnClickMenu_PauseOrExitToMenu() {
  if (buttonOnPauseOrExitToMenuPanelClicked) return;
  buttonOnPauseOrExitToMenuPanelClicked = true;
  show(loadingScreenCanvas, true);
  startSequence(LoadSceneAfterUnscaledTime("MainMenu"));
}

// The game is paused here (time scale 0), so the wait is on the wall clock;
// the menu sets the time scale back when it opens.
Sequence Manager::LoadSceneAfterUnscaledTime(std::string sceneToLoad) {
  co_await realSeconds(1.0f);
  runtime().requestSceneLoad(sceneToLoad);
}

void Manager::leavePanel(const char* scheduledLoad) {
  if (buttonOnPostLevelCanvasClicked) return;
  buttonOnPostLevelCanvasClicked = true;
  show(loadingScreenCanvas, true);
  callLater(scheduledLoad, 1.0f);
}

void Manager::OnClickNextLevel_PostLevelPopUp() { leavePanel("LoadLevelSelect"); }
void Manager::OnClickRestart_PostLevelPopUp() { leavePanel("RestartLevel"); }
void Manager::OnClickMenu_PostLevelPopUp() { leavePanel("LoadMainMenu"); }

void Manager::LoadLevelSelect() { runtime().requestSceneLoad("LevelSelectWorld" + std::to_string(worldNumber)); }
void Manager::RestartLevel() { runtime().requestSceneLoad(runtime().activeSceneName()); }
void Manager::LoadMainMenu() { runtime().requestSceneLoad("MainMenu"); }

}  // namespace outrider
