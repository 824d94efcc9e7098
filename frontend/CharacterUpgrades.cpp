/*
 * Sells the shield for saved points. The first frame reads the balance and whether the shield is
 * owned; a click on the upgrade button then opens either the confirm panel or the not-enough
 * panel, and only the confirm panel's yes spends points. pointsAmount is this screen's copy of the
 * stored balance and shieldUpgradeActivated blocks a second purchase, so both must be up to date
 * before a click is handled.
 */
#include "frontend/CharacterUpgrades.h"

#include "frontend/SavedKeys.h"
#include "frontend/ShieldUpgrade.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace outrider {

namespace {
const ComponentRegistration<CharacterUpgrades> characterUpgradesRegistration("CharacterUpgrades", [](auto& d) {
  d.field("pointsText", &CharacterUpgrades::pointsText);
  d.field("shieldUpgradeButton", &CharacterUpgrades::shieldUpgradeButton);
  d.field("activatedUpgradeImage", &CharacterUpgrades::activatedUpgradeImage);
  d.field("confirmUpgradePanel", &CharacterUpgrades::confirmUpgradePanel);
  d.field("notEnoughPointsPanel", &CharacterUpgrades::notEnoughPointsPanel);
  d.field("shieldUpgradeCost", &CharacterUpgrades::shieldUpgradeCost);
  d.field("shieldUpgradeActivated", &CharacterUpgrades::shieldUpgradeActivated);
  d.field("pointsAmount", &CharacterUpgrades::pointsAmount);
  d.operation("ShieldUpgradeButtonClicked", &CharacterUpgrades::ShieldUpgradeButtonClicked);
  d.operation("YesActivateUpgradeClicked", &CharacterUpgrades::YesActivateUpgradeClicked);
  d.operation("HideConfirmUpgradePanel", &CharacterUpgrades::HideConfirmUpgradePanel);
  d.operation("HideNotEnoughPointsPanel", &CharacterUpgrades::HideNotEnoughPointsPanel);
});
}  // namespace

void CharacterUpgrades::onFirstFrame() {
  InitPoints();
  InitCheckUpgrades();
}

void CharacterUpgrades::InitPoints() {
  pointsAmount = saved::read(StoreService::of(runtime()), saved::Points);
  if (pointsText) pointsText->SetText(std::to_string(pointsAmount));
}

void CharacterUpgrades::InitCheckUpgrades() {
  if (shield_upgrade::owned(StoreService::of(runtime()))) showOwned();
}

// Shared by the start-up check and the purchase, so an owned shield looks and behaves the same
// either way. The flag is set even when the button or image is missing, and it is what the click
// handlers test.
void CharacterUpgrades::showOwned() {
  if (shieldUpgradeButton) shieldUpgradeButton->interactable = false;
  if (activatedUpgradeImage) activatedUpgradeImage->setShown(true);
  shieldUpgradeActivated = true;
}

void CharacterUpgrades::ShieldUpgradeButtonClicked() {
  if (shieldUpgradeActivated) return;
  // A balance equal to the cost is enough: at a cost of 2000, 2000 points open the confirm panel
  // and 1999 do not. Nothing is charged yet.
  if (pointsAmount >= shieldUpgradeCost) {
    if (confirmUpgradePanel) confirmUpgradePanel->setShown(true);
    return;
  }
  if (notEnoughPointsPanel) notEnoughPointsPanel->setShown(true);
  // Hidden by name after the delay, so the string must match the operation registered above.
  callLater("HideNotEnoughPointsPanel", kNotEnoughSeconds);
}

void CharacterUpgrades::YesActivateUpgradeClicked() {
  // The confirm panel's YES pressed twice (or reached some other way after the
  // purchase) must not charge again.
  if (shieldUpgradeActivated || pointsAmount < shieldUpgradeCost) {
    HideConfirmUpgradePanel();
    return;
  }
  // The check above keeps the balance from going below zero: 2500 points at a cost of 2000 leave
  // 500.
  pointsAmount -= shieldUpgradeCost;
  if (pointsText) pointsText->SetText(std::to_string(pointsAmount));
  KeyValueStore& store = StoreService::of(runtime());
  // The new balance and the ownership mark are written together; InitPoints and InitCheckUpgrades
  // read them back the next time this screen starts.
  saved::write(store, saved::Points, pointsAmount);
  saved::write(store, saved::ShieldUpgrade, 1);
  showOwned();
  HideConfirmUpgradePanel();
}

void CharacterUpgrades::HideConfirmUpgradePanel() {
  if (confirmUpgradePanel) confirmUpgradePanel->setShown(false);
}

void CharacterUpgrades::HideNotEnoughPointsPanel() {
  if (notEnoughPointsPanel) notEnoughPointsPanel->setShown(false);
}

}  // namespace outrider
