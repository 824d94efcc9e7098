#pragma once
// Runs a mission level from its load to its post-level panel: creates the
// player's bike, counts enemy defeats on the HUD, unlocks the next level,
// handles pause, the reset button and falls, and asks for an advert about
// every other panel. Sits on the object tagged "GameController" beside the
// player's EnergyManager.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "levels/IGameManager.h"
#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class AdMobManager;
class AnimationStateMachine;
class AudioSource;
class BikeCamera;
class BikeControl;
class Button;
class EnergyManager;
class PostLevelPopUp;
class Text;

class GameManagerStandardLevel : public Component, public IGameManager {
 public:
  int numberOfEnemies = 0;
  std::vector<TemplateRef> playerBikes;  // the first is the bike the player rides
  int worldNumber = 0;
  int levelToUnlock = 0;  // level of worldNumber opened by winning this one
  Ref<Text> enemiesText;  // carries an AnimationStateMachine with "TextScaleUpDown"
  Ref<EnergyManager> energyManager;
  Ref<SceneObject> uiCanvas;  // the HUD, with the children "Control" and "EnergyBar"
  Ref<SceneObject> gameOverCanvas;
  Ref<SceneObject> levelCompleteCanvas;
  Ref<Button> resetButton;
  Ref<Button> menuButton;
  Ref<SceneObject> bikeStartingPoint;
  Ref<Sounds> soundsObject;
  Ref<SceneObject> loadingScreenCanvas;
  Ref<SceneObject> fadeBlackImageCanvas;
  Ref<AudioSource> music;  // optional
  Ref<PostLevelPopUp> postLevelPopUp;  // optional: the chosen rider, shown with either panel
  Ref<Text> pointsEarnedText;  // optional: the upgrade points the win earned, on the level-complete panel

  // Run-time state, in the dump for tests and tools.
  int currentNumberOfEnemies = 0;
  Ref<BikeControl> bikeControl;
  Ref<BikeCamera> bikeCamera;
  glm::vec3 respawnPoint{0.0f};
  glm::vec3 respawnRotationEuler{0.0f};
  bool isGameOver = false;
  bool levelCompleted = false;
  bool pauseOrExitToMenuButtonOnHUDclicked = false;
  bool buttonOnPauseOrExitToMenuPanelClicked = false;
  bool buttonOnPostLevelCanvasClicked = false;

  void onCreate() override;
  void onFirstFrame() override;

  // What enemies, energy and falls rely on.
  void RegisterEnemyDefeat() override;
  Transform* GetMainCameraTransform() override;
  void GameOver() override;
  bool IsGameOver() override { return isGameOver; }
  bool IsLevelComplete() override { return levelCompleted; }
  void RespawnPlayer() override;
  Sounds* GetSoundsObject() override;

  // Message from energy pick-ups.
  void PlayerCollectedEnergy(int energyToAdd);

  // Button bindings.
  void ResetMotorbike();
  void PauseGame(SceneObject* uiPanelToActivate);
  void ResumeGame(SceneObject* uiPanelToHide);
  void OnClickMenu_PauseOrExitToMenu();
  void OnClickNextLevel_PostLevelPopUp();
  void OnClickRestart_PostLevelPopUp();
  void OnClickMenu_PostLevelPopUp();

  // Scheduled calls by name.
  void RestartLevel();
  void LoadMainMenu();
  void LoadLevelSelect();
  void EnableResetButton();

  // Found at creation and the first frame; public so the state dump shows them.
  Ref<SceneObject> mainCameraTransform;
  Ref<AdMobManager> admobManager;

 private:
  void LoadPlayerBike();
  void InitLevel();
  void InitMusic();
  void SetupAdmobReferences();
  void LevelCompleted();
  void AwardUpgradePoints();
  void showEnemyCount();
  void silenceWeapons();
  void leavePanel(const char* scheduledLoad);
  bool musicMayPlay() const;
  Sequence ShowLevelCompletedCanvas();
  Sequence ShowGameOverCanvas();
  Sequence LoadSceneAfterUnscaledTime(std::string sceneToLoad);
  void ShowPostLevelPopUp(bool won);
  void ShowAdsLimitedFrequency();
};

}  // namespace outrider
