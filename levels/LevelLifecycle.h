#pragma once
// The life of a level that creates the player's bike and counts defeats on
// the HUD, shared by the mission levels, the fight arena and the training
// area: creation (bike, camera), first frame (advert manager, counter,
// respawn point, music), play, the 1.5 s end sequence, the panel, pause, the
// reset button and the scene loads after a panel button. Each mode says what
// differs through the few hooks below.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace outrider {

class AdMobManager;
class AudioSource;
class BikeCamera;
class BikeControl;
class Button;
class Sounds;
class Text;
class Transform;

class LevelLifecycle : public Component {
 public:
  int numberOfEnemies = 0;
  std::vector<TemplateRef> playerBikes;  // the first is the bike the player rides
  Ref<Text> enemiesText;  // carries an AnimationStateMachine with "TextScaleUpDown"
  Ref<SceneObject> uiCanvas;  // the HUD, with the child "Control"
  Ref<SceneObject> levelCompleteCanvas;
  Ref<Button> resetButton;
  Ref<Button> menuButton;
  Ref<SceneObject> bikeStartingPoint;
  Ref<Sounds> soundsObject;
  Ref<SceneObject> mainCameraTransform;  // the object tagged "MainCamera", found on creation
  Ref<SceneObject> loadingScreenCanvas;
  Ref<SceneObject> fadeBlackImageCanvas;
  Ref<AudioSource> music;  // optional

  // Run-time state, in the dump for tests and tools.
  int currentNumberOfEnemies = 0;
  Ref<BikeControl> bikeControl;
  Ref<BikeCamera> bikeCamera;
  glm::vec3 respawnPoint{0.0f};
  glm::vec3 respawnRotationEuler{0.0f};
  bool levelCompleted = false;
  bool pauseOrExitToMenuButtonOnHUDclicked = false;
  bool buttonOnPauseOrExitToMenuPanelClicked = false;
  bool buttonOnPostLevelCanvasClicked = false;
  Ref<AdMobManager> admobManager;  // found at the first frame, if the scene has one

  void onCreate() override;
  void onFirstFrame() override;

  Transform* GetMainCameraTransform();
  Sounds* GetSoundsObject();
  bool IsLevelComplete() { return levelCompleted; }
  // The bike back at the start, when the mode allows it (falls, the reset button).
  virtual void RespawnPlayer() = 0;

  // Button bindings.
  void ResetMotorbike();
  void PauseGame(SceneObject* uiPanelToActivate);
  void ResumeGame(SceneObject* uiPanelToHide);
  void OnClickMenu_PauseOrExitToMenu();
  void OnClickRestart_PostLevelPopUp();
  void OnClickMenu_PostLevelPopUp();

  // Scheduled calls by name.
  void RestartLevel();
  void LoadMainMenu();
  void EnableResetButton();

 protected:
  // What each mode says for itself.
  virtual int enemiesAtStart() const { return numberOfEnemies; }
  virtual const char* counterWord() const { return "Enemies"; }
  virtual const char* eventPrefix() const = 0;  // "mission" logs mission.defeat, mission.complete...
  virtual const char* menuScene() const { return "MainMenu"; }  // both menu buttons lead here
  virtual bool isDecided() const { return levelCompleted; }  // pause is refused from then on
  // An advert is asked for when a draw in [0, adDraws) is at most adDrawsThatAsk - 1.
  virtual int adDraws() const { return 10; }
  virtual int adDrawsThatAsk() const { return 5; }
  // Right after the level-complete panel shows, before the advert.
  virtual void onLevelCompleteShown() {}

  // One defeat off the counter, with the counter's pop; true once none is left.
  bool countDefeat();
  // The shared opening of the end: controls and weapons off, bike and camera
  // stopped, reset and menu buttons away. Then the mode's own steps, and
  // finishWinning() for the fade and the panel 1.5 s later.
  void stopPlay();
  void finishWinning();
  void silenceWeapons();
  void leavePanel(const char* scheduledLoad);
  void ShowAdsLimitedFrequency();
  // The bike and the camera back at the start; the mode decides whether.
  void RespawnBikeAtStart();
  static void show(const Ref<SceneObject>& object, bool shown);
  static void showChild(const Ref<SceneObject>& parent, const char* name, bool shown);

 private:
  void LoadPlayerBike();
  void InitLevel();
  void InitMusic();
  void SetupAdmobReferences();
  void showEnemyCount();
  bool musicMayPlay() const;
  Sequence ShowLevelCompletedCanvas();
  Sequence LoadSceneAfterUnscaledTime(std::string sceneToLoad);
};

}  // namespace outrider
