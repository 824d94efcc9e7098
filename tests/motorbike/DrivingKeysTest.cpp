// The keyboard writes the bike's input record in touch mode as the driving
// buttons do, and the buttons light up for whatever holds their value.

#include <gmock/gmock.h>

#include "BikeFixture.h"
#include "motorbike/BikeControl.h"
#include "motorbike/DrivingButtons.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace outrider::testing {
namespace {

// A snapshot of the five input fields, whose defaults are the bike at rest. Equality compares all
// five, so an expectation that names one field also demands that the other four stayed at rest.
struct Record {
  float accelFwd = 0.0f, accelBack = 0.0f, steerAmount = 0.0f;
  bool brake = false, shift = false;
  bool operator==(const Record&) const = default;
};

// GoogleTest finds this overload by argument type and uses it to show both records when a
// comparison fails.
void PrintTo(const Record& r, std::ostream* out) {
  *out << "{fwd " << r.accelFwd << ", back " << r.accelBack << ", steer " << r.steerAmount << ", brake " << r.brake
       << ", shift " << r.shift << "}";
}

class DrivingKeysTest : public BikeFixture {
 protected:
  void load(const std::string& mode) {
    // The mode is spliced into the JSON as it stands. Gravity is off because the scene has no
    // ground to hold the bike up.
    loadScene(R"({"objects": [
      {"name": "Bike", "tag": "Player", "components": [{"type": "RigidBody", "useGravity": false},
        {"type": "BikeControl", "controlMode": ")" + mode + R"("}]},
      {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Accelerate", "components": [{"type": "RectPlacement", "anchor": "bottomRight", "size": [150, 150]},
          {"type": "Image"}, {"type": "AccelerateButton"}]},
        {"name": "Left", "components": [{"type": "RectPlacement", "anchor": "bottomLeft", "size": [150, 150]},
          {"type": "Image"}, {"type": "LeftButton"}]}]}]})");
    frames(1);
  }
  void key(Key k, bool down) {
    // The key is only queued here and takes effect during the frames that follow, so record() can
    // be read as soon as this returns.
    runtime().service<InputService>().queue(KeyInput{k, down});
    frames(2);  // at least one physics step
  }
  Record record() {
    const BikeControl& b = component<BikeControl>("Bike");
    return {b.accelFwd, b.accelBack, b.steerAmount, b.brake, b.shift};
  }
  // The tint the interface draws the control with.
  glm::vec4 drawnTint(const std::string& control) {
    UiService& ui = runtime().service<UiService>();
    for (const UiPlacement& placed : ui.layout(component<Canvas>("Hud")))
      if (placed.object->name() == control) return placed.look.tint;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the test goes on with a zero tint.
    ADD_FAILURE() << "no control " << control;
    return glm::vec4(0.0f);
  }
};

struct KeyCase {
  const char* name;
  Key key;
  Record held;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through the interface class because the fixture already brings in the
// GoogleTest base, which TestWithParam would inherit a second time.
class EachDrivingKey : public DrivingKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EachDrivingKey, WritesItsValueWhileHeldAndTheOffValueWhenLetGo) {
  load("touch");
  key(GetParam().key, true);
  EXPECT_EQ(record(), GetParam().held);
  key(GetParam().key, false);
  EXPECT_EQ(record(), Record{});
}

// Space shares the brake value with Down and S, while the hand brake is on E. The case names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(TouchMode, EachDrivingKey,
                         ::testing::Values(KeyCase{"Up", Key::Up, {.accelFwd = 1}},
                                           KeyCase{"W", Key::W, {.accelFwd = 1}},
                                           KeyCase{"Down", Key::Down, {.accelBack = -1}},
                                           KeyCase{"S", Key::S, {.accelBack = -1}},
                                           KeyCase{"Space", Key::Space, {.accelBack = -1}},
                                           KeyCase{"Left", Key::Left, {.steerAmount = -1}},
                                           KeyCase{"A", Key::A, {.steerAmount = -1}},
                                           KeyCase{"Right", Key::Right, {.steerAmount = 1}},
                                           KeyCase{"D", Key::D, {.steerAmount = 1}},
                                           KeyCase{"E", Key::E, {.brake = true}},
                                           KeyCase{"LeftShift", Key::LeftShift, {.shift = true}},
                                           KeyCase{"RightShift", Key::RightShift, {.shift = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingKeysTest, ThrottleAndSteeringTogetherAndTheOtherDirectionWhenOneIsLetGo) {
  load("touch");
  key(Key::Up, true);
  key(Key::Left, true);
  // Left's -1 and Right's 1 cancel to 0. Letting go of Left leaves Right's 1, with no new press of
  // Right needed.
  key(Key::Right, true);
  EXPECT_EQ(record(), (Record{.accelFwd = 1}));  // both held: no steering
  key(Key::Left, false);
  EXPECT_EQ(record(), (Record{.accelFwd = 1, .steerAmount = 1}));
}

TEST_F(DrivingKeysTest, IdleKeysLeaveWhatAButtonHolds) {
  load("touch");
  // The pointer goes down and is never lifted. The throttle must survive the frames run for the
  // Left key, so an idle Up key may not keep writing 0. Only the release of Up clears it, even
  // though the pointer still holds the button.
  component<AccelerateButton>("Hud/Accelerate").onPointerDown({1, {1200, 650}});
  key(Key::Left, true);
  EXPECT_EQ(record(), (Record{.accelFwd = 1, .steerAmount = -1}));
  key(Key::Up, true);
  key(Key::Up, false);  // the last change wins, as between two buttons
  EXPECT_EQ(record().accelFwd, 0.0f);
}

TEST_F(DrivingKeysTest, InSimpleModeTheKeysAreReadAsAxesInstead) {
  load("simple");
  key(Key::Up, true);
  EXPECT_EQ(record(), Record{});
  // The throttle shows up in accel instead, which proves that the key did arrive and that the
  // empty record is not just lost input.
  EXPECT_GT(component<BikeControl>("Bike").accel, 0.0f);
}

TEST_F(DrivingKeysTest, AControlIsDrawnLitWhileItsValueIsHeldByAPointerOrAKey) {
  load("touch");
  const glm::vec4 rest = drawnTint("Accelerate");
  EXPECT_EQ(rest, glm::vec4(1.0f));
  key(Key::Up, true);
  // The resting tint is exactly 1 in each channel, so a lit control has to be drawn with a red
  // above 1. Clamping tints to 1 would hide the highlight.
  EXPECT_GT(drawnTint("Accelerate").r, rest.r);
  // Left stays at rest because its own value, the steering, is not held: the light follows each
  // control's value, not key presses in general.
  EXPECT_EQ(drawnTint("Left"), rest);
  key(Key::Up, false);
  EXPECT_EQ(drawnTint("Accelerate"), rest);
  component<LeftButton>("Hud/Left").onPointerDown({1, {100, 650}});
  EXPECT_GT(drawnTint("Left").r, rest.r);
}

}  // namespace
}  // namespace outrider::testing
