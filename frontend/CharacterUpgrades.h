#pragma once
// The shield upgrade panel of the character screen: buys the shield with
// saved points, after a confirmation, once.

#include "platform/core/Component.h"

namespace outrider {

class Button;
class Text;

class CharacterUpgrades : public Component {
 public:
  static constexpr float kNotEnoughSeconds = 1.5f;  // the not-enough panel shows this long

  Ref<Text> pointsText;
  Ref<Button> shieldUpgradeButton;
  Ref<SceneObject> activatedUpgradeImage;
  Ref<SceneObject> confirmUpgradePanel;
  Ref<SceneObject> notEnoughPointsPanel;
  int shieldUpgradeCost = 2000;
  bool shieldUpgradeActivated = false;
  int pointsAmount = 0;

  void onFirstFrame() override;

  void ShieldUpgradeButtonClicked();
  void YesActivateUpgradeClicked();
  void HideConfirmUpgradePanel();
  void HideNotEnoughPointsPanel();
  void InitPoints();
  void InitCheckUpgrades();

 private:
  void showOwned();
};

}  // namespace outrider
