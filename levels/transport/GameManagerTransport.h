#pragma once
// The transport level's manager, on the object tagged "GameController": opens
// the cargo pieces one at a time in list order, counts deliveries, and ends the
// level when enough are delivered (won) or the fuel runs out (lost). The bike
// is placed in the scene; nothing here creates it.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace outrider {

class AdMobManager;
class AudioSource;
class BikeControl;
class Cargo;
class CargoHolder;
class FuelManager;
class TargetArrow;
class Text;

class GameManagerTransport : public Component {
 public:
  int numberOfCargo = 0;  // deliveries needed to win
  Ref<Text> cargoDeliveredText;
  Ref<AudioSource> cargoDeliveredSound;
  Ref<SceneObject> gameOverCanvas;
  Ref<SceneObject> levelCompleteCanvas;
  Ref<CargoHolder> cargoHolder;
  Ref<TargetArrow> targetArrow;
  Ref<BikeControl> bikeControl;
  // The identifier of the transport level a win unlocks: also its store key.
  std::string levelToUnlock;
  std::vector<Ref<Cargo>> cargoObjects;  // in the order they must be delivered

  // Run-time state, listed in the state dump.
  bool isGameOver = false;
  bool levelCompleted = false;
  int currentDeliveredCargo = 0;
  int nextCargoObjectIndex = 0;
  Ref<FuelManager> fuelManager;    // the gauge on the same object, found on creation
  Ref<AdMobManager> admobManager;  // found at the first frame, if the scene has one

  void onCreate() override;
  void onFirstFrame() override;

  void DeliveredCargo();
  void GameOver();
  // Panel buttons.
  void RestartLevel();
  void LoadMainMenu();
  void LoadLevelSelect();

 private:
  void LevelCompleted();
  void InitializeCargoObjects();
  void ActivateNextCargoObject();
  void ShowAds();
  void SetupAdmobReferences();
  void showCount();
};

}  // namespace outrider
