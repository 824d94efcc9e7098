#include "TestGameManager.h"

#include "audio/Sounds.h"
#include "combat/EnergyManager.h"
#include "platform/core/ComponentDefinition.h"

namespace outrider::testing {

namespace {
const ComponentRegistration<TestGameManager> registration("TestGameManager", [](auto& d) {
  d.field("levelComplete", &TestGameManager::levelComplete);
  d.field("sounds", &TestGameManager::sounds);
  d.operation("PlayerCollectedEnergy", &TestGameManager::PlayerCollectedEnergy);
  d.operation("PlayerCollectedPowerUp", &TestGameManager::PlayerCollectedPowerUp);
});
}  // namespace

// As the mission managers answer a pick-up: the energy first, then its sound.
void TestGameManager::PlayerCollectedEnergy(int amount) {
  energyCollected += amount;
  if (auto* energy = object().find<EnergyManager>()) energy->AddEnergy(amount);
  if (Sounds* s = sounds.get()) s->PlayEnergyPickUpSound();
}

}  // namespace outrider::testing
