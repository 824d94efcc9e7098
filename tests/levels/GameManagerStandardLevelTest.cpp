// The mission level manager in a small level: counting defeats to the win,
// losing, falls and respawns, pause on both clocks, the reset cool-down, the
// panels' buttons and the adverts asked for.

#include <gtest/gtest.h>

#include "audio/MusicManager.h"
#include "levels/FallTrigger.h"
#include "levels/MissionFixture.h"
#include "levels/RespawnCheckpoint.h"
#include "platform/audio/AudioSource.h"
#include "motorbike/BikeCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeColliders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace outrider::testing {
namespace {

// The tests call the handlers of these two volumes directly, so the bike need not really drop to
// -30 or ride to the checkpoint.
const Json fallAndCheckpoint = Json::array({
    {{"name", "Fall"}, {"position", {0, -30, 0}},
     {"components", {{{"type", "FallTrigger"}}, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {400, 1, 400}}}}}},
    {{"name", "Checkpoint"}, {"position", {80, 1, 80}},
     {"components", {{{"type", "RespawnCheckpoint"}}, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 4}}}}}},
});

class MissionLevel : public MissionFixture {
 protected:
  // musicEnabled is static and outlives a fixture. Setting it before and after each test keeps the
  // one that switches music off from affecting the next.
  void SetUp() override {
    MissionFixture::SetUp();
    MusicManager::musicEnabled = true;
  }
  void TearDown() override {
    MusicManager::musicEnabled = true;
    MissionFixture::TearDown();
  }
  std::string counter() { return component<Text>("Hud/Enemies").text; }
  Collider& bikeCollider() { return *object("Motorbike/BodyCollider").find<Collider>(); }
  // Hands the trigger the bike's own body collider, as if it had just entered the volume; the
  // effects on energy and position then follow without waiting for a drop.
  void fall() { component<FallTrigger>("Fall").onVolumeEnter(bikeCollider()); }
};

TEST_F(MissionLevel, StartsWithTheBikeAtTheStartAndTheFullCount) {
  load();
  EXPECT_EQ(counter(), "Enemies 3/3");
  ASSERT_NE(manager().bikeControl.get(), nullptr);
  EXPECT_TRUE(bike().object().hasTag("Player"));
  // The figures are those of the fixture's Start object. The bike has some tolerance because
  // load() has already run a frame of physics, while the stored respawn point must match exactly.
  EXPECT_NEAR(glm::distance(bikePosition(), glm::vec3(5, 0.75f, -20)), 0.0f, 0.3f);
  EXPECT_EQ(manager().respawnPoint, glm::vec3(5, 0.75f, -20));
  EXPECT_NEAR(manager().respawnRotationEuler.y, 90.0f, 0.5f);
  EXPECT_EQ(manager().GetMainCameraTransform(), &object("Camera").transform());
  EXPECT_EQ(runtime().time().timeScale, 1.0f);
}

TEST_F(MissionLevel, TheLastDefeatWinsWritesTheKeyAndShowsThePanelAfterTheFade) {
  load();
  const char* expected[] = {"Enemies 2/3", "Enemies 1/3", "Enemies 0/3"};
  for (const char* text : expected) {
    // Checked before each defeat, so the win cannot come early: the flag may turn only with the
    // third of three.
    EXPECT_FALSE(manager().levelCompleted);
    manager().RegisterEnemyDefeat();
    EXPECT_EQ(counter(), text);
  }
  EXPECT_TRUE(manager().levelCompleted);
  // Reads the key Levelw2l3, made from the worldNumber 2 and levelToUnlock 3 that the fixture
  // gives the manager.
  EXPECT_EQ(storedUnlock(2, 3), 1) << "written at the moment of winning";
  EXPECT_TRUE(shown("Fade"));
  EXPECT_FALSE(shown("Hud/Control"));
  EXPECT_FALSE(shown("Hud/EnergyBar"));
  EXPECT_FALSE(shown("Hud/Reset"));
  EXPECT_FALSE(shown("Hud/Menu"));
  EXPECT_TRUE(shown("Hud/Enemies")) << "the counter stays until the panel";
  EXPECT_FALSE(energy().enabled());
  EXPECT_FALSE(object("Camera").find<BikeCamera>()->enabled());

  // 84 frames, then 12 more, put the panel's appearance between 1.4 and 1.6 seconds after the win.
  seconds(1.4f);
  EXPECT_FALSE(shown("LevelComplete"));
  seconds(0.2f);
  EXPECT_TRUE(shown("LevelComplete"));
  EXPECT_FALSE(shown("Hud"));
  EXPECT_FALSE(shown("GameOver"));

  // Once won, the level can be lost neither by draining the energy nor by calling GameOver()
  // directly.
  energy().LoseEnergy(500);  // too late to lose
  manager().GameOver();
  EXPECT_FALSE(manager().isGameOver);
  EXPECT_FALSE(shown("GameOver"));
}

TEST_F(MissionLevel, RunningOutOfEnergyLosesAndNothingAfterCounts) {
  load();
  energy().LoseEnergy(100);
  EXPECT_TRUE(energy().outOfEnergy);
  EXPECT_TRUE(manager().isGameOver);
  EXPECT_FALSE(shown("Hud")) << "the whole HUD goes at once";
  EXPECT_TRUE(shown("Fade"));
  // Three defeats would win a fresh level, so a counter still at 3/3 shows that each was ignored
  // after the loss.
  for (int i = 0; i < 3; ++i) manager().RegisterEnemyDefeat();
  EXPECT_EQ(counter(), "Enemies 3/3");
  EXPECT_FALSE(manager().levelCompleted);
  seconds(1.6f);
  EXPECT_TRUE(shown("GameOver"));
  EXPECT_FALSE(shown("LevelComplete"));
  EXPECT_EQ(storedUnlock(2, 3), 0);
}

TEST_F(MissionLevel, AFallCostsEnergyAndReturnsToTheStartEvenPastACheckpoint) {
  load({.extraObjects = fallAndCheckpoint});
  // Passing the checkpoint marks it as passed but leaves the manager's respawn point at the start,
  // which the falls below rely on.
  component<RespawnCheckpoint>("Checkpoint").onVolumeEnter(bikeCollider());
  EXPECT_TRUE(component<RespawnCheckpoint>("Checkpoint").passed);
  bike().RespawnBike({80, 1, 80}, {0, 0, 0});  // far along the course
  seconds(0.5f);

  fall();
  seconds(0.5f);
  // One fall costs 25 of the 100.
  EXPECT_FLOAT_EQ(energy().energyAmount, 75.0f);
  EXPECT_LT(glm::distance(bikePosition(), glm::vec3(5, 0.75f, -20)), 1.0f);

  fall();  // still invincible from the first: free, but back at the start all the same
  EXPECT_FLOAT_EQ(energy().energyAmount, 75.0f);
  EXPECT_EQ(manager().respawnPoint, glm::vec3(5, 0.75f, -20));
}

TEST_F(MissionLevel, AFallWithTheLastEnergyEndsTheLevelWithoutARespawn) {
  load({.extraObjects = fallAndCheckpoint});
  // Exactly the price of one fall, so the energy reaches 0 and the level ends before a respawn.
  // The bike was put about 125 units from the start, hence the check for more than 50.
  energy().energyAmount = 25.0f;
  bike().RespawnBike({80, 1, 80}, {0, 0, 0});
  seconds(0.5f);
  fall();
  seconds(0.5f);
  EXPECT_TRUE(manager().isGameOver);
  EXPECT_GT(glm::distance(bikePosition(), glm::vec3(5, 0.75f, -20)), 50.0f) << "no respawn once out of energy";
  fall();  // the level is over: nothing more happens
  EXPECT_FLOAT_EQ(energy().energyAmount, 0.0f);
}

TEST_F(MissionLevel, OnlyTheBikeSetsOffAFall) {
  load({.extraObjects = fallAndCheckpoint});
  auto& crate = runtime().createObject("Crate").addComponent<BoxCollider>();
  component<FallTrigger>("Fall").onVolumeEnter(crate);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
}

// The cool-down sees 5 + 4.9 = 9.9 seconds of running time, then 10.1. The 20 paused seconds in
// between must not count, or the button would be back before the resume.
TEST_F(MissionLevel, ResetCoolsDownTenScaledSecondsAndPauseHoldsTheCoolDown) {
  load();
  Button& reset = component<Button>("Hud/Reset");
  manager().ResetMotorbike();
  EXPECT_FALSE(reset.interactable);
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f) << "a reset is free";
  seconds(5.0f);
  manager().PauseGame(&object("Pause"));
  seconds(20.0f);
  EXPECT_FALSE(reset.interactable) << "paused: the cool-down waits";
  manager().ResumeGame(&object("Pause"));
  seconds(4.9f);
  EXPECT_FALSE(reset.interactable);
  seconds(0.2f);
  EXPECT_TRUE(reset.interactable);
}

TEST_F(MissionLevel, PauseStopsScaledTimeAndTheMenuStillLeavesAfterOneRealSecond) {
  load();
  SceneObject& panel = object("Pause");
  manager().PauseGame(&panel);
  EXPECT_TRUE(panel.isInPlay());
  EXPECT_EQ(runtime().time().timeScale, 0.0f);
  // Compared for exact equality later: with the time scale at 0 the bike may not move at all, even
  // over two stepped seconds.
  const glm::vec3 heldAt = bikePosition();
  manager().PauseGame(&panel);  // a second press changes nothing
  seconds(2.0f);
  EXPECT_EQ(bikePosition(), heldAt);

  // Time is still stopped here, so the one-second delay has to run on unscaled time. The scene is
  // unchanged after 0.9 seconds and replaced by 1.1.
  manager().OnClickMenu_PauseOrExitToMenu();
  manager().ResumeGame(&panel);  // refused after the menu button
  EXPECT_EQ(runtime().time().timeScale, 0.0f);
  EXPECT_TRUE(shown("Loading"));
  seconds(0.9f);
  EXPECT_EQ(runtime().activeSceneName(), "Test");
  seconds(0.2f);
  EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
  EXPECT_EQ(runtime().time().timeScale, 0.0f) << "the menu sets it back, not the level";
}

TEST_F(MissionLevel, PauseIsRefusedOnceTheLevelIsDecided) {
  load();
  manager().GameOver();
  manager().PauseGame(&object("Pause"));
  EXPECT_FALSE(shown("Pause"));
  EXPECT_EQ(runtime().time().timeScale, 1.0f);
}

TEST_F(MissionLevel, MusicHoldsItsPlaceThroughAPause) {
  load();
  AudioSource& music = component<AudioSource>("LevelMusic");
  seconds(1.0f);
  ASSERT_TRUE(music.isPlaying());
  // Taken just before the pause. After three paused seconds the position must be the same, and
  // after the resume it must carry on from there instead of starting over.
  const float before = music.playbackTime();
  manager().PauseGame(&object("Pause"));
  seconds(3.0f);
  EXPECT_TRUE(music.isPaused());
  EXPECT_FLOAT_EQ(music.playbackTime(), before);
  manager().ResumeGame(&object("Pause"));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.playbackTime(), before, 0.05f);
}

TEST_F(MissionLevel, MusicSwitchedOffStaysOffThroughResume) {
  // Has to be set before load(), since the music object is already expected to be hidden after the
  // first frame. The resume must then not start it.
  MusicManager::musicEnabled = false;
  load();
  EXPECT_FALSE(shown("LevelMusic"));
  manager().PauseGame(&object("Pause"));
  manager().ResumeGame(&object("Pause"));
  EXPECT_FALSE(component<AudioSource>("LevelMusic").isPlaying());
}

struct PanelButton {
  const char* name;
  // A pointer to the manager's button handler, so that one test body can press either button.
  void (GameManagerStandardLevel::*press)();
  const char* scene;
};
void PrintTo(const PanelButton& b, std::ostream* out) { *out << b.name; }

class PanelButtons : public MissionLevel, public ::testing::WithParamInterface<PanelButton> {};

TEST_P(PanelButtons, TheFirstPressWinsAndLoadsOneSecondLater) {
  writeScene("Test2", "{}");
  load();
  // Wins the level and waits past the fade, so the presses below come while the level-complete
  // panel is up.
  for (int i = 0; i < 3; ++i) manager().RegisterEnemyDefeat();
  seconds(1.6f);
  (manager().*GetParam().press)();
  // Neither this restart nor the repeated press may replace the first choice: the scene that loads
  // must be the one belonging to the first button.
  manager().OnClickRestart_PostLevelPopUp();  // a second button of the same panel
  (manager().*GetParam().press)();
  EXPECT_TRUE(shown("Loading"));
  seconds(0.9f);
  EXPECT_EQ(runtime().activeSceneName(), "Test");
  seconds(0.2f);
  EXPECT_EQ(runtime().activeSceneName(), GetParam().scene);
}

// Both target scenes are written by MissionFixture::load(), so they exist when the delayed load
// comes.
INSTANTIATE_TEST_SUITE_P(
    Mission, PanelButtons,
    ::testing::Values(PanelButton{"Next", &GameManagerStandardLevel::OnClickNextLevel_PostLevelPopUp, "LevelSelectWorld2"},
                      PanelButton{"Menu", &GameManagerStandardLevel::OnClickMenu_PostLevelPopUp, "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionLevel, EnergyPickUpsReachTheEnergyThroughTheMessage) {
  load();
  energy().energyAmount = 90.0f;
  // 90 + 25 would be 115; the energy is capped at 100.
  object("GameController").notify("PlayerCollectedEnergy", CallArgument(25));
  EXPECT_FLOAT_EQ(energy().energyAmount, 100.0f);
  EXPECT_EQ(object("GameController").notify("PlayerCollectedPowerUp"), 0) << "nobody answers power-ups";
}

TEST_F(MissionLevel, WithoutAnAdvertManagerNoAdvertIsAsked) {
  load({.withAdverts = false});
  for (int i = 0; i < 3; ++i) manager().RegisterEnemyDefeat();
  seconds(2.0f);
  EXPECT_TRUE(shown("LevelComplete"));
  // Both kinds of record are added up, so neither showing nor requesting an advert goes unnoticed.
  EXPECT_EQ(logged("ad.show") + logged("ad.request"), 0u);
}

}  // namespace
}  // namespace outrider::testing
