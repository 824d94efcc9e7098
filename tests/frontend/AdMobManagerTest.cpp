/*
 * Runs the advert manager in a real runtime with a temporary project folder and checks it through
 * the event log, the advert service and the interstitial it holds. The manager requests an advert
 * in its first frame, shows it on demand once loaded, and requests a new one after a close. A show
 * that comes too early returns false and asks again instead of waiting. Time advances only through
 * the frames a test runs, so loading and close delays are exact in frames. The consent flag is
 * static and shared by all tests, so it is reset around each one.
 */
#include "frontend/AdMobManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ads/HouseAdsService.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"
#include "tests/support/TempFolder.h"

namespace outrider {
namespace {

// A scene "Menu" holding the manager, a scene "Level" without it, and the
// settings file that names the ad unit.
class AdMobManagerTest : public ::testing::Test {
 protected:
  // The order matters: the files must exist before the runtime is built and the scene loaded, and
  // the log must be kept in memory before the first frame, or the request made in that frame would
  // not be recorded. Every test therefore begins with one request already logged.
  void SetUp() override {
    AdMobManager::hasUserConsentForPersonalizedAds = false;
    std::filesystem::create_directories(root_ / "scenes");
    write("settings.json", R"({"ads": {"interstitialAdUnit": "pub-1234/5678", "loadSeconds": 1.0}})");
    write("scenes/Menu.json", R"({"objects": [{"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}]})");
    write("scenes/Level.json", R"({"objects": [{"name": "Ground"}]})");
    runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, {}, 1, true});
    runtime_->events().keepInMemory(true);
    runtime_->loadScene("Menu");
    frames(1);
  }
  void TearDown() override {
    runtime_.reset();
    AdMobManager::hasUserConsentForPersonalizedAds = false;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // runtime reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(1.0f / 60.0f);
  }
  // Adding a half rounds to the nearest frame; plain truncation could lose one when the product
  // lands just under a whole number.
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  AdMobManager& manager() { return *runtime_->findByName("AdmobManager")->find<AdMobManager>(); }
  HouseAdsService& ads() { return runtime_->service<HouseAdsService>(); }
  std::vector<nlohmann::json> logged(const char* event) { return runtime_->events().recorded(event); }

  // Declaration order counts: root_ is initialised from folder_, and runtime_ comes last so that
  // it is destroyed before the folder.
  testing::TempFolder folder_{"outrider-ads-"};
  std::filesystem::path root_ = folder_.path();
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(AdMobManagerTest, TheFirstFrameRequestsAnInterstitialForTheSetAdUnit) {
  ASSERT_NE(manager().interstitial, nullptr);
  auto requests = logged("ad.request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["adUnit"], "pub-1234/5678");
  seconds(1.0f);
  EXPECT_TRUE(manager().interstitial->isLoaded());
}

TEST_F(AdMobManagerTest, RequestsAskForNonPersonalisedAdvertsWithoutConsent) {
  EXPECT_EQ(logged("ad.request").back()["extras"], nlohmann::json({{"npa", "1"}}));
  AdMobManager::hasUserConsentForPersonalizedAds = true;
  // The flag is read at each request, not once at creation: switching it changes the extras of the
  // very next request.
  manager().RequestInterstitial();
  EXPECT_EQ(logged("ad.request").back()["extras"], nlohmann::json::object());
  AdMobManager::hasUserConsentForPersonalizedAds = false;
  manager().ShowInterstitial();  // still loading: a fresh request
  EXPECT_EQ(logged("ad.request").back()["extras"], nlohmann::json({{"npa", "1"}}));
}

TEST_F(AdMobManagerTest, AShowWhileLoadingReloadsTheSameInterstitial) {
  Interstitial* before = manager().interstitial.get();
  seconds(0.5f);
  EXPECT_FALSE(manager().ShowInterstitialAfterAction());
  EXPECT_EQ(manager().interstitial.get(), before);
  // One request from the first frame and one from the refused show, both on the same interstitial
  // object.
  EXPECT_EQ(logged("ad.request").size(), 2u);
  EXPECT_TRUE(logged("ad.show").empty());
  EXPECT_FALSE(ads().advertShown());
  seconds(1.0f);
  EXPECT_TRUE(manager().ShowInterstitialAfterAction());
  EXPECT_TRUE(ads().advertShown());
}

TEST_F(AdMobManagerTest, AfterACloseANewInterstitialIsCreatedAndLoaded) {
  seconds(1.0f);
  manager().ShowInterstitial();
  ASSERT_TRUE(ads().advertShown());
  // Kept only to compare addresses; it is not dereferenced after the close, when the manager has
  // replaced the object.
  Interstitial* shown = manager().interstitial.get();
  // Gives the close button time to appear, since pressing it earlier does not close the advert.
  seconds(2.0f);
  ASSERT_TRUE(ads().pressClose());
  EXPECT_NE(manager().interstitial.get(), shown);
  EXPECT_EQ(logged("ad.request").size(), 2u) << "loading starts at once";
  seconds(1.0f);
  EXPECT_TRUE(manager().interstitial->isLoaded());

  // And the next one is shown and closed the same way.
  manager().ShowInterstitial();
  seconds(2.0f);
  EXPECT_TRUE(ads().pressClose());
  EXPECT_EQ(logged("ad.closed").size(), 2u);
}

TEST_F(AdMobManagerTest, AnAdvertThatFailsToLoadNeverBlocksPlay) {
  ads().settings().failToLoad = true;
  // Asks again after the setting is changed, so this request is made with failure switched on.
  manager().RequestInterstitial();
  // Two seconds is twice the load time, so each round ends with a load that has had its chance,
  // and each refused show tries once more.
  for (int round = 0; round < 3; ++round) {
    seconds(2.0f);
    EXPECT_FALSE(manager().ShowInterstitialAfterAction());
    EXPECT_FALSE(ads().advertShown());
  }
  EXPECT_TRUE(logged("ad.show").empty());
  runtime_->requestSceneLoad("Level");
  frames(1);
  EXPECT_EQ(runtime_->activeSceneName(), "Level");
}

TEST_F(AdMobManagerTest, TheManagerSurvivesSceneLoads) {
  Interstitial* held = manager().interstitial.get();
  runtime_->loadScene("Level");
  frames(1);
  ASSERT_NE(runtime_->findByName("AdmobManager"), nullptr);
  // The same interstitial is still held, so an advert loaded in the menu remains available in the
  // level.
  EXPECT_EQ(manager().interstitial.get(), held);
  EXPECT_EQ(logged("ad.request").size(), 1u) << "no second first frame";
}

TEST_F(AdMobManagerTest, LoadingItsSceneAgainKeepsOneManager) {
  // The menu scene contains a manager of its own, so loading it again brings in a second one. The
  // address shows that the older one stays, and the request count that the newcomer never asked
  // for an advert.
  AdMobManager* first = AdMobManager::find(*runtime_);
  runtime_->loadScene("Menu");
  frames(2);
  EXPECT_EQ(AdMobManager::find(*runtime_), first);
  int managers = 0;
  // Destroyed objects can still be in the list, so they are skipped.
  for (const auto& object : runtime_->allObjects())
    if (!object->isDestroyed() && object->find<AdMobManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(logged("ad.request").size(), 1u);
}

TEST_F(AdMobManagerTest, TwoManagersInOneSceneLeaveOneThatRequestsAdverts) {
  write("scenes/Twice.json", R"({"objects": [{"name": "AdmobManager", "components": [{"type": "AdMobManager"}]},
                                             {"name": "AdmobManager", "components": [{"type": "AdMobManager"}]}]})");
  // A new runtime brings a new event log, so the request made during set-up is not counted below.
  // The new runtime is built before the old one is released.
  runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, {}, 1, true});
  runtime_->events().keepInMemory(true);
  runtime_->loadScene("Twice");
  frames(2);
  int managers = 0;
  for (const auto& object : runtime_->allObjects())
    if (!object->isDestroyed() && object->find<AdMobManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  ASSERT_NE(AdMobManager::find(*runtime_), nullptr);
  EXPECT_EQ(logged("ad.request").size(), 1u);
}

TEST_F(AdMobManagerTest, AskingAgainWhileAnAdvertLoadsDoesNotPushItsLoadBack) {
  // Asked every half second, a one-second load still finishes one second after it began.
  for (int ask = 0; ask < 2; ++ask) {
    // The asks come at about 0.45 and 0.9 s and the check at 1.1 s. If each ask restarted the
    // one-second load, it would not finish before 1.9 s.
    seconds(0.45f);
    EXPECT_FALSE(manager().ShowInterstitialAfterAction());
  }
  seconds(0.2f);
  EXPECT_TRUE(manager().interstitial->isLoaded());
  EXPECT_TRUE(manager().ShowInterstitialAfterAction());
}

TEST_F(AdMobManagerTest, RideOnOpensTheStorePageAndClosesTheAdvert) {
  // The settings gain the store link, and a fresh runtime is built afterwards so that it starts
  // from them.
  write("settings.json", R"({"ads": {"interstitialAdUnit": "pub-1234/5678", "loadSeconds": 1.0},
                             "links": {"appURL": "https://store.example.com/nitro"}})");
  runtime_ = std::make_unique<Runtime>(RuntimeConfig{root_, {}, 1, true});
  runtime_->events().keepInMemory(true);
  runtime_->loadScene("Menu");
  // No frame has run in this runtime yet, so the time covers the first frame with its request as
  // well as the one-second load.
  seconds(1.1f);
  ASSERT_TRUE(manager().ShowInterstitialAfterAction());
  ASSERT_TRUE(ads().pressRideOn());  // at once: the call to action needs no wait
  EXPECT_FALSE(ads().advertShown());
  auto opened = logged("link.open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["link"], "https://store.example.com/nitro");
  EXPECT_EQ(logged("ad.closed").size(), 1u);
  EXPECT_EQ(logged("ad.request").size(), 2u) << "a fresh advert after the close";
}

TEST_F(AdMobManagerTest, TheBackKeyClosesTheAdvertOnlyOnceItCanBeClosed) {
  seconds(1.1f);
  ASSERT_TRUE(manager().ShowInterstitialAfterAction());
  InputService& input = runtime_->service<InputService>();
  // Press and release each get a frame of their own, so the second tap counts as a new press and
  // not as a key still held.
  auto tapBack = [&] {
    input.queue(KeyInput{Key::Escape, true});
    frames(1);
    input.queue(KeyInput{Key::Escape, false});
    frames(1);
  };
  tapBack();
  EXPECT_TRUE(ads().advertShown()) << "no close before its button shows";
  // False means that no press is left to take, so the game behind the advert does not react to the
  // same key.
  EXPECT_FALSE(input.takeKeyPress(Key::Escape)) << "the advert swallowed the press";
  seconds(HouseAdsService::kCloseButtonDelay);
  tapBack();
  EXPECT_FALSE(ads().advertShown());
  EXPECT_EQ(logged("ad.closed").size(), 1u);
}

TEST_F(AdMobManagerTest, CallersFindNoManagerWhenThereIsNone) {
  // This runtime has loaded no scene. The fixture's own runtime does hold a manager, so the null
  // also shows that find() searches only the runtime it is given.
  Runtime bare;
  EXPECT_EQ(AdMobManager::find(bare), nullptr);
}

}  // namespace
}  // namespace outrider
