#pragma once
// The transport levels' fuel gauge, beside the manager: it burns while the bike
// moves faster than a crawl and ends the level when the tank is empty. There
// is no refuelling; a win disables it so the tank cannot empty afterwards.

#include "platform/core/Component.h"

namespace outrider {

class BikeControl;
class GameManagerTransport;
class Slider;

class FuelManager : public Component {
 public:
  // Up to this speed (speed units) the bike stands or rolls and burns nothing.
  static constexpr float kIdleSpeed = 5.0f;

  float maxFuelAmount = 60.0f;
  Ref<Slider> fuelSlider;
  Ref<BikeControl> bikeControl;

  // Run-time state: other components read outOfFuel.
  bool outOfFuel = false;
  float fuelAmount = 0.0f;
  float fuelDecreaseSpeed = 1.0f;  // per second of riding
  Ref<GameManagerTransport> gameManager;  // on the same object, found on creation

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void RunOutOfFuel();
};

}  // namespace outrider
