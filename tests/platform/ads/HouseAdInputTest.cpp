// Touches while the house advert is up: routed by the runtime's input, they
// never reach the game's controls below it.

#include <gtest/gtest.h>

#include "platform/ads/HouseAdsService.h"
#include "platform/ads/HouseAdvertView.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

namespace outrider {
namespace {

// Counts the presses that get through to the game. Releases are not counted, so one tap adds one.
struct TouchRecorder : Component {
  int downs = 0;
  void onPointerDown(const PointerEvent&) override { ++downs; }
};
const ComponentRegistration<TouchRecorder> registration("AdsTestTouchRecorder", nullptr);

// The game's interface, as a layer whose one control covers the whole screen.
struct GameControls : PointerLayer {
  // Must be set before the first hit test, which dereferences it. The fixture does so before it
  // adds the layer.
  SceneObject* control = nullptr;
  PointerHit hitTest(glm::vec2) override { return PointerHit::on(*control); }
};

class HouseAdInput : public ::testing::Test {
 protected:
  // The short load time lets an advert be ready after 0.2 seconds.
  HouseAdInput() {
    SceneObject& button = runtime.createObject("Throttle");
    recorder = &button.addComponent<TouchRecorder>();
    controls.control = &button;
    input.addLayer(controls);
    ads.settings().loadSeconds = 0.1f;
  }
  // The layer is handed over by reference and controls is destroyed before runtime, so it is taken
  // out while both still exist.
  ~HouseAdInput() override { input.removeLayer(controls); }
  void seconds(float s) {
    // Adding a half rounds to the nearest frame; a plain cast would drop one whenever the product
    // fell just below a whole number.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) runtime.frame(1.0f / 60.0f);
  }
  void tap(glm::vec2 at, int id = 1) {
    // Both phases are queued before one frame, so a whole tap is handled within it and moves time
    // on by 1/60 second.
    input.queue(PointerInput{PointerPhase::Down, id, at});
    input.queue(PointerInput{PointerPhase::Up, id, at});
    runtime.frame(1.0f / 60.0f);
  }

  Runtime runtime;
  InputService& input = runtime.service<InputService>();
  HouseAdsService& ads = runtime.service<HouseAdsService>();
  GameControls controls;
  TouchRecorder* recorder = nullptr;
  glm::vec2 closeButton = HouseAdvertLayout::forScreen(ScreenSpace::kReference).closeButtonOnScreen().centre();
};

TEST_F(HouseAdInput, TouchesReachTheGameOnlyWhenNoAdvertIsUp) {
  tap({300, 500});
  EXPECT_EQ(recorder->downs, 1);

  auto advert = ads.createInterstitial("pub-1/2");
  advert->load({});
  seconds(0.2f);
  advert->show();
  // These two taps take two frames together, far short of the two seconds before the close button
  // shows, so the second one must not close the advert.
  tap({300, 500});
  tap(closeButton);  // before the close button shows
  EXPECT_EQ(recorder->downs, 1) << "the advert takes them";
  EXPECT_TRUE(ads.advertShown());

  seconds(2.0f);
  // The tap that closes the advert must not fall through to the throttle, although the advert is
  // gone once it is over.
  tap(closeButton, 2);
  EXPECT_FALSE(ads.advertShown());
  EXPECT_EQ(recorder->downs, 1) << "the closing tap is the advert's";
  tap({300, 500});
  EXPECT_EQ(recorder->downs, 2);
}

TEST_F(HouseAdInput, ATimelinePressClosesTheAdvert) {
  auto advert = ads.createInterstitial("pub-1/2");
  advert->load({});
  seconds(0.2f);
  advert->show();
  std::string error;
  // The timeline names the control instead of giving a position. The release comes 0.05 seconds
  // after the press, about three frames later.
  auto timeline = InputTimeline::parse(R"({"t": 0, "press": "HouseAdvertClose"}
{"t": 0.05, "release": "HouseAdvertClose"})",
                                       "test", &error);
  ASSERT_TRUE(timeline) << error;
  // The name can be found only once the close button shows, so the wait comes before the replay.
  seconds(2.0f);
  input.play(*timeline);
  seconds(0.2f);
  EXPECT_TRUE(input.replayProblems().empty());
  EXPECT_FALSE(ads.advertShown());
}

}  // namespace
}  // namespace outrider
