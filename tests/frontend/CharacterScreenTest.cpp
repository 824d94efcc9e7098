// The rider carousel and the shield upgrade on a small character screen.

#include <gtest/gtest.h>

#include "frontend/CharacterSelectScript.h"
#include "frontend/CharacterUpgrades.h"
#include "frontend/SelectedCharacter.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace outrider {
namespace {

// Drives the rider carousel and the shield purchase on a scene written as JSON, calling the
// scripts' methods directly where a player would tap. A test first seeds the store if it needs
// points or an owned shield, then calls load(), which builds the scene and runs one frame. Results
// are read back from which objects are shown, the shared points text, the store and the recorded
// store writes. The chosen rider lives in a static that outlasts the runtime, so teardown resets
// it.
class CharacterScreenTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    runtime().events().keepInMemory(true);
    // LoadNextScene needs a scene to go to; an empty one is enough to check the active scene's
    // name.
    writeScene("WorldSelect", R"({"objects": []})");
  }
  void TearDown() override {
    // Without this the rider 2 chosen in one test would still be set in the next.
    SelectedCharacter::characterID = 1;
    SceneFixture::TearDown();
  }
  KeyValueStore& store() { return StoreService::of(runtime()); }
  // Seed the store before calling this, since the frame at its end lets the scripts act on what is
  // stored.
  void load(int riders = 3) {
    std::string list, objects;
    for (int i = 0; i < riders; ++i) {
      // The comma goes before every entry but the first, so the JSON stays valid: three riders
      // give Riders/R0, Riders/R1, Riders/R2.
      list += std::string(i ? ", " : "") + "\"Riders/R" + std::to_string(i) + "\"";
      objects += std::string(i ? ", " : "") + "{\"name\": \"R" + std::to_string(i) + "\"}";
    }
    // The panels and the owned image start inactive, so seeing one later means a script turned it
    // on. Both scripts write to the same Points text.
    loadScene(R"({"objects": [
      {"name": "Riders", "children": [)" + objects + R"(]},
      {"name": "Points", "components": [{"type": "Text"}]},
      {"name": "Buy", "components": [{"type": "Button"}]},
      {"name": "Owned", "active": false},
      {"name": "Confirm", "active": false},
      {"name": "NotEnough", "active": false},
      {"name": "Carousel", "components": [{"type": "CharacterSelectScript", "playerCharacters": [)" + list +
              R"(], "pointsText": "Points"}]},
      {"name": "Upgrades", "components": [{"type": "CharacterUpgrades", "pointsText": "Points",
        "shieldUpgradeButton": "Buy", "activatedUpgradeImage": "Owned", "confirmUpgradePanel": "Confirm",
        "notEnoughPointsPanel": "NotEnough"}]}]})");
    frames(1);
  }
  CharacterSelectScript& carousel() { return component<CharacterSelectScript>("Carousel"); }
  CharacterUpgrades& upgrades() { return component<CharacterUpgrades>("Upgrades"); }
  // The path must name an object in the scene, as the result is used without a null check.
  bool shown(const std::string& path) { return runtime().findByPath(path)->isShown(); }
  // Which riders are on show, e.g. "010".
  std::string onShow(int riders = 3) {
    std::string s;
    for (int i = 0; i < riders; ++i) s += shown("Riders/R" + std::to_string(i)) ? '1' : '0';
    return s;
  }
  std::string pointsShown() { return component<Text>("Points").text; }
};

TEST_F(CharacterScreenTest, TheCarouselShowsOneRiderAndWrapsBothWays) {
  load();
  EXPECT_EQ(onShow(), "100");
  carousel().ShowPrevCharacter();
  EXPECT_EQ(onShow(), "001");
  EXPECT_EQ(carousel().currentCharacterID, 2);
  carousel().ShowNextCharacter();
  EXPECT_EQ(onShow(), "100");
  carousel().ShowNextCharacter();
  carousel().ShowNextCharacter();
  EXPECT_EQ(onShow(), "001");
  // Out of range does not wrap by remainder: 7 with three riders gives the first, where 7 % 3
  // would give the second.
  carousel().ShowCharacter(7);  // past the end: the first
  EXPECT_EQ(onShow(), "100");
  carousel().ShowCharacter(-4);  // below the start: the last
  EXPECT_EQ(onShow(), "001");
}

TEST_F(CharacterScreenTest, TheRiderOnShowIsTheOneCarriedToTheLevels) {
  load();
  carousel().ShowNextCharacter();
  carousel().ShowNextCharacter();
  carousel().LoadNextScene();
  // The choice is already in the static before the scene changes; the change itself shows after
  // the next frame.
  EXPECT_EQ(SelectedCharacter::characterID, 2);
  frames(1);
  EXPECT_EQ(runtime().activeSceneName(), "WorldSelect");
}

TEST_F(CharacterScreenTest, ExactlyTheShieldsPriceBuysItAfterConfirmingAndLeavesNothing) {
  store().writeInt("Points", 2000);
  load();
  // Counted after seeding and loading, so the difference below holds only the purchase's own
  // writes.
  const size_t writesBefore = runtime().events().recorded("store.write").size();
  EXPECT_EQ(pointsShown(), "2000");
  upgrades().ShieldUpgradeButtonClicked();
  EXPECT_TRUE(shown("Confirm"));
  EXPECT_FALSE(shown("NotEnough"));
  upgrades().YesActivateUpgradeClicked();
  upgrades().YesActivateUpgradeClicked();  // a second tap of YES charges nothing
  EXPECT_EQ(pointsShown(), "0");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().readInt("Points", -1), 0);
  EXPECT_EQ(store().readInt("ShieldUpgrade"), 1);
  EXPECT_FALSE(shown("Confirm"));
  EXPECT_TRUE(shown("Owned"));
  EXPECT_FALSE(component<Button>("Buy").interactable);
  // One write for the points and one for the shield; a second charge would raise the count.
  EXPECT_EQ(runtime().events().recorded("store.write").size() - writesBefore, 2u);
  upgrades().ShieldUpgradeButtonClicked();
  EXPECT_FALSE(shown("Confirm")) << "owned: the button does nothing";
}

TEST_F(CharacterScreenTest, TooFewPointsShowTheNotEnoughPanelForOneAndAHalfSecondsAndWriteNothing) {
  store().writeInt("Points", 1999);
  load();
  const size_t writesBefore = runtime().events().recorded("store.write").size();
  upgrades().ShieldUpgradeButtonClicked();
  EXPECT_TRUE(shown("NotEnough"));
  EXPECT_FALSE(shown("Confirm"));
  // At 60 frames a second the panel's 1.5 seconds are 90 frames: 87 falls just short and 91 just
  // past, leaving slack for the exact frame.
  frames(87);
  EXPECT_TRUE(shown("NotEnough"));
  frames(4);
  EXPECT_FALSE(shown("NotEnough"));
  EXPECT_EQ(store().readInt("Points"), 1999);
  EXPECT_EQ(store().readInt("ShieldUpgrade"), 0);
  EXPECT_EQ(runtime().events().recorded("store.write").size(), writesBefore);
}

TEST_F(CharacterScreenTest, ComingBackAfterAPurchaseShowsTheShieldOwned) {
  // 40 points could not buy the shield, so ownership can only come from the stored key.
  store().writeInt("Points", 40);
  store().writeInt("ShieldUpgrade", 1);
  load();
  EXPECT_TRUE(upgrades().shieldUpgradeActivated);
  EXPECT_TRUE(shown("Owned"));
  EXPECT_FALSE(component<Button>("Buy").interactable);
  EXPECT_EQ(pointsShown(), "40");
}

TEST_F(CharacterScreenTest, OnlyAStoredOneCountsAsOwned) {
  // Enough points for the price, so a shield that is not owned leads to the confirm panel and not
  // to the refusal.
  store().writeInt("Points", 2500);
  store().writeInt("ShieldUpgrade", 2);
  load();
  EXPECT_FALSE(upgrades().shieldUpgradeActivated);
  upgrades().ShieldUpgradeButtonClicked();
  EXPECT_TRUE(shown("Confirm"));
}

}  // namespace
}  // namespace outrider
