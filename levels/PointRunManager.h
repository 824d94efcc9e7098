#pragma once
// What the timed run and the islands run have in common: a countdown on the
// HUD, a score, a game-over panel with the best score, restart in place and the
// way back to the mode menu. GameManager and GameManagerIslands add their own
// pickup rule on top; each is the only manager of its scene, on the object
// tagged "GameController".

#include <algorithm>
#include <climits>
#include <string>

#include "frontend/SavedKeys.h"
#include "platform/core/Component.h"

namespace outrider {

class AdMobManager;
class AudioSource;
class BikeControl;
class ClipPlayer;
class Text;

class PointRunManager : public Component {
 public:
  int timeInGame;  // seconds left; the scene may set another start value
  int score = 0;
  Ref<Text> timeText;
  Ref<Text> scoreText;
  Ref<ClipPlayer> dynamicScoreAnim;  // the pop-up's short animation, replayed at every pickup
  Ref<Text> dynamicScoreText;
  Ref<Text> scoreTextGameOver;
  Ref<Text> highScoreText;
  Ref<Text> pointsEarnedText;        // upgrade points the run earned, on the game-over panel
  Ref<SceneObject> gameOverCanvas;   // inactive while the run is on
  Ref<AudioSource> pointRingSound;
  Ref<BikeControl> bikeControlScript;  // the bike placed in the scene
  Ref<SceneObject> loadingScreen;
  // Run-time state; public so the state dump shows it.
  bool gameOver = false;
  int initialTimeInGame = 0;  // timeInGame at the first frame: what a restart returns to
  Ref<AdMobManager> admobManager;

  void onFirstFrame() override;

  // Button bindings.
  void RestartGame();
  void OnClickMenuButtonHUD();
  // Scheduled calls by name: the one-second countdown tick and the way out.
  void DecreaseTime();
  void LoadMainMenu();

  bool isGameOver() const { return gameOver; }
  int startTime() const { return initialTimeInGame; }

 protected:
  PointRunManager(int startSeconds, const saved::IntKey& bestScoreKey);

  // The part of a pickup both runs share: points, score line, pop-up, sound.
  void addPoints(int scoreToAdd);
  void showTime();
  void GameOver();
  void SaveLoadHighScore();
  void AwardUpgradePoints();
  void ShowAds();
  void SetupAdmobReferences();

 private:
  const saved::IntKey& bestScoreKey_;
};

// a + b held within the range of an int: counters never wrap however long a run goes.
inline int addClamped(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Numbers on the HUD: plain decimal, no grouping, no unit.
void showText(const Ref<Text>& text, const std::string& value);

}  // namespace outrider
