/*
 * Runs a transport level from the first piece to the final panel. The first frame shows the count
 * and leaves just the front piece open for pick-up; a counted delivery then clears the holder and
 * the arrow, opens the following piece and checks for the win. Winning and losing have a latch
 * each, and both finish by asking for an interstitial ad.
 */
#include "levels/transport/GameManagerTransport.h"

#include "frontend/AdMobManager.h"
#include "frontend/SavedKeys.h"
#include "levels/transport/Cargo.h"
#include "levels/transport/CargoHolder.h"
#include "levels/transport/FuelManager.h"
#include "levels/transport/TargetArrow.h"
#include "motorbike/BikeControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<GameManagerTransport> gameManagerTransportRegistration("GameManagerTransport", [](auto& d) {
  d.field("numberOfCargo", &GameManagerTransport::numberOfCargo);
  d.field("cargoDeliveredText", &GameManagerTransport::cargoDeliveredText);
  d.field("cargoDeliveredSound", &GameManagerTransport::cargoDeliveredSound);
  d.field("gameOverCanvas", &GameManagerTransport::gameOverCanvas);
  d.field("levelCompleteCanvas", &GameManagerTransport::levelCompleteCanvas);
  d.field("cargoHolder", &GameManagerTransport::cargoHolder);
  d.field("targetArrow", &GameManagerTransport::targetArrow);
  d.field("bikeControl", &GameManagerTransport::bikeControl);
  d.field("levelToUnlock", &GameManagerTransport::levelToUnlock);
  d.field("cargoObjects", &GameManagerTransport::cargoObjects);
  d.field("isGameOver", &GameManagerTransport::isGameOver);
  d.field("levelCompleted", &GameManagerTransport::levelCompleted);
  d.field("currentDeliveredCargo", &GameManagerTransport::currentDeliveredCargo);
  d.field("nextCargoObjectIndex", &GameManagerTransport::nextCargoObjectIndex);
  d.field("fuelManager", &GameManagerTransport::fuelManager);
  d.field("admobManager", &GameManagerTransport::admobManager);
  d.operation("DeliveredCargo", &GameManagerTransport::DeliveredCargo);
  d.operation("GameOver", &GameManagerTransport::GameOver);
  d.operation("RestartLevel", &GameManagerTransport::RestartLevel);
  d.operation("LoadMainMenu", &GameManagerTransport::LoadMainMenu);
  d.operation("LoadLevelSelect", &GameManagerTransport::LoadLevelSelect);
});
}  // namespace

void GameManagerTransport::onCreate() { fuelManager = object().find<FuelManager>(); }

void GameManagerTransport::onFirstFrame() {
  SetupAdmobReferences();
  showCount();
  InitializeCargoObjects();
}

// The result may be null, in which case ShowAds does nothing.
void GameManagerTransport::SetupAdmobReferences() { admobManager = AdMobManager::find(runtime()); }

// With one of three pieces delivered the text reads "1/3".
void GameManagerTransport::showCount() {
  if (cargoDeliveredText)
    cargoDeliveredText->SetText(std::to_string(currentDeliveredCargo) + "/" + std::to_string(numberOfCargo));
}

// Closes the whole list before opening the front piece, so it does not matter which pieces the
// scene left open. Null entries are skipped, and an empty list opens nothing.
void GameManagerTransport::InitializeCargoObjects() {
  for (const Ref<Cargo>& cargo : cargoObjects)
    if (cargo) cargo->DisableCargoPickUp();
  if (!cargoObjects.empty() && cargoObjects.front()) cargoObjects.front()->EnableCargoPickUp();
}

// The index starts at 0, the piece opened at the first frame. With three pieces the deliveries
// move it to 1, 2 and 3, and the bounds check turns the last one away.
void GameManagerTransport::ActivateNextCargoObject() {
  ++nextCargoObjectIndex;
  if (nextCargoObjectIndex < static_cast<int>(cargoObjects.size()) && cargoObjects[nextCargoObjectIndex])
    cargoObjects[nextCargoObjectIndex]->EnableCargoPickUp();
}

void GameManagerTransport::DeliveredCargo() {
  // A delivery after the tank ran dry counts for nothing.
  if (fuelManager && fuelManager->outOfFuel) return;
  // Cleared before the next piece opens below, so the holder is already empty when that piece can
  // be picked up.
  if (cargoHolder) cargoHolder->hasCargo = false;
  if (targetArrow) targetArrow->DisableTargetArrow();
  ++currentDeliveredCargo;
  showCount();
  if (cargoDeliveredSound) cargoDeliveredSound->play();
  runtime().events().log("transport.delivered", {{"delivered", currentDeliveredCargo}, {"needed", numberOfCargo}});
  ActivateNextCargoObject();
  // Tested after the count has gone up and been shown, so the panel appears over the final figure.
  if (currentDeliveredCargo >= numberOfCargo) LevelCompleted();
}

void GameManagerTransport::LevelCompleted() {
  // A delivery beyond the needed number gets here again, as the caller tests with >=. The latch
  // keeps the panel, the store write and the ad to one run.
  if (levelCompleted) return;
  levelCompleted = true;
  if (fuelManager) fuelManager->setEnabled(false);
  if (bikeControl) bikeControl->StopBike();
  if (levelCompleteCanvas) levelCompleteCanvas->setShown(true);
  // The last level names no next one: there is no key to write.
  if (!levelToUnlock.empty())
    saved::write(StoreService::of(runtime()), saved::transportLevelUnlocked(levelToUnlock), 1);
  // The name is empty here when no level was unlocked.
  runtime().events().log("transport.complete", {{"unlocked", levelToUnlock}});
  ShowAds();
}

// Called by the fuel gauge, which has stopped the bike by then, and also offered as a scene
// operation. The latch keeps a second call from logging and asking for an ad again.
void GameManagerTransport::GameOver() {
  if (isGameOver) return;
  isGameOver = true;
  if (targetArrow) targetArrow->DisableTargetArrow();
  if (gameOverCanvas) gameOverCanvas->setShown(true);
  runtime().events().log("transport.over", {{"delivered", currentDeliveredCargo}});
  ShowAds();
}

void GameManagerTransport::ShowAds() {
  if (admobManager) admobManager->ShowInterstitial();
}

// Restarting reloads the active scene instead of resetting counters, latches and pieces by hand.
void GameManagerTransport::RestartLevel() { runtime().requestSceneLoad(runtime().activeSceneName()); }
void GameManagerTransport::LoadMainMenu() { runtime().requestSceneLoad("GameMode"); }
void GameManagerTransport::LoadLevelSelect() { runtime().requestSceneLoad("LevelSelectTransport"); }

}  // namespace outrider
