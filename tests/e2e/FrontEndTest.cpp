// The front end played by the real program through its on-screen buttons:
// the consent pop-up and its answers, privacy settings, play, quit, the shield
// purchase, the music button and the back key, checked through the event log,
// the state dump and the store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "platform/store/KeyValueStore.h"

namespace outrider::e2e {
namespace {

// Plays the menus in the real program from scripted input and checks what it left behind. The
// helpers build timeline entries, which GameRun writes to a file before play() starts the program;
// afterwards the tests read the event log, the state dump and the store in the run's data folder.
// Each play() starts a new process from time zero with the same timeline and data folder, so
// stored answers carry over while events() holds the latest run alone. Times in the checks follow
// from the timeline: a tap at t lets go at t + 0.05, and that is when the button acts.
Json press(double t, const std::string& control) { return {{"t", t}, {"press", control}}; }
Json release(double t, const std::string& control) { return {{"t", t}, {"release", control}}; }
std::vector<Json> tap(double t, const std::string& control) { return {press(t, control), release(t + 0.05, control)}; }
// Touches a screen position instead of naming an operation, for tests where it matters what lies
// under the pointer.
std::vector<Json> tapAt(double t, float x, float y) {
  return {{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}, {{"t", t + 0.05}, {"pointer", "up"}, {"x", x}, {"y", y}}};
}
std::vector<Json> backKey(double t) {
  return {{{"t", t}, {"key", "escape"}, {"down", true}}, {{"t", t + 0.05}, {"key", "escape"}, {"down", false}}};
}
// Appends without sorting, so the tests list their input in order of time.
std::vector<Json> operator+(std::vector<Json> a, const std::vector<Json>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An object absent from the dump counts as inactive, so a false result does not prove that the
// path exists.
bool active(const GameRun& run, const std::string& path) {
  Json object = run.object(path);
  return !object.is_null() && object["active"].get<bool>();
}
// The marker for a missing text carries the path, so a failed comparison shows which object was
// not found.
std::string shown(const GameRun& run, const std::string& path) {
  Json text = run.component(path, "Text");
  return text.is_null() ? "<no text at " + path + ">" : text["text"].get<std::string>();
}
std::vector<std::string> scenesLoaded(const GameRun& run) {
  std::vector<std::string> scenes;
  for (const auto& e : run.events("scene.loaded")) scenes.push_back(e["scene"]);
  return scenes;
}
// Gives the first match. The -1 for no match lies far from the expected times, so a missing event
// fails the EXPECT_NEAR checks.
double timeOf(const GameRun& run, const std::string& event, const std::string& scene) {
  for (const auto& e : run.events(event))
    if (e["scene"] == scene) return e["t"];
  return -1;
}
// Opens the store afresh at each call; to see what the program wrote, call it after play() has
// returned.
std::unique_ptr<KeyValueStore> storeOf(const GameRun& run) { return KeyValueStore::open(run.dir() / "data"); }

TEST(FirstStart, AFreshStoreShowsThePopUpAndYesWritesTheFourKeysAndMovesToTheSplash) {
  GameRun run("consent-yes");
  ASSERT_EQ(run.play("ConsentCheck", 1.0f), 0) << run.stderrText();
  EXPECT_TRUE(active(run, "ConsentPopUp"));
  EXPECT_TRUE(run.events("scene.load-requested").empty()) << "it waits for an answer";

  // YES acts at 1.05 s and takes the scene away; the tap on NO at 1.2 s is there to prove that a
  // late second answer reaches nothing.
  run.input(tap(1.0, "Consent.YESagreeButtonClicked") + tap(1.2, "Consent.NObuttonClicked"));
  ASSERT_EQ(run.play("ConsentCheck", 1.5f), 0) << run.stderrText();
  std::map<std::string, Json> written;
  // A map keeps the last value of each key and ignores the order of writing, so the check below
  // fixes the keys and values but not their sequence.
  for (const auto& e : run.events("store.write")) written[e["key"]] = e["value"];
  EXPECT_EQ(written, (std::map<std::string, Json>{
                         {"Consent", 1}, {"ConsentInfo", "PA"}, {"ConsentPopUpDisplayed", 1}, {"ConsentVersion", 1}}));
  // The four writes share one save.
  EXPECT_EQ(run.events("store.save").size(), 1u);
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{"ConsentCheck", "SplashScene"}));
  EXPECT_EQ(run.calls("NObuttonClicked").size(), 0u) << "the panel had gone with its scene";

  // The next start: the answer is valid, the pop-up stays shut and the splash follows in half a second.
  ASSERT_EQ(run.play("ConsentCheck", 1.0f), 0) << run.stderrText();
  EXPECT_NEAR(timeOf(run, "scene.load-requested", "SplashScene"), 0.5, 0.02);
  EXPECT_TRUE(run.events("store.write").empty());
  auto requests = run.events("ad.request");
  ASSERT_FALSE(requests.empty());
  // Empty extras stand for a YES; after a NO each request carries npa = "1", as the test of that
  // answer checks.
  EXPECT_EQ(requests[0]["extras"], Json::object()) << "the first request already honours the stored YES";
}

TEST(FirstStart, AnAnswerToAnOlderConsentTextIsAskedAgainAndTheNewAnswerStored) {
  GameRun run("consent-newer-text");
  {
    // A complete answer, given to the text before this one.
    std::filesystem::create_directories(run.dir() / "data");
    // The block closes this store before the program opens the same folder.
    auto store = storeOf(run);
    store->writeInt("Consent", 1);
    store->writeString("ConsentInfo", "PA");
    store->writeInt("ConsentPopUpDisplayed", 1);
    // The one value that differs from what a YES stores today, so the version alone must bring the
    // pop-up back.
    store->writeInt("ConsentVersion", 0);
    store->save();
  }
  run.input(tap(1.0, "Consent.NObuttonClicked"));
  ASSERT_EQ(run.play("ConsentCheck", 1.5f), 0) << run.stderrText();
  // 1.0 s for the press plus 0.05 s to the release. Had the old answer been accepted, the request
  // would have come at about 0.5 s.
  EXPECT_NEAR(timeOf(run, "scene.load-requested", "SplashScene"), 1.05, 0.02)
      << "the pop-up showed and the splash waited for the new answer (given as the button is let go)";
  auto store = storeOf(run);
  EXPECT_EQ(store->readInt("ConsentVersion"), 1);
  EXPECT_EQ(store->readInt("Consent"), 0);
  EXPECT_EQ(store->readString("ConsentInfo"), "NPA");
}

TEST(FirstStart, NoMeansNonPersonalisedAdvertsUntilThePrivacySettingsSayYes) {
  // NO acts at 0.55 s and the splash lasts 4 s, so the menu is up at about 4.55 s, well before the
  // tap at 5.5 s.
  GameRun run("consent-no");
  // NO; the splash; the main menu at about 4.5 s; privacy settings YES, and YES once more.
  run.input(tap(0.5, "Consent.NObuttonClicked") + tap(5.5, "MainMenu.OpenPrivacySettings") +
            tap(6.0, "Consent.YESagreeButtonClickedFromPrivacySettings") + tap(6.5, "MainMenu.OpenPrivacySettings") +
            tap(7.0, "Consent.YESagreeButtonClickedFromPrivacySettings"));
  ASSERT_EQ(run.play("ConsentCheck", 7.5f), 0) << run.stderrText();
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{"ConsentCheck", "SplashScene", "MainMenu"}));
  EXPECT_NEAR(timeOf(run, "scene.loaded", "MainMenu") - timeOf(run, "scene.loaded", "SplashScene"), 4.0, 0.05);
  const auto yes = run.calls("YESagreeButtonClickedFromPrivacySettings");
  // Fatal, because yes[0] is read below.
  ASSERT_EQ(yes.size(), 2u);
  int personalised = 0;
  for (const auto& request : run.events("ad.request")) {
    // The first YES divides the log: requests before it must carry the npa mark, those from it on
    // must not.
    if (request["t"].get<double>() < yes[0]["t"].get<double>()) {
      EXPECT_EQ(request["extras"], Json({{"npa", "1"}})) << request.dump();
    } else {
      EXPECT_EQ(request["extras"], Json::object());
      // A request caused by the second YES would bear a later time and fail here, as well as
      // raising the count to 2.
      EXPECT_DOUBLE_EQ(request["t"].get<double>(), yes[0]["t"].get<double>()) << "only the change asks again";
      ++personalised;
    }
  }
  EXPECT_EQ(personalised, 1);
  EXPECT_FALSE(active(run, "PrivacySettings"));
  auto store = storeOf(run);
  EXPECT_EQ(store->readInt("Consent"), 1);
  EXPECT_EQ(store->readString("ConsentInfo"), "PA");
}

TEST(MainMenuRun, PlayShowsLoadingAtOnceAndTheModeMenuOneAndAHalfSecondsLater) {
  GameRun run("play");
  run.input(tap(0.5, "MainMenu.PlayGame"));
  // Stops 0.15 s after the button acts at 0.55 s: late enough for the loading screen, far too
  // early for the request due at about 2.05 s.
  ASSERT_EQ(run.play("MainMenu", 0.7f), 0) << run.stderrText();
  EXPECT_TRUE(active(run, "LoadingScreen"));
  EXPECT_TRUE(run.events("scene.load-requested").empty());

  ASSERT_EQ(run.play("MainMenu", 2.5f), 0) << run.stderrText();
  const double played = run.calls("PlayGame").at(0)["t"];
  // Measured from the logged call and not from the tap, so the delay is checked apart from when
  // the input was handled.
  EXPECT_NEAR(timeOf(run, "scene.load-requested", "GameMode") - played, 1.5, 0.02);
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{"MainMenu", "GameMode"}));
}

TEST(MainMenuRun, QuitEndsTheProgramAtOnceWithTheStoreKept) {
  GameRun run("quit");
  run.input(tapAt(0.5, 1165, 30) + tap(1.0, "MainMenu.ExitGame"));  // music off first: a write to keep
  ASSERT_EQ(run.play("MainMenu", 10.0f), 0) << run.stderrText();
  // Ten seconds were allowed; a last event before 1.2 s shows that the quit at 1.05 s ended the
  // run.
  EXPECT_LT(run.events().back()["t"].get<double>(), 1.2);
  // The default of -1 tells a key that was not kept from a stored 0, which means the music is off.
  EXPECT_EQ(storeOf(run)->readInt("MusicEnabled", -1), 0);
}

// The last frame is the one the player quit on: it is the picture kept, and
// the state dump is still written after it.
TEST(MainMenuRun, QuitBeforeTheLastSecondStillKeepsThePictureAndTheDump) {
  GameRun run("quit-picture");
  run.input(tap(0.5, "MainMenu.ExitGame")).extra({"--screenshot", run.path("quit.png")});
  ASSERT_EQ(run.play("MainMenu", 10.0f), 0) << run.stderrText();
  EXPECT_TRUE(std::filesystem::is_regular_file(run.path("quit.png")));
  EXPECT_FALSE(run.object("Menu/Quit").is_null()) << "no state dump";
}

TEST(MainMenuRun, RateAndMoreGamesOpenTheStoreLinksFromTheSettings) {
  GameRun run("links");
  run.input(tap(0.5, "MainMenu.RateGame") + tap(1.0, "MainMenu.MoreGamesLoad"));
  ASSERT_EQ(run.play("MainMenu", 1.5f), 0) << run.stderrText();
  auto opened = run.events("link.open");
  ASSERT_EQ(opened.size(), 2u);
  // rfind from position 0 can match at the very start alone, which makes it a prefix test.
  for (const auto& link : opened) EXPECT_EQ(link["link"].get<std::string>().rfind("https://", 0), 0u);
}

TEST(Menus, TheMusicPanelSwitchesTheMusicWhereverItIsTouched) {
  GameRun run("music-panel");
  run.input(tapAt(0.5, 1165, 30));  // the panel's corner, well off the icon
  ASSERT_EQ(run.play("GameMode", 1.0f), 0) << run.stderrText();
  EXPECT_EQ(run.calls("OnButtonClicked").size(), 1u);
  EXPECT_EQ(run.component("Menu/MusicPanel/MusicButton", "Image")["icon"], "musicOff");
}

TEST(Menus, TheBackKeyGoesBackOneScreenAndClosesAPanelFirst) {
  GameRun run("back-key");
  run.input(backKey(0.5));
  ASSERT_EQ(run.play("GameMode", 1.0f), 0) << run.stderrText();
  EXPECT_EQ(scenesLoaded(run), (std::vector<std::string>{"GameMode", "MainMenu"}));
  // From the riders: the not-enough panel's OK, then the screen's back.
  GameRun riders("back-key-riders");
  // The fresh store holds no points, so the shield tap opens the panel at 0.55 s. Left alone it
  // would stay 1.5 s, past the end of this run, so the hiding at 0.8 s has to come from the back
  // key.
  riders.input(tap(0.5, "CharacterUpgrades.ShieldUpgradeButtonClicked") + backKey(0.8) + backKey(1.2));
  ASSERT_EQ(riders.play("CharacterSelect", 1.5f), 0) << riders.stderrText();
  EXPECT_EQ(riders.calls("HideNotEnoughPointsPanel").size(), 1u);
  EXPECT_NEAR(riders.calls("HideNotEnoughPointsPanel")[0]["t"].get<double>(), 0.8, 0.05);
  EXPECT_EQ(scenesLoaded(riders), (std::vector<std::string>{"CharacterSelect", "MainMenu"}));
}

TEST(Menus, TheBackKeyPausesAMissionLevelAndResumesIt) {
  GameRun run("back-key-level");
  run.input(backKey(1.0) + backKey(2.0));
  // Ends between the two key presses, to catch the pause panel open; the run after it starts over
  // and goes through both.
  ASSERT_EQ(run.play("Levelw1l2", 1.5f), 0) << run.stderrText();
  EXPECT_TRUE(active(run, "PauseMenu"));
  ASSERT_EQ(run.play("Levelw1l2", 2.5f), 0) << run.stderrText();
  EXPECT_EQ(run.calls("PauseGame").size(), 1u);
  EXPECT_EQ(run.calls("ResumeGame").size(), 1u);
  EXPECT_FALSE(active(run, "PauseMenu"));
}

struct Purchase {
  const char* name;
  int points;
  bool bought;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Purchase; failures then show the name instead of raw bytes.
void PrintTo(const Purchase& p, std::ostream* out) { *out << p.name; }

class ShieldRun : public ::testing::TestWithParam<Purchase> {};

TEST_P(ShieldRun, TheShieldCostsExactly2000PointsAndFewerShowTheNotEnoughPanel) {
  const Purchase& p = GetParam();
  GameRun run(std::string("shield-") + p.name);
  storeOf(run)->writeInt("Points", p.points);
  // Both balances get the same two taps; with 1999 points the confirming one must change nothing.
  run.input(tap(0.5, "CharacterUpgrades.ShieldUpgradeButtonClicked") +
            tap(1.0, "CharacterUpgrades.YesActivateUpgradeClicked"));
  ASSERT_EQ(run.play("CharacterSelect", 1.2f), 0) << run.stderrText();
  auto store = storeOf(run);
  EXPECT_EQ(store->readInt("Points"), p.bought ? 0 : p.points);
  EXPECT_EQ(store->readInt("ShieldUpgrade"), p.bought ? 1 : 0);
  EXPECT_EQ(shown(run, "Menu/Points/Value"), std::to_string(p.bought ? 0 : p.points));
  EXPECT_EQ(active(run, "Menu/ShieldPanel/Owned"), p.bought);
  EXPECT_EQ(active(run, "NotEnoughPoints"), !p.bought);
  // A purchase writes twice, the new balance and the upgrade; a refusal leaves the store
  // untouched.
  EXPECT_EQ(run.events("store.write").size(), p.bought ? 2u : 0u);
  if (!p.bought) {
    // The panel opens at 0.55 s and is due to go at 2.05 s, so it still shows in the run of 1.2 s
    // and is gone in this one of 2.1 s.
    ASSERT_EQ(run.play("CharacterSelect", 2.1f), 0);
    EXPECT_FALSE(active(run, "NotEnoughPoints")) << "gone 1.5 s after it opened";
  }
}

// The names end up in the test names, where GoogleTest takes just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Balances, ShieldRun,
                         ::testing::Values(Purchase{"Exactly2000", 2000, true}, Purchase{"Only1999", 1999, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace outrider::e2e
