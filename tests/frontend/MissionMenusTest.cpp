// The mission menus: level buttons that read the unlock keys, the first
// level and story buttons, the story's own buttons and the first level's
// instruction, hint and start texts.

#include <gtest/gtest.h>

#include "audio/MusicManager.h"
#include "frontend/LevelButtonStandard.h"
#include "frontend/SavedKeys.h"
#include "platform/animation/AnimationStateMachine.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

// Gives the mission menu tests real scenes to arrive in, so they can check the active scene after
// a frame instead of a request event. The music switch is static and is set on both before and
// after each test, because one test turns it off.
class MissionMenus : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    MusicManager::musicEnabled = true;
    // Every scene a button in these tests leads to must be written here. A new destination needs
    // its name added, or there is no scene by that name to load.
    for (const char* scene : {"Levelw1l1", "Levelw1l2", "Levelw2l1", "Story", "LevelSelectWorld1", "MainMenu", "GameMode"})
      writeScene(scene, R"({"objects": []})");
  }
  void TearDown() override {
    MusicManager::musicEnabled = true;
    SceneFixture::TearDown();
  }
  void store(const std::string& key, int value) { StoreService::of(runtime()).writeInt(key, value); }
  // Clicks the button of the object at path the way a pointer would, then lets the frame end.
  void click(const std::string& path) {
    // Goes through the button and not straight to the operation, so a button that is not
    // interactable can refuse the click.
    component<Button>(path).Click();
    frames(1);
  }
  bool loadingShown() {
    // Walks all objects and answers for the first one named Loading, or false if the scene has
    // none.
    for (const auto& owned : runtime().allObjects())
      if (owned->name() == "Loading") return owned->isInPlay();
    return false;
  }
  const std::string& scene() { return runtime().activeSceneName(); }
};

// The scene marks the level as unlocked on purpose. A locked result can then only come from the
// stored value overriding it, and the OddValue row can show that the scene's setting is kept.
const char* levelList = R"({"objects": [
  {"name": "Loading", "active": false},
  {"name": "Level2", "components": [
    {"type": "Button", "onClick": [{"target": "Level2", "component": "LevelButtonStandard", "op": "OnLevelButtonClicked"}]},
    {"type": "LevelButtonStandard", "levelNumber": 2, "worldNumber": 1, "loadingScreen": "Loading", "unlocked": true}]}]})";

// The value in the store before the scene loads, and the state the level button must have after
// one frame.
struct StoredUnlock {
  const char* name;
  int stored;  // -1: never written
  bool unlocked;
  bool interactable;
};
void PrintTo(const StoredUnlock& s, std::ostream* out) { *out << s.name; }

class LevelButtonStates : public MissionMenus, public ::testing::WithParamInterface<StoredUnlock> {};

TEST_P(LevelButtonStates, TheStoreDecidesAndAClickOpensOnlyAnUnlockedLevel) {
  // Written before the scene loads, since the button's state is checked after its first frame. The
  // -1 row writes nothing, so the key's default of 0 applies and the level is locked.
  if (GetParam().stored >= 0) store("Levelw1l2", GetParam().stored);
  loadScene(levelList);
  frames(1);
  auto& level = component<LevelButtonStandard>("Level2");
  EXPECT_EQ(level.unlocked, GetParam().unlocked);
  EXPECT_EQ(component<Button>("Level2").interactable, GetParam().interactable);
  // Called directly, past the greyed button, so this tests the level's own unlocked check. A
  // refused click leaves the fixture's scene, "Test", active.
  level.OnLevelButtonClicked();
  frames(1);
  EXPECT_EQ(scene(), GetParam().unlocked ? "Levelw1l2" : "Test");
}

INSTANTIATE_TEST_SUITE_P(Mission, LevelButtonStates,
                         ::testing::Values(StoredUnlock{"FreshGame", -1, false, false},
                                           StoredUnlock{"Locked", 0, false, false},
                                           StoredUnlock{"Unlocked", 1, true, true},
                                           // Another value leaves the button as the scene set it.
                                           StoredUnlock{"OddValue", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionMenus, AGreyedLevelButtonIgnoresPointers) {
  loadScene(levelList);
  frames(1);
  // The store is empty, so the level is locked and its button greyed. Unlike the direct call in
  // the table test, this click goes through the button, which must stop it before the loading
  // panel appears.
  click("Level2");
  EXPECT_EQ(scene(), "Test");
  EXPECT_FALSE(loadingShown());
}

TEST_F(MissionMenus, FirstLevelButtonsOpenTheWorldOrTheStoryAndStartTheMenuMusic) {
  writeTemplate("MenuMusic", R"({"name": "MenuMusic", "tag": "Music",
                                 "components": [{"type": "AudioSource", "clip": "menuMusic", "loop": true}]})");
  loadScene(R"({"objects": [
    {"template": "MenuMusic"},
    {"name": "Loading", "active": false},
    {"name": "World2First", "components": [{"type": "FirstLevelButtonStandard", "worldNumber": 2, "loadingScreen": "Loading"}]},
    {"name": "World1First", "components": [{"type": "FirstLevelButtonLoadStoryScene"}]}]})");
  runtime().setTimeScale(0.0f);  // as a paused level leaves it
  frames(1);
  EXPECT_EQ(runtime().time().timeScale, 1.0f);
  EXPECT_TRUE(component<AudioSource>("MenuMusic").isPlaying());

  SceneObject& controller = *runtime().findByName("World2First");
  controller.notify("OnLevelButtonClicked");
  // Checked before the next frame, because that frame replaces this scene, and its loading panel
  // with it, by Levelw2l1.
  EXPECT_TRUE(loadingShown());
  frames(1);
  EXPECT_EQ(scene(), "Levelw2l1");
}

TEST_F(MissionMenus, MenuMusicSwitchedOffStaysSilent) {
  MusicManager::musicEnabled = false;
  // The object has the same tag as in the test above but another name, and its source must stay
  // silent with the switch off. The second frame leaves room for a late start to show.
  loadScene(R"({"objects": [
    {"name": "Music", "tag": "Music", "components": [{"type": "AudioSource", "clip": "menuMusic"}]},
    {"name": "First", "components": [{"type": "FirstLevelButtonLoadStoryScene"}]}]})");
  frames(2);
  EXPECT_FALSE(component<AudioSource>("Music").isPlaying());
}

struct SceneButton {
  const char* name;
  const char* component;
  const char* op;
  const char* scene;
};
void PrintTo(const SceneButton& b, std::ostream* out) { *out << b.name; }

class MenuButtons : public MissionMenus, public ::testing::WithParamInterface<SceneButton> {};

// Sends the operation by name to the controller object and lets one frame pass, in which the
// requested scene becomes the active one.
TEST_P(MenuButtons, LoadTheirScene) {
  const SceneButton& b = GetParam();
  loadScene(std::string(R"({"objects": [{"name": "Loading", "active": false},
    {"name": "Controller", "components": [{"type": ")") + b.component + R"(", "loadingScreen": "Loading"}]}]})");
  frames(1);
  runtime().findByName("Controller")->notify(b.op);
  frames(1);
  EXPECT_EQ(scene(), b.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Mission, MenuButtons,
    ::testing::Values(SceneButton{"StoryStart", "StorySceneController", "OnStartButtonClicked", "Levelw1l1"},
                      SceneButton{"StoryBack", "StorySceneController", "BackToLevelSelect", "LevelSelectWorld1"},
                      SceneButton{"WorldListBack", "FirstLevelButtonStandard", "BackToMainMenu", "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionMenus, StoryLevelButtonAndItsBackLeadToTheStoryAndTheModeMenu) {
  loadScene(R"({"objects": [{"name": "First", "components": [{"type": "FirstLevelButtonLoadStoryScene"}]}]})");
  frames(1);
  runtime().findByName("First")->notify("OnLevelButtonClicked");
  frames(1);
  EXPECT_EQ(scene(), "Story");
  // The first press replaced this scene with the empty Story scene, so First no longer exists and
  // has to be loaded again for its other button.
  loadScene(R"({"objects": [{"name": "First", "components": [{"type": "FirstLevelButtonLoadStoryScene"}]}]})");
  frames(1);
  runtime().findByName("First")->notify("BackToMainMenu");
  frames(1);
  EXPECT_EQ(scene(), "GameMode");
}

TEST_F(MissionMenus, TheFirstLevelsTextsComeAndGoOnTime) {
  std::filesystem::create_directories(root_ / "animations");
  // Idle is the default state and StartTextScaleUpDown the one StartText must switch to. The test
  // reads only the state names, so the scales in the clips do not affect the result.
  write(root_ / "animations" / "Start.json", R"({
    "clips": [{"name": "Pop", "length": 0.5, "tracks": [{"object": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]},
              {"name": "Still", "length": 1, "tracks": [{"object": "", "property": "scale", "keys": [[0, [1, 1, 1]]]}]}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Still"},
                                                                    {"name": "StartTextScaleUpDown", "clip": "Pop"}]}]})");
  loadScene(R"({"objects": [
    {"name": "Hint", "components": [{"type": "InstructionText"}]},
    {"name": "Start", "components": [{"type": "AnimationStateMachine", "animations": "Start"}, {"type": "StartText", "anim": "Start"}]},
    {"name": "HowToPlay", "components": [{"type": "InstructionsScreen"}]}]})");
  SceneObject* hint = runtime().findByName("Hint");
  SceneObject* start = runtime().findByName("Start");
  auto& startAnim = component<AnimationStateMachine>("Start");
  // This first frame is the zero point for the times below. From it, 23 frames are 0.38 s, 26 are
  // 0.43 s, 120 are 2 s and 210 are 3.5 s.
  frames(1);
  frames(23);  // 0.38 s
  EXPECT_EQ(startAnim.currentStateName(), "Idle");
  // The switch must fall within these three frames, between 0.38 s and 0.43 s. Changing the delay
  // in StartText means moving both frame counts around it.
  frames(3);
  EXPECT_EQ(startAnim.currentStateName(), "StartTextScaleUpDown");
  frames(94);  // 2 s after the first frame
  EXPECT_FALSE(start->isShown());
  // The hint must outlast the start text: it is still shown at 2 s and hidden by 3.5 s.
  EXPECT_TRUE(hint->isShown());
  frames(90);  // 3.5 s
  EXPECT_FALSE(hint->isShown());

  runtime().findByName("HowToPlay")->notify("StartButtonClicked");
  frames(1);
  bool stillThere = false;
  // Searches the full object list and skips destroyed entries, so an object that is listed but
  // already destroyed counts as gone.
  for (const auto& owned : runtime().allObjects()) stillThere |= owned->name() == "HowToPlay" && !owned->isDestroyed();
  EXPECT_TRUE(stillThere) << "hidden at once, gone a second later";
  // Together with the frame above this makes 62 frames, about 1.03 s, just past the one-second
  // delay.
  frames(61);
  stillThere = false;
  for (const auto& owned : runtime().allObjects()) stillThere |= owned->name() == "HowToPlay" && !owned->isDestroyed();
  EXPECT_FALSE(stillThere);
}

}  // namespace
}  // namespace outrider::testing
