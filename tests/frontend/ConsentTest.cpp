// The first scene's consent check and the consent panel, first time and from
// the main menu's privacy settings, on small scenes stepped by hand.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "frontend/AdMobManager.h"
#include "frontend/Consent.h"
#include "frontend/ConsentCheckLoadScene.h"
#include "platform/store/StoreService.h"
#include "support/SceneFixture.h"

namespace outrider {
namespace {

// Checks how the player's answer about personalised adverts is stored, judged at start-up, and
// passed on to advert requests. A Stored value describes the store before a scene loads, and an
// empty field leaves its key unwritten. Tests seed the store, load a small scene, run frames and
// call the panel's button methods, then read the store, the recorded events and the active scene.
// The consent flag on AdMobManager is static and outlasts each Runtime, so it is set afresh around
// tests and cases. Tests that loop over cases build a new Runtime for each.
struct Stored {
  std::optional<int> displayed, consent, version;
  std::optional<std::string> info;
};

// The helpers go through runtime() on each call, so they keep working after a test replaces
// runtime_ between cases.
class ConsentTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    AdMobManager::hasUserConsentForPersonalizedAds = false;
    runtime().events().keepInMemory(true);
    // Only the privacy policy link is given; the links test relies on the first partner's link
    // being unset.
    write(root_ / "settings.json", R"({"ads": {"interstitialAdUnit": "pub-1/2", "loadSeconds": 0.5},
                                       "links": {"privacyPolicy": "https://example.com/privacy"}})");
    writeScene("SplashScene", R"({"objects": []})");
  }
  void TearDown() override {
    AdMobManager::hasUserConsentForPersonalizedAds = false;
    SceneFixture::TearDown();
  }
  KeyValueStore& store() { return StoreService::of(runtime()); }
  // Call this before loading the scene, since the start-up check reads these keys in its first
  // moments. Skipping empty fields matters: a missing key and a stored 0 are different cases.
  void seed(const Stored& s) {
    if (s.displayed) store().writeInt("ConsentPopUpDisplayed", *s.displayed);
    if (s.consent) store().writeInt("Consent", *s.consent);
    if (s.version) store().writeInt("ConsentVersion", *s.version);
    if (s.info) store().writeString("ConsentInfo", *s.info);
  }
  // The first scene: the advertising manager comes first in the file, so its
  // first frame runs before the check's.
  void loadFirstScene(int panelVersion = 1) {
    // PopUp starts inactive, so finding it in play means the check opened it. The panel's version
    // goes into the JSON as a number, to be compared with the stored one.
    loadScene(R"({"objects": [
      {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
      {"name": "Check", "components": [{"type": "ConsentCheckLoadScene", "consent": "PopUp", "consentPopUp": "PopUp"}]},
      {"name": "PopUp", "active": false, "components": [{"type": "Consent", "consentPanel": "PopUp", "version": )" +
              std::to_string(panelVersion) + R"(}]}]})");
  }
  // The main menu's privacy settings: the panel shown, as the menu shows it.
  void loadPrivacySettings() {
    loadScene(R"({"objects": [
      {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
      {"name": "Privacy", "components": [{"type": "Consent", "consentPanel": "Privacy"}]}]})");
    // The manager's start-up work happens in this frame, before a test counts advert requests.
    frames(1);
  }
  Consent& panel(const char* name) { return component<Consent>(name); }
  bool shown(const char* path) {
    // A path that is not found counts as not shown, so this can be asked whatever scene is active.
    SceneObject* object = runtime().findByPath(path);
    return object && object->isInPlay();
  }
  bool popUpShown() { return shown("PopUp"); }
  std::vector<nlohmann::json> logged(const char* event) { return runtime().events().recorded(event); }
};

TEST_F(ConsentTest, TheStartUpCheckSkipsThePopUpOnlyForACompleteCurrentAnswer) {
  struct Case {
    const char* what;
    Stored stored;
    int panelVersion;
    // Also decides the scene expected at the end: the check stays in Test when it asks and moves
    // to SplashScene when it skips.
    bool asks;
    bool consent;  // the flag after the check, when it skips
  };
  // The stored values read displayed, consent, version, info. The pop-up is skipped only if
  // displayed is 1, consent is 0 or 1, info is PA or NPA, and the version equals the panel's. A
  // missing version passes for panel version 1, while a stored 3 against panel version 2 asks
  // again, so newer is no better than older.
  const Case cases[] = {
      {"fresh store", {}, 1, true, false},
      {"agreed", {1, 1, 1, "PA"}, 1, false, true},
      {"declined", {1, 0, 1, "NPA"}, 1, false, false},
      {"agreed, version left at its default", {1, 1, std::nullopt, "PA"}, 1, false, true},
      {"never answered", {0, 1, 1, "PA"}, 1, true, false},
      {"Consent 2", {1, 2, 1, "PA"}, 1, true, false},
      {"Consent -1", {1, -1, 1, "PA"}, 1, true, false},
      {"ConsentInfo X", {1, 1, 1, "X"}, 1, true, false},
      {"no ConsentInfo", {1, 1, 1, std::nullopt}, 1, true, false},
      {"older text: panel version 2", {1, 1, 1, "PA"}, 2, true, false},
      {"answered a newer text", {1, 1, 3, "PA"}, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed before the new Runtime is made, so the keys of the last case are not read into this
    // one.
    std::filesystem::remove_all(root_ / "data");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    // The setting belongs to the Runtime just replaced, so it has to be turned on again for the
    // new one.
    runtime().events().keepInMemory(true);
    AdMobManager::hasUserConsentForPersonalizedAds = false;
    seed(c.stored);
    loadFirstScene(c.panelVersion);
    frames(1);
    EXPECT_EQ(popUpShown(), c.asks);
    // While the pop-up is asking, the flag stays false even if a stored Consent of 1 is present,
    // as in the never answered case.
    EXPECT_EQ(AdMobManager::hasUserConsentForPersonalizedAds, c.asks ? false : c.consent);
    // With the frame above this makes 30 frames, and no load may be pending yet. The next frame
    // brings the splash scene if the check skipped.
    frames(29);  // half a second
    EXPECT_FALSE(runtime().sceneLoadPending());
    frames(1);
    EXPECT_EQ(runtime().activeSceneName(), c.asks ? "Test" : "SplashScene");
  }
}

TEST_F(ConsentTest, TheStoredAnswerCountsForTheVeryFirstAdvertRequest) {
  // The flag starts false, so a request made before the stored answer was applied would carry the
  // npa extra. The manager's frame runs first, so the answer has to be in place before that frame.
  seed({1, 1, 1, "PA"});
  loadFirstScene();
  frames(1);
  auto requests = logged("ad.request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["extras"], nlohmann::json::object()) << "personalised: the player agreed";
}

TEST_F(ConsentTest, AFirstAnswerWritesTheFourKeysSavesAndMovesToTheSplash) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "YES" : "NO");
    std::filesystem::remove_all(root_ / "data");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    runtime().events().keepInMemory(true);
    // Starts as the opposite of the answer, so the flag can only match at the end if the button
    // set it.
    AdMobManager::hasUserConsentForPersonalizedAds = !yes;
    // Version 3 differs from the default of 1, which shows that the panel's own number is what
    // gets stored.
    loadFirstScene(3);
    frames(1);
    ASSERT_TRUE(popUpShown());
    Consent& consent = panel("PopUp");
    // The second tap below is on the other button, so if it got through it would overturn every
    // value checked.
    yes ? consent.YESagreeButtonClicked() : consent.NObuttonClicked();
    yes ? consent.NObuttonClicked() : consent.YESagreeButtonClicked();  // a second tap is ignored
    // NO stores 0, so the default must be something else to show that the key was written.
    EXPECT_EQ(store().readInt("Consent", -1), yes ? 1 : 0);
    EXPECT_EQ(store().readString("ConsentInfo"), yes ? "PA" : "NPA");
    EXPECT_EQ(store().readInt("ConsentPopUpDisplayed"), 1);
    EXPECT_EQ(store().readInt("ConsentVersion"), 3);
    EXPECT_EQ(AdMobManager::hasUserConsentForPersonalizedAds, yes);
    // One save for all four writes; an accepted second tap would raise both counts.
    EXPECT_EQ(logged("store.save").size(), 1u);
    EXPECT_EQ(logged("store.write").size(), 4u);
    frames(1);
    EXPECT_EQ(runtime().activeSceneName(), "SplashScene");
  }
}

TEST_F(ConsentTest, PrivacySettingsAskForAFreshAdvertOnlyWhenTheAnswerChanges) {
  struct Case {
    bool before;
    bool yes;
    // True just when before and yes differ.
    bool freshRequest;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true},
                        Case{false, false, false}}) {
    SCOPED_TRACE(std::string(c.before ? "agreed" : "declined") + ", then " + (c.yes ? "YES" : "NO"));
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, root_ / "data", 7, true});
    runtime().events().keepInMemory(true);
    // Set by hand because this scene has no start-up check to load the flag from the store.
    AdMobManager::hasUserConsentForPersonalizedAds = c.before;
    store().writeInt("ConsentVersion", 1);
    loadPrivacySettings();
    // Requests made as the scene started are left out by comparing with this count.
    const size_t requestsBefore = logged("ad.request").size();
    Consent& consent = panel("Privacy");
    c.yes ? consent.YESagreeButtonClickedFromPrivacySettings() : consent.NObuttonClickedFromPrivacySettings();
    EXPECT_EQ(store().readInt("Consent", -1), c.yes ? 1 : 0);
    EXPECT_EQ(store().readString("ConsentInfo"), c.yes ? "PA" : "NPA");
    EXPECT_EQ(store().readInt("ConsentPopUpDisplayed"), 1);
    EXPECT_FALSE(shown("Privacy")) << "the panel closes";
    const auto requests = logged("ad.request");
    ASSERT_EQ(requests.size() - requestsBefore, c.freshRequest ? 1u : 0u);
    if (c.freshRequest) {
      // A personalised request has no extras; a declined one carries npa set to the text 1, not a
      // number.
      EXPECT_EQ(requests.back()["extras"], c.yes ? nlohmann::json::object() : nlohmann::json({{"npa", "1"}}));
    }
    frames(1);
    EXPECT_EQ(runtime().activeSceneName(), "Test") << "the player stays in the menu";
  }
}

TEST_F(ConsentTest, PrivacySettingsNeverRewriteTheVersionAndTheMenuReopensThePanelForAnotherAnswer) {
  store().writeInt("ConsentVersion", 1);
  loadPrivacySettings();
  Consent& consent = panel("Privacy");
  // Differs from the stored 1, so a privacy settings answer that wrote the version would leave 5
  // behind.
  consent.version = 5;
  consent.YESagreeButtonClickedFromPrivacySettings();
  consent.NObuttonClickedFromPrivacySettings();  // the same showing: ignored
  EXPECT_EQ(store().readInt("Consent"), 1);
  // Lets the panel take an answer again; without it the NO below would be ignored like the one
  // above.
  consent.SetClickedToFalse();
  consent.NObuttonClickedFromPrivacySettings();
  EXPECT_EQ(store().readInt("Consent", -1), 0);
  EXPECT_EQ(store().readInt("ConsentVersion"), 1);
}

TEST_F(ConsentTest, PolicyLinksComeFromTheSettingsAndTheThirdDoesNothing) {
  loadPrivacySettings();
  Consent& consent = panel("Privacy");
  consent.OpenPrivacyPolicy();
  consent.OpenPrivacyPolicyPartner2();
  auto opened = logged("link.open");
  // Two calls but one event: the second partner's method opens nothing.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["link"], "https://example.com/privacy");
  ::testing::internal::CaptureStderr();
  consent.OpenPrivacyPolicyPartner1();  // not set: refused, not opened
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("only http and https"), std::string::npos);
  // The refused link leaves no event, so the count stays where it was.
  EXPECT_EQ(logged("link.open").size(), 1u);
}

}  // namespace
}  // namespace outrider
