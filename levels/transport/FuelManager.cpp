/*
 * Counts a fuel amount down while the bike's speed is above the idle threshold and mirrors it on a
 * slider. At zero it stops the bike, then tells the manager that the game is over; the outOfFuel
 * latch keeps that ending to one run.
 */
#include "levels/transport/FuelManager.h"

#include "levels/transport/GameManagerTransport.h"
#include "motorbike/BikeControl.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Slider.h"

namespace outrider {

namespace {
const ComponentRegistration<FuelManager> fuelManagerRegistration("FuelManager", [](auto& d) {
  d.field("maxFuelAmount", &FuelManager::maxFuelAmount);
  d.field("fuelSlider", &FuelManager::fuelSlider);
  d.field("bikeControl", &FuelManager::bikeControl);
  d.field("outOfFuel", &FuelManager::outOfFuel);
  d.field("fuelAmount", &FuelManager::fuelAmount);
  d.field("fuelDecreaseSpeed", &FuelManager::fuelDecreaseSpeed);
  d.field("gameManager", &FuelManager::gameManager);
});
}  // namespace

void FuelManager::onCreate() { gameManager = object().find<GameManagerTransport>(); }

void FuelManager::onFirstFrame() {
  if (Slider* slider = fuelSlider.get()) {
    // The range goes before the value, as a slider that clamps would cut the value to its old
    // maximum.
    slider->maxValue = maxFuelAmount;
    slider->setValue(maxFuelAmount);
  }
  fuelAmount = maxFuelAmount;
}

void FuelManager::onFrame() {
  if (outOfFuel) return;
  if (bikeControl && bikeControl->speed > kIdleSpeed) {
    // With the defaults, 60 units at 1 per second last for 60 seconds of riding.
    fuelAmount -= fuelDecreaseSpeed * runtime().time().deltaTime;
    if (Slider* slider = fuelSlider.get()) slider->setValue(fuelAmount);
  }
  if (fuelAmount <= 0.0f) RunOutOfFuel();
}

void FuelManager::RunOutOfFuel() {
  if (outOfFuel) return;
  // Set before GameOver; the manager's DeliveredCargo reads it to ignore later drop-offs.
  outOfFuel = true;
  if (bikeControl) bikeControl->StopBike();
  if (gameManager) gameManager->GameOver();
  setEnabled(false);
}

}  // namespace outrider
