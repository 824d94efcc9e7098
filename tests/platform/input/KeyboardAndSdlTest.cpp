// Keyboard axes and SDL events fed to the input service.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Runtime.h"
#include "platform/input/InputService.h"

namespace outrider {
namespace {

// Queued keys are read back only after a frame has run, so the tests call key(), then frames(),
// then look at the axes.
class Keyboard : public ::testing::Test {
 protected:
  // At 3 per second the default step moves an axis by 0.15 a frame, so a full swing from 0 to 1
  // takes seven frames.
  void frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) runtime.frame(seconds);
  }
  void key(Key k, bool down) { input.queue(KeyInput{k, down}); }

  Runtime runtime;
  InputService& input = runtime.service<InputService>();
};

TEST_F(Keyboard, AxesMoveTowardsTheHeldDirectionAndBack) {
  key(Key::Right, true);
  frames(1);
  EXPECT_NEAR(input.axis("Horizontal"), 0.15f, 1e-5);  // 3 per second for 0.05 s
  EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
  // Seven frames in total would give 1.05 unclamped, so the exact 1 shows the limit at work.
  frames(6);
  EXPECT_EQ(input.axis("Horizontal"), 1.0f);  // reaches 1 and stays there
  key(Key::Right, false);
  // Letting go falls at the same rate as pressing: 1 - 2 * 0.15 = 0.7.
  frames(2);
  EXPECT_NEAR(input.axis("Horizontal"), 0.7f, 1e-5);
  // Turning round starts from the middle.
  key(Key::A, true);
  // Without the jump to the middle, one step from 0.7 would give 0.55 instead of -0.15.
  frames(1);
  EXPECT_NEAR(input.axis("Horizontal"), -0.15f, 1e-5);
  // Both directions held cancel out.
  key(Key::D, true);
  // The raw value drops to 0 at once, while the smoothed one needs this frame to climb from -0.15
  // back to 0.
  frames(1);
  EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
  EXPECT_NEAR(input.axis("Horizontal"), 0.0f, 1e-5);
}

TEST_F(Keyboard, ArrowsAndWasdDriveBothAxesAndSpaceAndShiftsAreReadable) {
  struct Case {
    Key key;
    const char* axis;
    float raw;
  };
  for (const Case& c : {Case{Key::Up, "Vertical", 1}, Case{Key::W, "Vertical", 1}, Case{Key::Down, "Vertical", -1},
                        Case{Key::S, "Vertical", -1}, Case{Key::Left, "Horizontal", -1},
                        Case{Key::A, "Horizontal", -1}, Case{Key::Right, "Horizontal", 1},
                        Case{Key::D, "Horizontal", 1}}) {
    key(c.key, true);
    // Ten frames allow 1.5 of travel, enough to reach the end exactly. The ten after the release
    // bring the axis back to 0, so no case starts from what the last one left.
    frames(10);
    EXPECT_EQ(input.axisRaw(c.axis), c.raw) << keyName(c.key);
    EXPECT_EQ(input.axis(c.axis), c.raw) << keyName(c.key);
    key(c.key, false);
    frames(10);
    EXPECT_EQ(input.axis(c.axis), 0.0f) << keyName(c.key);
  }
  // An axis name nobody defined reads as 0 rather than failing.
  EXPECT_EQ(input.axis("Sideways"), 0.0f);
  key(Key::Space, true);
  key(Key::RightShift, true);
  frames(1);
  EXPECT_TRUE(input.buttonHeld("Jump"));
  EXPECT_FALSE(input.buttonHeld("Fire"));
  // The two shifts are separate keys: holding one must not report the other.
  EXPECT_TRUE(input.keyHeld(Key::RightShift));
  EXPECT_FALSE(input.keyHeld(Key::LeftShift));
}

TEST_F(Keyboard, AxesFollowRealTimeSoTheyWorkWhilePaused) {
  // With a time scale of 0 game time stands still, yet three frames still add 3 * 0.15 = 0.45.
  runtime.setTimeScale(0.0f);
  key(Key::Up, true);
  frames(3);
  EXPECT_NEAR(input.axis("Vertical"), 0.45f, 1e-5);
}

TEST(KeyNames, RoundTrip) {
  // Two keys sharing a name, or a name the parser does not know, would break the trip back for at
  // least one of them.
  for (int k = 0; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
  EXPECT_EQ(keyFromName("SPACE"), Key::Space);
  EXPECT_EQ(keyFromName("7"), Key::Digit7);
  EXPECT_FALSE(keyFromName("f13"));
  // SDL places the scancode for 0 after the one for 9, so digits cannot be mapped by counting up
  // from 0.
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_0), Key::Digit0);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_1), Key::Digit1);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_LSHIFT), Key::LeftShift);
  EXPECT_FALSE(keyFromScancode(SDL_SCANCODE_F1));
}

// A layer that sees where pointers land.
class Recorder : public PointerLayer {
 public:
  std::vector<glm::vec2> points;
  PointerHit hitTest(glm::vec2 p) override {
    points.push_back(p);
    return PointerHit::block();
  }
};

class SdlEvents : public ::testing::Test {
 protected:
  SdlEvents() {
    // Width and height differ so that swapped axes, or one scale used for both, would show in the
    // expected pixels.
    input.setScreenSizeSource([] { return glm::ivec2(2000, 1000); });
    input.addLayer(recorder);
  }
  // The recorder is destroyed before the runtime, as members go in reverse order, so it is taken
  // out of the service while both are still alive.
  ~SdlEvents() override { input.removeLayer(recorder); }
  // SDL gives finger positions as fractions of the window, while the mouse events below carry
  // pixels.
  void finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.handleSdlEvent(e);
  }
  void mouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    input.handleSdlEvent(e);
  }
  // SDL sets repeat to non-zero on key-downs that come from holding a key.
  void keyEvent(Uint32 type, SDL_Scancode code, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    input.handleSdlEvent(e);
  }

  Runtime runtime;
  InputService& input = runtime.service<InputService>();
  Recorder recorder;
};

TEST_F(SdlEvents, EachFingerIsItsOwnPointerAndIdsAreReused) {
  // SDL finger ids are arbitrary numbers. They map to pointers 1 and 2 in order of arrival, and 0
  // stays with the mouse.
  finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 12345, 0.75f, 0.5f);
  runtime.frame(1.0f / 60);
  EXPECT_TRUE(input.pointerHeld(1));
  EXPECT_TRUE(input.pointerHeld(2));
  EXPECT_FALSE(input.pointerHeld(0));
  EXPECT_EQ(*input.pointerPosition(1), glm::vec2(500, 500));  // normalised to screen pixels
  finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  runtime.frame(1.0f / 60);
  EXPECT_FALSE(input.pointerHeld(1));
  EXPECT_TRUE(input.pointerHeld(2));
  // Finger 77 gave up pointer 1 while 12345 still holds 2, so the new finger gets 1, at 0.1 * 2000
  // = 200 and 0.1 * 1000 = 100.
  finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f);  // takes the free id again
  runtime.frame(1.0f / 60);
  EXPECT_TRUE(input.pointerHeld(1));
  EXPECT_EQ(*input.pointerPosition(1), glm::vec2(200, 100));
  finger(SDL_FINGERUP, 4242, 0.1f, 0.1f);  // never went down: ignored
  runtime.frame(1.0f / 60);
}

TEST_F(SdlEvents, TheMouseIsPointerZeroAndTouchCopiesOfItAreIgnored) {
  // SDL marks mouse events it makes from touches with this id. Taking them as well would press
  // pointer 0 along with the finger's own pointer.
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);
  runtime.frame(1.0f / 60);
  EXPECT_FALSE(input.pointerHeld(0));
  mouseButton(SDL_MOUSEBUTTONDOWN, 0, 300, 200);
  runtime.frame(1.0f / 60);
  EXPECT_TRUE(input.pointerHeld(0));
  EXPECT_EQ(*input.pointerPosition(0), glm::vec2(300, 200));
  mouseButton(SDL_MOUSEBUTTONUP, 0, 300, 200);
  runtime.frame(1.0f / 60);
  EXPECT_FALSE(input.pointerHeld(0));
}

TEST_F(SdlEvents, KeysIgnoreRepeatsAndAreLetGoWhenTheWindowLosesFocus) {
  // All three events land in one frame, so a repeat taken for a press would leave Space held at
  // the end.
  keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE, 0);
  keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1);  // a repeat of a key that is up: not a press
  runtime.frame(1.0f / 60);
  EXPECT_FALSE(input.keyHeld(Key::Space));
  keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  runtime.frame(1.0f / 60);
  EXPECT_TRUE(input.keyHeld(Key::Left));
  // No key-up is sent for Left: losing the focus has to release it by itself.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handleSdlEvent(focus);
  runtime.frame(1.0f / 60);
  EXPECT_FALSE(input.keyHeld(Key::Left));
}

}  // namespace
}  // namespace outrider
