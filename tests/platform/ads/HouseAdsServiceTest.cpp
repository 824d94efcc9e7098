/*
 * Drives the house adverts through their life without a renderer: request, load after a delay,
 * show, wait for the close button, close. Time passes only when the fixture steps the runtime, and
 * results are read from the service, the interstitial handle and the recorded event log. The tests
 * also cover what must not happen, such as showing an unloaded advert or a second one at once, and
 * handles destroyed while their advert is up. The last test reads the settings from JSON and needs
 * no runtime.
 */
#include "platform/ads/HouseAdsService.h"
#include "platform/ads/HouseAdvertView.h"
#include "platform/input/ScreenSpace.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace outrider {
namespace {

class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() {
    // Has to be switched on before the first request, since the tests read the events back with
    // recorded().
    runtime.events().keepInMemory(true);
    ads.settings().loadSeconds = 1.0f;
  }
  void seconds(float total, float frame = 0.1f) {
    // The small allowance stops an extra frame when the summed steps end just short of the total:
    // 1.0 at 0.1 a frame must give ten frames, not eleven.
    for (float t = 0; t < total - 1e-4f; t += frame) runtime.frame(frame);
  }
  std::vector<std::string> events() {
    std::vector<std::string> names;
    for (const auto& line : runtime.events().recorded()) names.push_back(line["event"]);
    return names;
  }
  // Waits exactly the load time of one second, so the advert is ready on return. Each call leaves
  // one "ad.request" in the log.
  std::unique_ptr<Interstitial> loadedAdvert() {
    auto advert = ads.createInterstitial("pub-1/2");
    advert->load({});
    seconds(1.0f);
    return advert;
  }

  Runtime runtime;
  HouseAdsService& ads = runtime.service<HouseAdsService>();
};

TEST_F(HouseAdsTest, ARequestIsLoggedWithItsExtrasAndLoadsAfterTheDelay) {
  auto advert = ads.createInterstitial("pub-1/2");
  advert->load(AdRequestBuilder().addExtra("npa", "1").build());
  auto requests = runtime.events().recorded("ad.request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["adUnit"], "pub-1/2");
  EXPECT_EQ(requests[0]["extras"], nlohmann::json({{"npa", "1"}}));

  // Nine frames of 0.1 leave it just short of the one second delay, and the tenth completes it.
  seconds(0.9f);
  EXPECT_FALSE(advert->isLoaded());
  seconds(0.1f);
  EXPECT_TRUE(advert->isLoaded());

  advert->load({});
  // The second request is at index 1. A request without extras is logged with an empty object, not
  // null or a missing field.
  EXPECT_EQ(runtime.events().recorded("ad.request")[1]["extras"], nlohmann::json::object());
  EXPECT_FALSE(advert->isLoaded()) << "a new load starts over";
}

TEST_F(HouseAdsTest, LoadingRunsOnRealTime) {
  // With a time scale of 0 game time stands still, so only a delay counted in real time can run
  // out.
  runtime.setTimeScale(0.0f);
  auto advert = ads.createInterstitial("pub-1/2");
  advert->load({});
  seconds(1.0f);
  EXPECT_TRUE(advert->isLoaded()) << "a paused game still gets its advert";
}

TEST_F(HouseAdsTest, AFailingServiceNeverLoads) {
  ads.settings().failToLoad = true;
  auto advert = ads.createInterstitial("pub-1/2");
  advert->load({});
  // Five times the load delay, so a late load would be noticed. The event list then shows that the
  // refused show() logged nothing.
  seconds(5.0f);
  EXPECT_FALSE(advert->isLoaded());
  advert->show();
  EXPECT_FALSE(ads.advertShown());
  EXPECT_EQ(events(), std::vector<std::string>{"ad.request"});
}

TEST_F(HouseAdsTest, AnAdvertNotLoadedIsNotShown) {
  auto advert = ads.createInterstitial("pub-1/2");
  // Tries both unready states: nothing requested yet, and a load that is only half done.
  advert->show();
  advert->load({});
  seconds(0.5f);
  advert->show();
  EXPECT_FALSE(ads.advertShown());
  EXPECT_TRUE(runtime.events().recorded("ad.show").empty());
}

TEST_F(HouseAdsTest, TheCloseButtonAppearsAfterTwoSeconds) {
  auto advert = loadedAdvert();
  int closedCount = 0;
  advert->subscribeClosed([&] { ++closedCount; });
  advert->show();
  EXPECT_TRUE(ads.advertShown());
  EXPECT_FALSE(advert->isLoaded()) << "a shown advert is used up";

  // The 19th frame ends at 1.9 seconds and the 20th reaches 2.0. A press in between returns false
  // and leaves the advert up.
  seconds(1.9f);
  EXPECT_FALSE(ads.closeButtonShown());
  EXPECT_FALSE(ads.pressClose());
  EXPECT_TRUE(ads.advertShown());
  seconds(0.1f);
  EXPECT_TRUE(ads.closeButtonShown());
  EXPECT_TRUE(ads.pressClose());
  EXPECT_FALSE(ads.advertShown());
  EXPECT_EQ(closedCount, 1);
  // Comparing the whole list also proves that the refused press logged no "ad.closed".
  EXPECT_EQ(events(), (std::vector<std::string>{"ad.request", "ad.show", "ad.closed"}));
}

TEST_F(HouseAdsTest, OnlyOneAdvertIsUpAtATime) {
  auto first = loadedAdvert();
  auto second = loadedAdvert();
  first->show();
  // Refused while the first is up, and a refused show() must not use up the loaded advert.
  second->show();
  EXPECT_EQ(runtime.events().recorded("ad.show").size(), 1u);
  EXPECT_TRUE(second->isLoaded()) << "the second keeps its advert for later";
}

// The game replaces its interstitial from inside the closed event.
TEST_F(HouseAdsTest, AClosedHandlerMayDestroyItsInterstitial) {
  // The handler captures this variable by reference. Assigning to it deletes the interstitial
  // whose closed event is still being sent, so the sending must not touch that object afterwards.
  auto advert = loadedAdvert();
  int laterHandlerCalls = 0;
  advert->subscribeClosed([&] {
    advert->destroy();
    advert = ads.createInterstitial("pub-1/2");
    advert->load({});
  });
  advert->subscribeClosed([&] { ++laterHandlerCalls; });
  advert->show();
  seconds(2.0f);
  ASSERT_TRUE(ads.pressClose());
  EXPECT_EQ(laterHandlerCalls, 0) << "a destroyed interstitial sends nothing more";
  // The load started inside the handler has to run its normal course, which takes the usual one
  // second.
  seconds(1.0f);
  EXPECT_TRUE(advert->isLoaded());
}

TEST_F(HouseAdsTest, AnUnsubscribedHandlerIsNotCalled) {
  auto advert = loadedAdvert();
  int calls = 0;
  int id = advert->subscribeClosed([&] { ++calls; });
  advert->unsubscribeClosed(id);
  advert->show();
  seconds(2.0f);
  ASSERT_TRUE(ads.pressClose());
  EXPECT_EQ(calls, 0);
}

TEST_F(HouseAdsTest, DestroyingAShownAdvertTakesItDown) {
  // The two passes end the advert in different ways: first by destroy(), then by dropping the
  // owning handle without calling it.
  for (bool dropHandleOnly : {false, true}) {
    auto advert = loadedAdvert();
    int calls = 0;
    advert->subscribeClosed([&] { ++calls; });
    advert->show();
    ASSERT_TRUE(ads.advertShown());
    if (dropHandleOnly) {
      advert.reset();
    } else {
      advert->destroy();
    }
    EXPECT_FALSE(ads.advertShown());
    // Waits past the two seconds to show that no close button turns up for an advert that is gone.
    // Being taken down is not being closed, so the handler stays silent.
    seconds(2.0f);
    EXPECT_FALSE(ads.pressClose());
    EXPECT_EQ(calls, 0);
  }
}

// Without a renderer the screen is the 1280x720 reference.
TEST_F(HouseAdsTest, WhileUpTheAdvertTakesEveryPointer) {
  EXPECT_FALSE(ads.hitTest({640, 360}).taken()) << "no advert: the game gets its touches";
  auto advert = loadedAdvert();
  advert->show();
  // The middle of the screen and points near two opposite corners. Each must be blocked without
  // naming a control, so that nothing below gets the touch.
  for (glm::vec2 p : {glm::vec2(640, 360), glm::vec2(5, 715), glm::vec2(1270, 10)}) {
    PointerHit hit = ads.hitTest(p);
    EXPECT_TRUE(hit.blocked && !hit.control) << p.x << ", " << p.y;
  }
  seconds(2.0f);
  ads.pressClose();
  EXPECT_FALSE(ads.hitTest({640, 360}).taken());
}

TEST_F(HouseAdsTest, ATapOnTheCloseButtonClosesTheAdvert) {
  struct Tap {
    const char* name;
    float after;  // seconds shown
    glm::vec2 down, up;
    bool closes;
  };
  // Both points are in the reference screen's coordinates, the same ones the service uses here.
  const glm::vec2 button = HouseAdvertLayout::forScreen(ScreenSpace::kReference).closeButtonOnScreen().centre();
  const glm::vec2 elsewhere{640, 360};
  const std::vector<Tap> taps = {
      {"on the button once it shows", 2.0f, button, button, true},
      {"before the button shows", 1.5f, button, button, false},
      {"sliding off the button", 2.0f, button, elsewhere, false},
      {"sliding onto the button", 2.0f, elsewhere, button, false},
  };
  // Press and release must both be on the button, and the button must already show. At 1.5 seconds
  // it is half a second too early, so the same tap does nothing.
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.name);
    auto advert = loadedAdvert();
    advert->show();
    seconds(tap.after);
    // The service is called directly, without the input queue. Both calls carry the same pointer
    // id, as one finger would.
    ads.onBlockedPointerDown(3, tap.down);
    ads.onBlockedPointerUp(3, tap.up);
    EXPECT_EQ(!ads.advertShown(), tap.closes);
    // Three of the taps leave the advert up, and as only one can be up at a time, the next row's
    // show() would otherwise be refused.
    advert->destroy();
  }
}

TEST_F(HouseAdsTest, TimelinesFindTheCloseButtonOnceItShows) {
  EXPECT_FALSE(ads.findControl(HouseAdsService::kCloseControlName));
  auto advert = loadedAdvert();
  advert->show();
  EXPECT_FALSE(ads.findControl(HouseAdsService::kCloseControlName));
  seconds(2.0f);
  // Returns a position to press, which must lie on the button. Other names find nothing, even
  // while the advert is up.
  auto at = ads.findControl(HouseAdsService::kCloseControlName);
  ASSERT_TRUE(at);
  EXPECT_TRUE(HouseAdvertLayout::forScreen(ScreenSpace::kReference).closeButtonOnScreen().contains(*at));
  EXPECT_FALSE(ads.findControl("AccelerateButton"));
}

TEST(AdSettings, ReadsTheAdsSection) {
  struct Case {
    const char* json;
    AdSettings expected;
    // Whether something must be written to stderr. The wording is left open.
    bool complains;
  };
  AdSettings defaults;
  const std::vector<Case> cases = {
      {R"({})", defaults, false},
      {R"({"ads": {"interstitialAdUnit": "pub-7/8", "loadSeconds": 3, "failToLoad": true}})",
       {"pub-7/8", 3.0f, true},
       false},
      {R"({"ads": {"loadSeconds": "soon", "failToLoad": 1}})", defaults, true},
      {R"({"ads": "none"})", defaults, false},
  };
  // Values of the wrong type, such as "soon" for a number or 1 for a flag, keep their defaults and
  // are reported. An "ads" entry that is not an object gives the defaults silently.
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    AdSettings read = AdSettings::from(nlohmann::json::parse(c.json));
    // This also ends the capture, which GoogleTest requires before the next pass may begin
    // another.
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.interstitialAdUnit, c.expected.interstitialAdUnit) << c.json;
    EXPECT_EQ(read.loadSeconds, c.expected.loadSeconds) << c.json;
    EXPECT_EQ(read.failToLoad, c.expected.failToLoad) << c.json;
    EXPECT_EQ(!messages.empty(), c.complains) << c.json << ": " << messages;
  }
}

}  // namespace
}  // namespace outrider
