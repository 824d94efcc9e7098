// The menu controllers on small scenes: which scene each button loads, the
// loading panel, the music, the main menu's links, privacy settings and quit,
// and the back key.

#include <gtest/gtest.h>

#include "audio/MusicManager.h"
#include "frontend/Consent.h"
#include "frontend/MainMenu.h"
#include "frontend/WorldSelect.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputService.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "support/SceneFixture.h"

namespace outrider {
namespace {

// One button operation and what it must cause. showsLoading is the state of the loading panel
// straight after the call, with no frame in between.
struct Route {
  const char* component;
  const char* op;
  const char* scene;
  bool showsLoading;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Route. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Route& r, std::ostream* out) { *out << r.component << "." << r.op; }

class MenuRoutes : public testing::SceneFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(MenuRoutes, EachButtonLoadsItsScene) {
  const Route& r = GetParam();
  runtime().events().keepInMemory(true);
  loadScene(std::string(R"({"objects": [{"name": "Loading", "active": false},
    {"name": "Menu", "components": [{"type": ")") + r.component + R"(", "loadingScreen": "Loading"}]}]})");
  frames(1);
  // The scene gives Menu a single component, so the first one is the controller named by the
  // route.
  Component* controller = runtime().findByName("Menu")->components().front().get();
  ASSERT_TRUE(controller->callOperation(r.op));
  auto requested = runtime().events().recorded("scene.load-requested");
  ASSERT_EQ(requested.size(), 1u);
  // The request event is read instead of the active scene, so the test does not depend on the
  // target scene being loaded.
  EXPECT_EQ(requested[0]["scene"], r.scene);
  EXPECT_EQ(runtime().findByPath("Loading")->isShown(), r.showsLoading);
}

// The operation is joined to the component because component names repeat, and test names within a
// suite must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuRoutes,
    ::testing::Values(Route{"GameModeController", "PlayMissionMode", "LevelSelectWorld1", false},
                      Route{"GameModeController", "PlayTrainingAreaMode", "TrainingArea", true},
                      Route{"GameModeController", "PlayFightMode", "EnemyNumSelectFightMode", false},
                      Route{"GameModeController", "BackToMainMenu", "MainMenu", false},
                      Route{"GameModeManager", "PlayStandardMode", "MainGame", true},
                      Route{"GameModeManager", "PlayTransportMode", "LevelSelectTransport", false}),
    [](const auto& info) { return std::string(info.param.component) + "_" + info.param.op; });

// Controllers without a loading panel of their own.
class MenuRoutesPlain : public testing::SceneFixture {};

TEST_F(MenuRoutesPlain, WorldsRidersSplashAndTheModeBackButtonLoadTheirScenes) {
  struct Case {
    const char* component;
    const char* op;
    const char* scene;
  };
  const Case cases[] = {{"WorldSelect", "PlayWorld1", "LevelSelectWorld1"},
                        {"WorldSelect", "PlayWorld2", "LevelSelectWorld2"},
                        {"WorldSelect", "BackToCharacterSelect", "CharacterSelect"},
                        {"BackToMainMenu", "LoadMainMenu", "GameMode"},
                        {"CharacterSelectScript", "LoadMainMenu", "MainMenu"},
                        {"CharacterSelectScript", "LoadNextScene", "WorldSelect"},
                        {"SplashScript", "LoadGame", "MainMenu"}};
  runtime().events().keepInMemory(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.op);
    loadScene(std::string(R"({"objects": [{"name": "Menu", "components": [{"type": ")") + c.component + R"("}]}]})");
    frames(1);
    // Events pile up across the loop, so each case counts from its own start. The count is taken
    // after this case's scene load and first frame, which leaves only the operation to add to it:
    // 2 before must be 3 after.
    const size_t before = runtime().events().recorded("scene.load-requested").size();
    ASSERT_TRUE(runtime().findByName("Menu")->components().front()->callOperation(c.op));
    auto requested = runtime().events().recorded("scene.load-requested");
    ASSERT_EQ(requested.size(), before + 1);
    EXPECT_EQ(requested.back()["scene"], c.scene);
  }
}

class MainMenuTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    runtime().events().keepInMemory(true);
    // The links are written before the scene loads, so they are in place by the time the menu can
    // ask for them.
    write(root_ / "settings.json", R"({"links": {"appURL": "https://store.example.com/outrider",
                                                 "moreappsURL": "https://store.example.com/studio"}})");
    loadScene(R"({"objects": [
      {"name": "Loading", "active": false},
      {"name": "Privacy", "active": false, "components": [{"type": "Consent", "consentPanel": "Privacy"}]},
      {"name": "Menu", "components": [{"type": "MainMenu", "loadingScreen": "Loading", "consentPopUpCanvas": "Privacy"}]}
    ]})");
    frames(1);
  }
  // Looks the menu up again on every call, so it also finds the new menu after a test has loaded
  // another scene.
  MainMenu& menu() { return component<MainMenu>("Menu"); }
};

TEST_F(MainMenuTest, PlayShowsLoadingAtOnceAndTheModeMenuOneAndAHalfSecondsLater) {
  // The second scene load puts a new menu into a runtime whose time stands still. One frame of
  // that menu must bring the scale back to 1 before Play is pressed.
  runtime().setTimeScale(0.0f);  // left paused by a level: the menu runs again
  frames(1);
  loadScene(R"({"objects": [{"name": "Loading", "active": false},
                            {"name": "Menu", "components": [{"type": "MainMenu", "loadingScreen": "Loading"}]}]})");
  frames(1);
  EXPECT_FLOAT_EQ(runtime().time().timeScale, 1.0f);
  menu().PlayGame();
  EXPECT_TRUE(runtime().findByPath("Loading")->isShown());
  // At 60 frames a second the delay is 90 frames. After 89 of them, about 1.48 s, there must be no
  // request yet, and the next frame has to make it.
  frames(89);
  EXPECT_TRUE(runtime().events().recorded("scene.load-requested").empty());
  frames(1);
  auto requested = runtime().events().recorded("scene.load-requested");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0]["scene"], "GameMode");
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenTheLinksFromTheSettings) {
  menu().RateGame();
  menu().MoreGamesLoad();
  auto opened = runtime().events().recorded("link.open");
  // Both links are recorded in the order of the calls, so swapped settings keys would fail the two
  // checks below.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0]["link"], "https://store.example.com/outrider");
  EXPECT_EQ(opened[1]["link"], "https://store.example.com/studio");
}

TEST_F(MainMenuTest, PrivacySettingsReopenTheConsentPanelReadyForAnotherAnswer) {
  Consent& consent = component<Consent>("Privacy");
  // Set by hand so that the last check proves something: a flag that had been false all along
  // would pass even if reopening never cleared it.
  consent.buttonClicked = true;  // answered on an earlier showing
  menu().OpenPrivacySettings();
  EXPECT_TRUE(runtime().findByPath("Privacy")->isShown());
  EXPECT_FALSE(consent.buttonClicked);
}

TEST_F(MainMenuTest, QuitEndsTheRunAfterThisFrame) {
  menu().ExitGame();
  // Read without running another frame, so ExitGame has to raise the request during the call
  // itself.
  EXPECT_TRUE(runtime().quitRequested());
}

TEST(MenuMusic, AMenuStartsTheMusicOnlyWhenTheSwitchIsOnAndItIsSilent) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    // A new runtime for each pass gives a source that has not played yet, so the second pass
    // cannot inherit music started by the first.
    Runtime runtime;
    SceneObject& music = runtime.createObject("MenuMusic");
    music.setTag("Music");
    AudioSource& source = music.addComponent<AudioSource>();
    source.clip = "menuMusic";
    // The switch is a static shared by the whole test program, not part of the runtime. It is set
    // before the frame in which the menu first runs.
    MusicManager::musicEnabled = on;
    WorldSelect& menu = runtime.createObject("Menu").addComponent<WorldSelect>();
    runtime.frame(1.0f / 60.0f);
    EXPECT_EQ(source.isPlaying(), on);
    // The menu finds the music object in both passes, so switching the music off stops the playing
    // and not the lookup. The object is tagged "Music", while its name is "MenuMusic".
    EXPECT_EQ(menu.mainMenuGameMusic.get(), &music);
  }
  // Puts the static switch back on, since the last pass leaves it off and later tests in the same
  // process would see that.
  MusicManager::musicEnabled = true;
}

class BackKeyTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    runtime().events().keepInMemory(true);
    // Each button writes its own word into Log, which shows which one was pressed. The order of
    // "buttons" matters: Panel/Close stands before Back, so it wins when both can be pressed.
    // Answer is listed under waitFor and blocks the key while it is shown.
    loadScene(R"({"objects": [
      {"name": "Answer", "active": false},
      {"name": "Panel", "active": false, "children": [
        {"name": "Close", "components": [{"type": "Button", "onClick": [{"target": "Log", "component": "Text", "op": "SetText", "arg": "panel"}]}]}]},
      {"name": "Back", "components": [{"type": "Button", "onClick": [{"target": "Log", "component": "Text", "op": "SetText", "arg": "back"}]}]},
      {"name": "Log", "components": [{"type": "Text"}]},
      {"name": "Keys", "components": [{"type": "BackKey", "buttons": ["Panel/Close", "Back"], "waitFor": ["Answer"]}]}
    ]})");
    frames(1);
  }
  // One tap of the back key; what it pressed, or "" for nothing.
  std::string tapBack() {
    // Cleared first, so a word left by the previous tap cannot be taken for a new press.
    component<Text>("Log").text.clear();
    InputService& input = runtime().service<InputService>();
    input.queue(KeyInput{Key::Escape, true});
    frames(1);
    input.queue(KeyInput{Key::Escape, false});
    // The press and the release fall in different frames, and the text is read three frames after
    // the release is queued. If holding or letting go pressed a different button, its word would
    // replace the first one.
    frames(3);  // held or let go, nothing more happens
    return component<Text>("Log").text;
  }
  void show(const char* path, bool shown) { runtime().findByPath(path)->setShown(shown); }
};

// The four taps walk down the list. With Panel hidden its Close button is passed over, with Panel
// shown Close is taken, with Close not interactable the key falls through to Back, and with
// neither usable nothing is pressed.
TEST_F(BackKeyTest, EachTapPressesTheFirstButtonOnScreenThatCanBePressed) {
  EXPECT_EQ(tapBack(), "back");
  show("Panel", true);
  EXPECT_EQ(tapBack(), "panel") << "an open panel closes first";
  component<Button>("Panel/Close").interactable = false;
  EXPECT_EQ(tapBack(), "back");
  component<Button>("Back").interactable = false;
  EXPECT_EQ(tapBack(), "");
}

// Back is on screen and interactable throughout, so only the shown Answer object can explain the
// empty result. Hiding it makes the same tap work again.
TEST_F(BackKeyTest, APanelThatNeedsAnAnswerTakesNoBackKey) {
  show("Answer", true);
  EXPECT_EQ(tapBack(), "");
  show("Answer", false);
  EXPECT_EQ(tapBack(), "back");
}

}  // namespace
}  // namespace outrider
