// The transport level list's buttons: the store decides which levels are
// open, and only open ones load their level.

#include <gtest/gtest.h>

#include <optional>

#include "frontend/FirstLevelButton.h"
#include "frontend/LevelButton.h"
#include "frontend/SavedKeys.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiImage.h"
#include "support/SceneFixture.h"

namespace outrider::testing {
namespace {

// Ride starts inactive and the image starts on the lock, so a button that opens has to change
// both. A locked one can be told by both still being as they are here.
const char* kList = R"({"objects": [
  {"name": "Loading", "active": false},
  {"name": "First", "components": [{"type": "FirstLevelButton", "loadingScreen": "Loading"}]},
  {"name": "Second", "components": [
    {"type": "Image", "shape": "icon", "icon": "lock"},
    {"type": "LevelButton", "unlockSprite": "play", "buttonText": "Second/Ride", "loadingScreen": "Loading",
     "levelNumPrefs": "2"}],
   "children": [{"name": "Ride", "active": false}]}
]})";

struct Stored {
  const char* name;
  std::optional<int> value;  // under "2"; none: a fresh store
  bool unlocked;
};
void PrintTo(const Stored& s, std::ostream* out) { *out << s.name; }

class TransportLevelButtons : public SceneFixture, public ::testing::WithParamInterface<Stored> {
 protected:
  // The target scenes and the store value are written before the list loads, so they are in place
  // when the button starts in the one frame run at the end. Without a value nothing is written,
  // which keeps a missing key apart from a stored 0.
  void open(std::optional<int> stored) {
    writeScene("Level1", R"({"objects": []})");
    writeScene("Level2", R"({"objects": []})");
    if (stored) saved::write(StoreService::of(runtime()), saved::transportLevelUnlocked("2"), *stored);
    loadScene(kList);
    frames(1);
  }
  // Walks the runtime's whole object list, so inactive objects such as Loading and Ride are found
  // as well. A wrong name throws instead of giving back null.
  SceneObject& named(const char* name) {
    for (const auto& object : runtime().allObjects())
      if (object->name() == name) return *object;
    throw std::runtime_error(name);
  }
};

TEST_P(TransportLevelButtons, TheStoreOpensTheLevelOnlyWithAOne) {
  const Stored& s = GetParam();
  open(s.value);
  LevelButton& button = component<LevelButton>("Second");
  EXPECT_EQ(button.unlocked, s.unlocked);
  EXPECT_EQ(component<UiImage>("Second").icon, s.unlocked ? Icon::Play : Icon::Lock);
  EXPECT_EQ(named("Ride").isShown(), s.unlocked);

  button.OnLevelButtonClicked();
  // A click queues the load and shows the overlay at once; the scene changes in the next frame.
  // Both checks therefore come before frames(1).
  EXPECT_EQ(runtime().sceneLoadPending(), s.unlocked);
  EXPECT_EQ(named("Loading").isShown(), s.unlocked);
  frames(1);
  EXPECT_EQ(runtime().activeSceneName(), s.unlocked ? "Level2" : "Test");
}

// Two stays locked because the scene data starts the button locked, and a value other than 0 or 1
// leaves that alone.
INSTANTIATE_TEST_SUITE_P(StoreValues, TransportLevelButtons,
                         ::testing::Values(Stored{"FreshStore", std::nullopt, false}, Stored{"Zero", 0, false},
                                           Stored{"One", 1, true}, Stored{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransportLevelButtons, AValueOtherThanZeroOrOneLeavesTheButtonAsTheSceneSetIt) {
  writeScene("Level2", R"({"objects": []})");
  saved::write(StoreService::of(runtime()), saved::transportLevelUnlocked("2"), 7);
  // The scene data says open; a 7 in the store does not change that.
  std::string opened = kList;
  // The 20 is the exact length of the replaced text, "levelNumPrefs": "2" with its quotes; another
  // count would break the JSON around it.
  opened.replace(opened.find("\"levelNumPrefs\": \"2\""), 20, "\"levelNumPrefs\": \"2\", \"unlocked\": true");
  loadScene(opened);
  frames(1);
  EXPECT_TRUE(component<LevelButton>("Second").unlocked);
  // The lock icon stays although the level is open, which shows that the 7 did not set off the
  // sprite change either.
  EXPECT_EQ(component<UiImage>("Second").icon, Icon::Lock);
  component<LevelButton>("Second").OnLevelButtonClicked();
  frames(1);
  EXPECT_EQ(runtime().activeSceneName(), "Level2");
}

TEST_F(TransportLevelButtons, TheFirstLevelIsAlwaysOpenAndShowsTheLoadingOverlay) {
  open(std::nullopt);
  component<FirstLevelButton>("First").OnLevelButtonClicked();
  EXPECT_TRUE(named("Loading").isShown());
  EXPECT_TRUE(runtime().sceneLoadPending());
  frames(1);
  EXPECT_EQ(runtime().activeSceneName(), "Level1");
}

}  // namespace
}  // namespace outrider::testing
